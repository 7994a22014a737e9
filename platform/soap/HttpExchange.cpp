#include "soap/HttpExchange.h"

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

// Reads an HTTP/1.x answer as it arrives: status line, headers, then a body given by
// length, in chunks, or up to the close of the connection.
class ResponseParser
{
public:
    explicit ResponseParser(qint64 maximumBodySize) : m_maximum(maximumBodySize) {}

    bool complete() const { return m_state == State::Complete; }
    bool failed() const { return m_failure.has_value(); }
    Outcome failure() const { return *m_failure; }
    const QString& error() const { return m_error; }
    int status() const { return m_status; }
    const QByteArray& contentType() const { return m_contentType; }
    const QByteArray& body() const { return m_body; }

    void feed(const QByteArray& data)
    {
        m_pending += data;
        while (!failed() && !complete() && step()) {
        }
    }

    // The peer closed the connection: the end of an open-ended body, or too early.
    void closed()
    {
        if (complete() || failed())
            return;
        if (m_state == State::UntilClose) {
            m_state = State::Complete;
            return;
        }
        fail(Outcome::Network,
             QStringLiteral("the connection closed before the answer was complete"));
    }

private:
    enum class State
    {
        Status,
        Headers,
        Length,
        UntilClose,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailers,
        Complete
    };

    void fail(Outcome outcome, const QString& error)
    {
        m_failure = outcome;
        m_error = error;
    }

    // Takes one line from what is pending; false when it has not arrived whole.
    bool takeLine(QByteArray& line)
    {
        const qsizetype end = m_pending.indexOf('\n');
        if (end < 0) {
            if (m_pending.size() > HttpExchange::maximumHeaderSize)
                fail(Outcome::BadResponse, QStringLiteral("a header line is too long"));
            return false;
        }
        m_headerBytes += end + 1;
        if (m_headerBytes > HttpExchange::maximumHeaderSize) {
            fail(Outcome::BadResponse, QStringLiteral("the headers are too long"));
            return false;
        }
        line = m_pending.left(end);
        if (line.endsWith('\r'))
            line.chop(1);
        m_pending.remove(0, end + 1);
        return true;
    }

    bool append(QByteArray data)
    {
        if (m_body.size() + data.size() > m_maximum) {
            fail(Outcome::TooLarge, {});
            return false;
        }
        m_body += data;
        return true;
    }

    bool step()
    {
        QByteArray line;
        switch (m_state) {
        case State::Status: {
            if (!takeLine(line))
                return false;
            const QList<QByteArray> parts = line.split(' ');
            bool ok = false;
            m_status = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
            if (!line.startsWith("HTTP/1.") || !ok || m_status < 100 || m_status > 599) {
                fail(Outcome::BadResponse, QStringLiteral("not an HTTP/1.x answer"));
                return false;
            }
            m_state = State::Headers;
            return true;
        }
        case State::Headers:
            if (!takeLine(line))
                return false;
            if (!line.isEmpty())
                return header(line);
            return endOfHeaders();
        case State::Length: {
            const QByteArray part = m_pending.left(m_remaining);
            m_pending.remove(0, part.size());
            m_remaining -= part.size();
            if (!append(part))
                return false;
            if (m_remaining == 0)
                m_state = State::Complete;
            return !m_pending.isEmpty() && m_remaining > 0;
        }
        case State::UntilClose: {
            const QByteArray part = m_pending;
            m_pending.clear();
            append(part);
            return false;
        }
        case State::ChunkSize: {
            if (!takeLine(line))
                return false;
            const QByteArray size = line.split(';').first().trimmed();
            bool ok = false;
            m_remaining = size.toLongLong(&ok, 16);
            if (!ok || m_remaining < 0) {
                fail(Outcome::BadResponse, QStringLiteral("a chunk size is not readable"));
                return false;
            }
            if (m_body.size() + m_remaining > m_maximum) {
                fail(Outcome::TooLarge, {});
                return false;
            }
            m_state = m_remaining == 0 ? State::Trailers : State::ChunkData;
            return true;
        }
        case State::ChunkData: {
            const QByteArray part = m_pending.left(m_remaining);
            m_pending.remove(0, part.size());
            m_remaining -= part.size();
            if (!append(part))
                return false;
            if (m_remaining > 0)
                return false;
            m_state = State::ChunkEnd;
            return true;
        }
        case State::ChunkEnd:
            if (!takeLine(line))
                return false;
            if (!line.isEmpty()) {
                fail(Outcome::BadResponse, QStringLiteral("a chunk does not end where it should"));
                return false;
            }
            m_state = State::ChunkSize;
            return true;
        case State::Trailers:
            if (!takeLine(line))
                return false;
            if (line.isEmpty())
                m_state = State::Complete;
            return true;
        case State::Complete:
            return false;
        }
        return false;
    }

    bool header(const QByteArray& line)
    {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            fail(Outcome::BadResponse, QStringLiteral("a header is not readable"));
            return false;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            if (!ok || length < 0 || (m_length >= 0 && m_length != length)) {
                fail(Outcome::BadResponse, QStringLiteral("the content length is not readable"));
                return false;
            }
            m_length = length;
        } else if (name == "transfer-encoding") {
            m_chunked = value.toLower().trimmed().endsWith("chunked");
        } else if (name == "content-type") {
            m_contentType = value;
        } else if (name == "content-encoding" && value.toLower() != "identity") {
            // Nothing but the identity coding was asked for.
            fail(Outcome::BadResponse, QStringLiteral("the answer is compressed"));
            return false;
        }
        return true;
    }

    bool endOfHeaders()
    {
        if (m_status < 200) { // an interim answer; the real one follows
            m_length = -1;
            m_chunked = false;
            m_state = State::Status;
            return true;
        }
        if (m_status == 204 || m_status == 304) {
            m_state = State::Complete;
        } else if (m_chunked) {
            m_state = State::ChunkSize;
        } else if (m_length >= 0) {
            if (m_length > m_maximum) {
                fail(Outcome::TooLarge, {});
                return false;
            }
            m_remaining = m_length;
            m_state = m_length == 0 ? State::Complete : State::Length;
        } else {
            m_state = State::UntilClose;
        }
        return true;
    }

    qint64 m_maximum;
    State m_state = State::Status;
    QByteArray m_pending;
    qint64 m_headerBytes = 0;
    qint64 m_remaining = 0;
    qint64 m_length = -1;
    bool m_chunked = false;
    int m_status = 0;
    QByteArray m_contentType;
    QByteArray m_body;
    std::optional<Outcome> m_failure;
    QString m_error;
};

QByteArray requestHead(const QUrl& url, const HttpExchange::Headers& headers, qint64 length)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());

    QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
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

    ResponseParser parser(maximumBodySize);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool finished = false;
    auto finish = [&](Outcome outcome, const QString& error) {
        if (finished)
            return;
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
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    result.status = parser.status();
    result.contentType = parser.contentType();
    if (result.outcome == Outcome::Done)
        result.body = parser.body();
    return result;
}

} // namespace talus::soap
