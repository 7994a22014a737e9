#pragma once

#include "soap/CallError.h"
#include "soap/Response.h"
#include "soap/ServiceInfo.h"

#include <QByteArray>

#include <optional>

namespace talus::soap {

// Reads a SOAP 1.1 response into values: the result and out parameters of an
// operation, or the fault. Multi-reference values (href="#id") are resolved. A document
// type declaration, nesting deeper than maximumDepth, or anything that is not a
// SOAP 1.1 envelope throws CallError (Malformed).
class EnvelopeReader
{
public:
    static constexpr int maximumDepth = 100;

    struct Result
    {
        std::optional<Fault> fault;
        Response response;
    };

    // charset: from the Content-Type header, used when the body has no XML declaration.
    static Result read(const QByteArray& body, const QByteArray& charset,
                       const OperationInfo& operation);
};

} // namespace talus::soap
