#pragma once

#include "soap/CallError.h"
#include "soap/Registry.h"
#include "soap/Response.h"

#include <QDeadlineTimer>
#include <QUrl>

#include <chrono>

namespace talus::soap {

// A generic SOAP 1.1 client: given a registered interface, an endpoint address and an
// operation with its arguments, it builds the request as registered, posts it over a
// connection of its own, and reads the answer. A call blocks in a local event loop (user
// input excluded) until the answer, the time-out or the size limit; a Qt application
// object must exist. Every failure is a CallError. Nothing is logged.
class Client
{
public:
    explicit Client(const Registry& registry = Registry::global());
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    static constexpr std::chrono::milliseconds defaultTimeout{60000};
    static constexpr qint64 defaultMaximumResponseSize = 32 * 1024 * 1024;

    // Time for the whole call, from sending the request to the last byte of the answer.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds timeout() const { return m_timeout; }
    // Answers larger than this are cut off and reported as TooLarge.
    void setMaximumResponseSize(qint64 bytes) { m_maximumResponseSize = bytes; }
    qint64 maximumResponseSize() const { return m_maximumResponseSize; }

    const Registry& registry() const { return m_registry; }

    Response call(QStringView interfaceName, const QUrl& endpoint, QStringView operation,
                  const Arguments& arguments = {});
    Response call(const InterfaceInfo& interfaceInfo, const QUrl& endpoint, QStringView operation,
                  const Arguments& arguments = {});

private:
    struct Exchange;
    void post(Exchange& exchange, const QDeadlineTimer& deadline);

    const Registry& m_registry;
    std::chrono::milliseconds m_timeout = defaultTimeout;
    qint64 m_maximumResponseSize = defaultMaximumResponseSize;
};

} // namespace talus::soap
