// The HTTP exchange under the SOAP client, against a loopback socket that answers with
// canned bytes: bodies by length, in chunks and up to the close; interim answers; and the
// ways a peer can break the protocol or the limits.

#include "soap/HttpExchange.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using talus::soap::HttpExchange;
using Outcome = HttpExchange::Outcome;

// Lets an Outcome be a column of test data, which QTest handles through the meta-type system. The
// macro has to stand at global scope, ahead of the functions that use the type.
Q_DECLARE_METATYPE(HttpExchange::Outcome)

namespace {

// Answers every request, once read whole, with the given bytes; then closes or not.
class CannedServer : public QObject
{
public:
    // A null answer, as opposed to an empty one, makes the server take the request and stay
    // silent. With closeAfter false the connection stays open, so the client must find the end of
    // the answer from its framing alone.
    CannedServer(QByteArray answer, bool closeAfter)
        : m_answer(std::move(answer)), m_closeAfter(closeAfter)
    {
        // No port is given, so the system picks a free one; port() reports it for the URL. The
        // server lives in the test's own thread and can answer only while post() lets that thread
        // process events.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // Makes this object the owner, so that each socket is deleted along with it.
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QByteArray request() const { return m_request; }

private:
    void read(QTcpSocket* s)
    {
        // A request may arrive in several pieces, so the bytes are gathered across calls and
        // parsed again from the start until the whole is there.
        m_request += s->readAll();
        const qsizetype end = m_request.indexOf("\r\n\r\n");
        // Once the answer is out, later bytes are still recorded in m_request but cause no second
        // answer.
        if (end < 0 || m_answered)
            return;
        qint64 length = 0;
        for (const QByteArray& line : m_request.left(end).split('\n')) {
            // The header name with its colon is 15 characters long, which is where the value
            // starts. Trimming also drops the carriage return that splitting on the line feed
            // leaves behind.
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // The 4 is the blank line's "\r\n\r\n". For the body "<x/>" the request is whole at end +
        // 8 bytes.
        if (m_request.size() < end + 4 + length)
            return;
        m_answered = true;
        if (m_answer.isNull())
            return; // never answers
        s->write(m_answer);
        // disconnectFromHost() lets the queued bytes go out before it closes, so the client sees
        // the complete answer and then the end of the stream.
        if (m_closeAfter)
            s->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_answer;
    bool m_closeAfter;
    bool m_answered = false;
    QByteArray m_request;
};

// The default limit of 1 MiB is the one that the "over the limit" rows are built to pass. The URL
// carries a query so that requestOnTheWire() can check that it is sent.
HttpExchange::Result post(CannedServer& server, qint64 limit = 1024 * 1024,
                          std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/ws/Service.asmx?wsdl=1").arg(server.port()));
    return HttpExchange::post(url, {{"SOAPAction", "\"urn:x#op\""}, {"Content-Type", "text/xml"}},
                              "<x/>", timeout, limit);
}

} // namespace

class TestSoapHttp : public QObject
{
    Q_OBJECT

private slots:
    // Rows with closeAfter false must be decided from the bytes alone: a client that waited for
    // more would end in TimedOut after 20 seconds, not in the outcome listed. A failed exchange is
    // expected to return an empty body but to keep the status if the status line was readable.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closeAfter");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        // The body is wrapped in QByteArray because QTest stores a bare string literal as a
        // QString, which would not match the column's type.
        QTest::newRow("length") << ok + "Content-Type: text/xml\r\nContent-Length: 5\r\n\r\nhello"
                                << false << Outcome::Done << 200 << QByteArray("hello");
        // The extension after the semicolon and the trailer line must both stay out of the body: 5
        // and 6 bytes make the 11 of "hello world".
        QTest::newRow("chunks with extension and trailer")
            << ok + "Transfer-Encoding: chunked\r\n\r\n5;ext=1\r\nhello\r\n6\r\n world\r\n"
                    "0\r\nX-Trailer: 1\r\n\r\n"
            << false << Outcome::Done << 200 << QByteArray("hello world");
        QTest::newRow("up to the close") << ok + "\r\nuntil the end" << true << Outcome::Done << 200
                                         << QByteArray("until the end");
        QTest::newRow("interim answer first")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") + ok + "Content-Length: 2\r\n\r\nok"
            << false << Outcome::Done << 200 << QByteArray("ok");
        QTest::newRow("bare line feeds")
            << QByteArray("HTTP/1.0 500 Error\nContent-Length: 3\n\nbad") << false << Outcome::Done
            << 500 << QByteArray("bad");
        QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false
                                    << Outcome::Done << 204 << QByteArray();
        QTest::newRow("closed before the announced end")
            << ok + "Content-Length: 10\r\n\r\nhello" << true << Outcome::Network << 200
            << QByteArray();
        // Chunk sizes are hexadecimal, so 10 announces 16 bytes, of which 5 arrive before the
        // close.
        QTest::newRow("closed inside a chunk")
            << ok + "Transfer-Encoding: chunked\r\n\r\n10\r\nhello" << true << Outcome::Network
            << 200 << QByteArray();
        // The announced 1073741824 bytes never come, so the refusal has to rest on the header.
        QTest::newRow("announced length over the limit")
            << ok + "Content-Length: 1073741824\r\n\r\n"
            << false << Outcome::TooLarge << 200 << QByteArray();
        QTest::newRow("chunk over the limit")
            << ok + "Transfer-Encoding: chunked\r\n\r\n40000000\r\nxx" << false << Outcome::TooLarge
            << 200 << QByteArray();
        // One byte more than the limit, with neither a length nor chunks to announce it.
        QTest::newRow("open-ended body over the limit")
            << ok + "\r\n" + QByteArray(1024 * 1024 + 1, 'x') << true << Outcome::TooLarge << 200
            << QByteArray();
        QTest::newRow("compressed") << ok + "Content-Encoding: gzip\r\nContent-Length: 1\r\n\r\nx"
                                    << false << Outcome::BadResponse << 200 << QByteArray();
        // The status stays 0 because no status line could be read.
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n") << false
                                  << Outcome::BadResponse << 0 << QByteArray();
        QTest::newRow("unreadable chunk size")
            << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n"
            << false << Outcome::BadResponse << 200 << QByteArray();
        QTest::newRow("two different lengths")
            << ok + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nxx" << false
            << Outcome::BadResponse << 200 << QByteArray();
        // 102400 bytes without a line end: the client has to give up on the line instead of
        // collecting it until the timeout.
        QTest::newRow("endless header line")
            << ok + "X-Long: " + QByteArray(100 * 1024, 'a') << false << Outcome::BadResponse << 200
            << QByteArray();
        // Each chunk takes 22 bytes on the wire for 16 of body, so 440000 bytes arrive and 320000
        // are kept, both below the limit.
        QByteArray manyChunks = ok + "Transfer-Encoding: chunked\r\n\r\n";
        for (int i = 0; i < 20000; ++i)
            manyChunks += "10\r\n0123456789abcdef\r\n";
        QTest::newRow("many small chunks")
            << manyChunks + "0\r\n\r\n"
            << false << Outcome::Done << 200 << QByteArray("0123456789abcdef").repeated(20000);
        // The body would be a mere 60000 bytes, but the padded size lines bring the wire total to
        // about 1.6 million, so framing has to count towards the limit too.
        QTest::newRow("chunk framing past the limit")
            << ok + "Transfer-Encoding: chunked\r\n\r\n" +
                   QByteArray("1;pad=aaaaaaaaaaaaaaaa\r\nx\r\n").repeated(60000)
            << false << Outcome::TooLarge << 200 << QByteArray();
        // The size is the largest signed 64-bit number. Added to the one byte already read it
        // would overflow, so the check must not depend on that sum.
        QTest::newRow("largest chunk size after a first chunk")
            << ok + "Transfer-Encoding: chunked\r\n\r\n1\r\nx\r\n7fffffffffffffff\r\nxx" << false
            << Outcome::TooLarge << 200 << QByteArray();
        // Too many digits for 64 bits is expected to count as too large, not as unreadable like
        // "zz".
        QTest::newRow("chunk size past 64 bits")
            << ok + "Transfer-Encoding: chunked\r\n\r\n1ffffffffffffffffffff\r\nxx" << false
            << Outcome::TooLarge << 200 << QByteArray();
        // A general number parser would take the plus sign; a chunk size consists of hexadecimal
        // digits and nothing else.
        QTest::newRow("signed chunk size") << ok + "Transfer-Encoding: chunked\r\n\r\n+5\r\nhello"
                                           << false << Outcome::BadResponse << 200 << QByteArray();
        QTest::newRow("gzip under chunked")
            << ok + "Transfer-Encoding: gzip, chunked\r\n\r\n1\r\nx\r\n0\r\n\r\n"
            << false << Outcome::BadResponse << 200 << QByteArray();
        // The close would make "abc" look like a complete body; the coding must be refused before
        // that reading applies.
        QTest::newRow("unknown transfer coding")
            << ok + "Transfer-Encoding: x-custom\r\n\r\nabc" << true << Outcome::BadResponse << 200
            << QByteArray();
        // Every line is short here, 85000 bytes in all with no blank line to end them, so a limit
        // on line length alone would not stop it.
        QTest::newRow("endless headers") << ok + QByteArray("X-Header: value\r\n").repeated(5000)
                                         << false << Outcome::BadResponse << 200 << QByteArray();
    }

    void answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, closeAfter);
        QFETCH(Outcome, outcome);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        CannedServer server(answer, closeAfter);
        const HttpExchange::Result r = post(server);
        // The outcome is compared first, because a wrong one explains a wrong status or body.
        QCOMPARE(r.outcome, outcome);
        QCOMPARE(r.status, status);
        QCOMPARE(r.body, body);
    }

    void silentPeerTimesOut()
    {
        // The null array is what makes the server stay silent; the short timeout keeps the test
        // quick.
        CannedServer server(QByteArray(), false);
        const HttpExchange::Result r = post(server, 1024, std::chrono::milliseconds(300));
        QCOMPARE(r.outcome, Outcome::TimedOut);
    }

    // What goes out: the target with its query, the host with its port, the caller's
    // headers, the length, and no reuse of the connection.
    void requestOnTheWire()
    {
        CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false);
        QCOMPARE(post(server).outcome, Outcome::Done);
        // The comparison covers the whole request, so the order of the headers counts as well. The
        // length 4 is that of "<x/>".
        const QByteArray expected = "POST /ws/Service.asmx?wsdl=1 HTTP/1.1\r\nHost: 127.0.0.1:" +
                                    QByteArray::number(server.port()) +
                                    "\r\nSOAPAction: \"urn:x#op\"\r\nContent-Type: text/xml\r\n"
                                    "Content-Length: 4\r\nConnection: close\r\n\r\n<x/>";
        QCOMPARE(server.request(), expected);
    }

    // A header value with a line break never reaches the wire.
    void lineBreakInAHeaderIsRefused()
    {
        CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false);
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));
        // The refusal is an exception rather than an Outcome, since the fault lies in the
        // arguments and not in the exchange.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 HttpExchange::post(url, {{"SOAPAction", "\"a\"\r\nX-Injected: 1"}},
                                                    "<x/>", std::chrono::seconds(20), 1024));
        QVERIFY(server.request().isEmpty());
    }

    void nobodyListening()
    {
        // Listening and closing again yields a port number that was free a moment ago, so the
        // connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        const HttpExchange::Result r =
            HttpExchange::post(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), {}, "<x/>",
                               std::chrono::seconds(20), 1024);
        QCOMPARE(r.outcome, Outcome::Network);
        QVERIFY(!r.error.isEmpty());
    }
};

// Runs the tests under a QCoreApplication, which provides the event loop without a display. The
// .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSoapHttp)
#include "tst_soap_http.moc"
