#pragma once

#include "soap/Value.h"

namespace talus::soap {

// What a call answered.
struct Response
{
    Value result;           // nil when the operation returns nothing
    Arguments outArguments; // in/out and out parameters, as answered
    Value message;          // the whole response element, children in order

    // An out argument by name, nil when the answer did not carry it.
    Value out(QStringView name) const
    {
        for (const Argument& a : outArguments) {
            if (a.name == name)
                return a.value;
        }
        return {};
    }
};

} // namespace talus::soap
