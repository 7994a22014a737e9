/*
 * Parses an answer incrementally as a state machine. feed() adds bytes to m_pending and runs
 * step() until it needs more data, the answer is complete or a failure is set. Status and header
 * lines come first, then endOfHeaders() picks the state that reads the body, and closed() settles
 * what the end of the connection means. Framing bytes and body bytes are charged to one maximum,
 * so their sum stays within it while parsing goes on.
 */
#include "soap/HttpResponseParser.h"

namespace talus::soap {

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A chunk size: hexadecimal digits only. False when unreadable; a size past limit (which is
// below the largest 64-bit number) reads as limit + 1, computed without overflow.
bool chunkSize(const QByteArray& text, qint64 limit, qint64& size)
{
    if (text.isEmpty())
        return false;
    size = 0;
    bool over = false;
    for (const char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return false;
        // Tests before multiplying, so size * 16 + digit cannot overflow. With limit 100, "64"
        // passes (6 > 96 / 16 is false) and gives 100, while "65" is over (6 > 95 / 16) and gives
        // 101. The loop still runs on after that, so that a bad character further along is
        // reported as unreadable.
        if (!over && size > (limit - digit) / 16)
            over = true;
        else if (!over)
            size = size * 16 + digit;
    }
    if (over)
        size = limit + 1;
    return true;
}
} // namespace

void HttpResponseParser::feed(const QByteArray& data)
{
    m_pending += data;
    while (!failed() && !complete() && step()) {
    }
}

void HttpResponseParser::closed()
{
    if (complete() || failed())
        return;
    // Only a body without a length or chunks may end this way, even an empty one; in the other
    // unfinished states the answer was cut short.
    if (m_state == State::UntilClose) {
        m_state = State::Complete;
        return;
    }
    fail(Outcome::Network, QStringLiteral("the connection closed before the answer was complete"));
}

void HttpResponseParser::fail(Outcome outcome, const QString& error)
{
    m_failure = outcome;
    m_error = error;
}

// Takes one line from what is pending; false when it has not arrived whole. Lines of the
// head count against the header budget, chunk lines against the body's.
bool HttpResponseParser::takeLine(QByteArray& line, bool head)
{
    const qint64 longest = head ? HttpExchange::maximumHeaderSize : maximumChunkLine;
    const qsizetype end = m_pending.indexOf('\n');
    if (end < 0) {
        // Without this test a peer that never sends a line end could make m_pending grow without
        // bound.
        if (m_pending.size() > longest)
            fail(Outcome::BadResponse, head ? QStringLiteral("a header line is too long")
                                            : QStringLiteral("a chunk size line is too long"));
        return false;
    }
    if (end + 1 > longest) {
        fail(Outcome::BadResponse, head ? QStringLiteral("a header line is too long")
                                        : QStringLiteral("a chunk size line is too long"));
        return false;
    }
    if (head) {
        // The count runs over the whole exchange: interim answers and trailers add to it, and it
        // is not reset between them.
        m_headerBytes += end + 1;
        if (m_headerBytes > HttpExchange::maximumHeaderSize) {
            fail(Outcome::BadResponse, QStringLiteral("the headers are too long"));
            return false;
        }
    } else if (!chargeFraming(end + 1)) {
        return false;
    }
    line = m_pending.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    m_pending.remove(0, end + 1);
    return true;
}

// The body and its framing share the limit: many small chunks cannot pass it.
bool HttpResponseParser::chargeFraming(qint64 bytes)
{
    // Chunk size lines and the line ends after chunks are charged here. The chunk "5", CR LF,
    // "hello", CR LF costs 5 framing bytes and 5 body bytes.
    m_framingBytes += bytes;
    if (m_framingBytes > m_maximum - m_body.size()) {
        fail(Outcome::TooLarge, {});
        return false;
    }
    return true;
}

bool HttpResponseParser::append(const QByteArray& data)
{
    // Subtracting from the maximum instead of adding the sizes avoids overflow. With a maximum of
    // 100, 7 framing bytes and 90 body bytes, 3 more bytes fit.
    if (data.size() > m_maximum - m_framingBytes - m_body.size()) {
        fail(Outcome::TooLarge, {});
        return false;
    }
    m_body += data;
    return true;
}

// Moves at most m_remaining bytes into the body, leaving whatever follows in m_pending for the
// next state. It returns true only once the count reaches zero and the state has moved to next.
bool HttpResponseParser::takeBody(State next)
{
    const QByteArray part = m_pending.left(m_remaining);
    m_pending.remove(0, part.size());
    m_remaining -= part.size();
    if (!append(part))
        return false;
    if (m_remaining > 0)
        return false;
    m_state = next;
    return true;
}

// Makes one transition. True means that feed() should call again, as pending bytes may allow
// another step; false means wait for more data, or stop.
bool HttpResponseParser::step()
{
    QByteArray line;
    switch (m_state) {
    case State::Status: {
        if (!takeLine(line, true))
            return false;
        const QList<QByteArray> parts = line.split(' ');
        bool ok = false;
        // The reason phrase is not needed: "HTTP/1.1 200" is read like "HTTP/1.1 200 OK".
        m_status = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
        if (!line.startsWith("HTTP/1.") || !ok || m_status < 100 || m_status > 599) {
            fail(Outcome::BadResponse, QStringLiteral("not an HTTP/1.x answer"));
            return false;
        }
        m_state = State::Headers;
        return true;
    }
    case State::Headers:
        if (!takeLine(line, true))
            return false;
        if (!line.isEmpty())
            return header(line);
        return endOfHeaders();
    case State::Length:
        takeBody(State::Complete);
        return false;
    case State::UntilClose: {
        const QByteArray part = m_pending;
        m_pending.clear();
        append(part);
        return false;
    }
    case State::ChunkSize:
        return stepChunkSize();
    case State::ChunkData:
        return takeBody(State::ChunkEnd);
    case State::ChunkEnd:
        if (!takeLine(line, false))
            return false;
        if (!line.isEmpty()) {
            fail(Outcome::BadResponse, QStringLiteral("a chunk does not end where it should"));
            return false;
        }
        m_state = State::ChunkSize;
        return true;
    case State::Trailers:
        // Trailer lines are dropped unread, but count as head lines so that their number is
        // bounded too.
        if (!takeLine(line, true))
            return false;
        if (line.isEmpty())
            m_state = State::Complete;
        return true;
    case State::Complete:
        return false;
    }
    return false;
}

bool HttpResponseParser::stepChunkSize()
{
    QByteArray line;
    if (!takeLine(line, false))
        return false;
    const QByteArray size = line.split(';').first().trimmed();
    // Taken after takeLine() has charged this line, so the room is what is really left. With a
    // maximum of 100, 40 body bytes and 20 framing bytes, the room is 40 and a size of "29" (41)
    // is refused before its data arrives.
    const qint64 room = m_maximum - m_framingBytes - m_body.size();
    if (!chunkSize(size, room, m_remaining)) {
        fail(Outcome::BadResponse, QStringLiteral("a chunk size is not readable"));
        return false;
    }
    if (m_remaining > room) {
        fail(Outcome::TooLarge, {});
        return false;
    }
    // A chunk of size zero marks the end of the data; the trailers, possibly just an empty line,
    // follow it.
    m_state = m_remaining == 0 ? State::Trailers : State::ChunkData;
    return true;
}

bool HttpResponseParser::header(const QByteArray& line)
{
    const qsizetype colon = line.indexOf(':');
    // Refuses a line without a colon as well as one with an empty name.
    if (colon <= 0) {
        fail(Outcome::BadResponse, QStringLiteral("a header is not readable"));
        return false;
    }
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        // A repeated length is accepted if it agrees with the first; two different lengths would
        // leave the end of the body undecided.
        if (!ok || length < 0 || (m_length >= 0 && m_length != length)) {
            fail(Outcome::BadResponse, QStringLiteral("the content length is not readable"));
            return false;
        }
        m_length = length;
    } else if (name == "transfer-encoding") {
        return transferCoding(value);
    } else if (name == "content-type") {
        m_contentType = value;
    } else if (name == "content-encoding" && value.toLower() != "identity") {
        // Nothing but the identity coding was asked for.
        fail(Outcome::BadResponse, QStringLiteral("the answer is compressed"));
        return false;
    }
    return true;
}

// Chunked is the one transfer coding read; a body coded otherwise (gzip, ...) would reach
// the XML reader still coded.
bool HttpResponseParser::transferCoding(const QByteArray& value)
{
    for (const QByteArray& part : value.split(',')) {
        const QByteArray coding = part.split(';').first().trimmed().toLower();
        // Naming chunked a second time, in one header or across two, is refused as well.
        if (coding == "chunked" && !m_chunked) {
            m_chunked = true;
            continue;
        }
        fail(Outcome::BadResponse, QStringLiteral("the transfer coding %1 is not supported")
                                       .arg(QString::fromLatin1(coding.left(40))));
        return false;
    }
    return true;
}

bool HttpResponseParser::endOfHeaders()
{
    if (m_status < 200) { // an interim answer; the real one follows
        // The framing of the interim answer must not carry over: a chunked flag left set would
        // make the final answer's own header look like a repeat.
        m_length = -1;
        m_chunked = false;
        m_state = State::Status;
        return true;
    }
    // These statuses have no body whatever their headers say, so waiting for an announced length
    // would end in a timeout or an early close. Chunked is tested next because it overrides a
    // content length.
    if (m_status == 204 || m_status == 304) {
        m_state = State::Complete;
    } else if (m_chunked) {
        m_state = State::ChunkSize;
    } else if (m_length >= 0) {
        // An announced length past the limit fails here, before any of the body is read.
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

} // namespace talus::soap
