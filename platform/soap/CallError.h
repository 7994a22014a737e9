#pragma once

#include <QString>

#include <stdexcept>

namespace talus::soap {

// The fault a service answered with.
struct Fault
{
    QString code;
    QString string;
    QString actor;
    QString detail; // the detail element's text content
};

// Why a call did not give a result. The message names the endpoint without user
// information or query, and never carries the request (it may hold credentials).
class CallError : public std::runtime_error
{
public:
    enum class Kind
    {
        NotRegistered,    // no interface of that name in the registry
        NotConfigured,    // the interface's namespace (its host) is not configured
        UnknownOperation, // the interface has no such operation
        InvalidArgument,  // an argument the operation does not declare, or of the wrong form
        InvalidEndpoint,  // not an http or https address
        Network,          // connection refused, reset, DNS, TLS
        Timeout,          // no complete answer within the time-out
        Http,             // an HTTP status other than a SOAP answer
        Fault,            // the service answered with a SOAP fault
        Malformed,        // the answer is not a readable SOAP 1.1 envelope
        TooLarge,         // the answer passed the size limit
    };

    CallError(Kind kind, const QString& message, int httpStatus = 0, soap::Fault fault = {});

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    int httpStatus() const { return m_httpStatus; }
    const soap::Fault& fault() const { return m_fault; }

private:
    Kind m_kind;
    QString m_message;
    int m_httpStatus;
    soap::Fault m_fault;
};

} // namespace talus::soap
