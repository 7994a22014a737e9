#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <utility>

namespace talus::soap {

// One HTTP/1.1 POST on a connection of its own (https through TLS), read with a
// deadline and a size limit that hold exactly: the socket buffers little, reading stops
// at the limit and the connection is dropped at once. Runs a local event loop (user
// input excluded) until done; a Qt application object must exist.
class HttpExchange
{
public:
    enum class Outcome
    {
        Done,        // a complete answer
        TimedOut,    // no complete answer before the deadline
        TooLarge,    // the body passed the limit (or announced it would)
        Network,     // could not connect, or the connection failed or closed early
        BadResponse, // not an HTTP/1.x answer we can read
    };

    struct Result
    {
        Outcome outcome = Outcome::Network;
        int status = 0;
        QByteArray contentType;
        QByteArray body;
        QString error; // for Network and BadResponse
    };

    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    static constexpr qint64 maximumHeaderSize = 64 * 1024;

    static Result post(const QUrl& url, const Headers& headers, const QByteArray& body,
                       std::chrono::milliseconds timeout, qint64 maximumBodySize);
};

} // namespace talus::soap
