/*
 * Sends one POST over a socket and waits in a local event loop while signal handlers pass the
 * received bytes to an HttpResponseParser. The read, close, error and deadline handlers end
 * through one closure, finish, which keeps the first outcome, drops the socket and quits the loop.
 * After the loop the status, the content type and, for a whole answer, the body are taken from the
 * parser.
 */
#include "soap/HttpExchange.h"

#include "soap/HttpResponseParser.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <optional>
#include <stdexcept>

namespace talus::soap {

namespace {

using Outcome = HttpExchange::Outcome;

// Returns everything up to the blank line that ends the head; post() appends the body. Path /a
// with query x=1 on host h and port 8443 gives "POST /a?x=1 HTTP/1.1" and "Host: h:8443".
QByteArray requestHead(const QUrl& url, const HttpExchange::Headers& headers, qint64 length)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl returns an IPv6 address without brackets; without them the port's colon would look like
    // part of the address.
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());

    QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [name, value] : headers) {
        // A line break in a value would add header lines of its own.
        if (name.contains('\r') || name.contains('\n') || value.contains('\r') ||
            value.contains('\n') || value.contains('\0'))
            throw std::invalid_argument("an HTTP header holds a line break: " + name.toStdString());
        head += name + ": " + value + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
    return head;
}

} // namespace

HttpExchange::Result HttpExchange::post(const QUrl& url, const Headers& headers,
                                        const QByteArray& body, std::chrono::milliseconds timeout,
                                        qint64 maximumBodySize)
{
    if (!QCoreApplication::instance())
        throw std::logic_error("An HTTP exchange needs a Qt application object");
    Result result;
    const bool tls = url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    if (tls && !QSslSocket::supportsSsl()) {
        result.error = QStringLiteral("TLS is not available");
        return result;
    }
    std::unique_ptr<QTcpSocket> socket =
        tls ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
    // Little is read ahead of the parser, so the size limit holds for memory too.
    socket->setReadBufferSize(64 * 1024);

    HttpResponseParser parser(maximumBodySize);
    // Declared after the socket and the parser, so it is destroyed before them. As the context of
    // the connections below, it takes them down before the socket goes.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool finished = false;
    auto finish = [&](Outcome outcome, const QString& error) {
        if (finished)
            return;
        // Set before abort(), which can emit disconnected at once and re-enter these handlers.
        finished = true;
        result.outcome = outcome;
        result.error = error;
        socket->abort();
        loop.quit();
    };
    auto take = [&] {
        if (finished)
            return;
        parser.feed(socket->readAll());
        if (parser.failed())
            finish(parser.failure(), parser.error());
        else if (parser.complete())
            finish(Outcome::Done, {});
    };
    const QByteArray request = requestHead(url, headers, body.size()) + body;
    auto send = [&] { socket->write(request); };

    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { finish(Outcome::TimedOut, {}); });
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, take);
    QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, [&] {
        // The last bytes may still sit in the socket, so they are parsed before the parser is told
        // of the close.
        take();
        if (finished)
            return;
        parser.closed();
        if (parser.failed())
            finish(parser.failure(), parser.error());
        else
            finish(Outcome::Done, {});
    });
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error) {
                         // A close by the peer may be the normal end of a body without a length,
                         // so the disconnected handler judges it.
                         if (error != QAbstractSocket::RemoteHostClosedError)
                             finish(Outcome::Network, socket->errorString());
                     });
    const quint16 port = quint16(url.port(tls ? 443 : 80));
    if (tls) {
        auto* ssl = static_cast<QSslSocket*>(socket.get());
        QObject::connect(ssl, &QSslSocket::encrypted, &loop, send);
        ssl->connectToHostEncrypted(url.host(), port);
    } else {
        QObject::connect(socket.get(), &QTcpSocket::connected, &loop, send);
        socket->connectToHost(url.host(), port);
    }
    deadline.start(timeout);
    // quit() has no effect on a loop not yet started, so after a failure during the connect call
    // exec() would never return.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    result.status = parser.status();
    result.contentType = parser.contentType();
    if (result.outcome == Outcome::Done)
        result.body = parser.body();
    return result;
}

} // namespace talus::soap
