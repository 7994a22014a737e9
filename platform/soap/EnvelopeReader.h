#pragma once

#include "soap/CallError.h"
#include "soap/Response.h"
#include "soap/ServiceInfo.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <optional>

namespace talus::soap {

// Reads a SOAP 1.1 response into values: the result and out parameters of an
// operation, or the fault. Multi-reference values (href="#id") are resolved. A document
// type declaration, nesting deeper than maximumDepth, an element with more than
// maximumAttributes attributes, or anything that is not a SOAP 1.1 envelope throws
// CallError (Malformed). Elements read and values built are each bounded by
// maximumValues of the body's size (TooLarge), which keeps memory to a small multiple of
// the answer; past the deadline reading stops (Timeout).
class EnvelopeReader
{
public:
    static constexpr int maximumDepth = 100;
    static constexpr int maximumAttributes = 256;
    static qsizetype maximumValues(qsizetype bodySize);

    struct Result
    {
        std::optional<Fault> fault;
        Response response;
    };

    // charset: from the Content-Type header, used when the body has no XML declaration.
    static Result read(const QByteArray& body, const QByteArray& charset,
                       const OperationInfo& operation,
                       QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
};

} // namespace talus::soap
