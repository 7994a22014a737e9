#pragma once

#include "soap/HttpExchange.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace talus::soap {

// Reads an HTTP/1.x answer as it arrives: status line, headers, then a body given by
// length, in chunks, or up to the close of the connection. The head is bounded by
// HttpExchange::maximumHeaderSize; the body, with its chunk framing, by the maximum given.
// Only the chunked transfer coding is read; any other is refused.
class HttpResponseParser
{
public:
    using Outcome = HttpExchange::Outcome;

    explicit HttpResponseParser(qint64 maximumBodySize) : m_maximum(maximumBodySize) {}

    bool complete() const { return m_state == State::Complete; }
    bool failed() const { return m_failure.has_value(); }
    Outcome failure() const { return *m_failure; }
    const QString& error() const { return m_error; }
    int status() const { return m_status; }
    const QByteArray& contentType() const { return m_contentType; }
    const QByteArray& body() const { return m_body; }

    void feed(const QByteArray& data);
    // The peer closed the connection: the end of an open-ended body, or too early.
    void closed();

    // Longest chunk-size line (size, extensions and line end).
    static constexpr qint64 maximumChunkLine = 1024;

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

    void fail(Outcome outcome, const QString& error);
    bool takeLine(QByteArray& line, bool head);
    bool append(const QByteArray& data);
    bool chargeFraming(qint64 bytes);
    bool step();
    bool stepChunkSize();
    bool takeBody(State next);
    bool header(const QByteArray& line);
    bool transferCoding(const QByteArray& value);
    bool endOfHeaders();

    qint64 m_maximum;
    State m_state = State::Status;
    QByteArray m_pending;
    qint64 m_headerBytes = 0;
    qint64 m_framingBytes = 0;
    qint64 m_remaining = 0;
    qint64 m_length = -1;
    bool m_chunked = false;
    int m_status = 0;
    QByteArray m_contentType;
    QByteArray m_body;
    std::optional<Outcome> m_failure;
    QString m_error;
};

} // namespace talus::soap
