/*
 * Runs one SOAP call from lookup to result. Both overloads of call() meet in the one that takes an
 * InterfaceInfo, which checks the interface, operation and address, then has the writer build the
 * request, post() exchange it and the reader turn the answer into a Response. An Exchange carries
 * the request to post() and brings the raw answer back with flags instead of exceptions, so call()
 * decides which CallError a failed exchange becomes. One deadline, started before the request is
 * built, covers both the exchange and the reading.
 */
#include "soap/Client.h"

#include "soap/EnvelopeReader.h"
#include "soap/EnvelopeWriter.h"

#include "soap/HttpExchange.h"

namespace talus::soap {

// call() fills the first four fields and post() the others. When neither a flag nor badResponse is
// set, call() takes a status of 0 for a network failure.
struct Client::Exchange
{
    QUrl endpoint;
    QByteArray request;
    QByteArray contentType;
    QString soapAction;

    QByteArray body;
    QByteArray charset;
    int status = 0;
    bool timedOut = false;
    bool tooLarge = false;
    QString networkError;
    QString badResponse;
};

namespace {

QString shown(const QUrl& endpoint)
{
    return endpoint.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery |
                                    QUrl::RemoveFragment);
}

// Gives the charset parameter without its quotes, or nothing if there is none: text/xml;
// charset="utf-8" gives utf-8. The name is matched in lower case, but the value keeps its
// spelling.
QByteArray charsetOf(const QByteArray& contentType)
{
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset=")) {
            QByteArray value = p.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// The cut is made in bytes, so a UTF-8 character split at byte 200 shows as a replacement
// character. simplified() folds line breaks into spaces, which keeps the error message on one
// line.
QString snippet(const QByteArray& body)
{
    QString text = QString::fromUtf8(body.left(200)).simplified();
    return text.isEmpty() ? QString() : QStringLiteral(": ") + text;
}

void checkEndpoint(const QUrl& endpoint)
{
    const QString scheme = endpoint.scheme().toLower();
    if (!endpoint.isValid() || (scheme != u"http" && scheme != u"https") ||
        endpoint.host().isEmpty())
        throw CallError(CallError::Kind::InvalidEndpoint,
                        QStringLiteral("%1 is not an http or https address").arg(shown(endpoint)));
    // Credentials are arguments of the calls; an address must not carry them.
    if (!endpoint.userInfo().isEmpty())
        throw CallError(
            CallError::Kind::InvalidEndpoint,
            QStringLiteral("The address %1 carries user information").arg(shown(endpoint)));
}

// A value that reaches the request head must stay one header line.
bool breaksHeader(QStringView value)
{
    for (QChar c : value) {
        // A carriage return or line feed would end the header line early. A tab is the one
        // character below 0x20 that may stay.
        if (c.unicode() < 0x20 && c != u'\t')
            return true;
        if (c.unicode() == 0x7f)
            return true;
    }
    return false;
}

} // namespace

Client::Client(const Registry& registry) : m_registry(registry) {}

Client::~Client() = default;

Response Client::call(QStringView interfaceName, const QUrl& endpoint, QStringView operation,
                      const Arguments& arguments)
{
    const InterfaceInfo* info = m_registry.interfaceInfo(interfaceName);
    if (!info)
        throw CallError(
            CallError::Kind::NotRegistered,
            QStringLiteral("No SOAP interface %1 is registered").arg(interfaceName.toString()));
    return call(*info, endpoint, operation, arguments);
}

Response Client::call(const InterfaceInfo& iface, const QUrl& endpoint, QStringView operation,
                      const Arguments& arguments)
{
    if (!iface.isConfigured())
        throw CallError(CallError::Kind::NotConfigured,
                        QStringLiteral("The namespace of %1 is not configured").arg(iface.name));
    const OperationInfo* op = iface.operation(operation);
    if (!op)
        throw CallError(
            CallError::Kind::UnknownOperation,
            QStringLiteral("%1 has no operation %2").arg(iface.name, operation.toString()));
    checkEndpoint(endpoint);
    // Parsing the answer belongs to the call: one deadline covers the exchange and the reading.
    const QDeadlineTimer deadline(m_timeout);

    const EnvelopeWriter writer(m_registry, iface);
    Exchange ex;
    ex.endpoint = endpoint;
    ex.request = writer.build(*op, arguments);
    ex.contentType = writer.contentType();
    ex.soapAction = iface.soapAction(op->name);
    // Both values come from the registered interface, not from the caller's arguments, hence
    // NotConfigured. The check must stay before post(), which puts them into the request head
    // unchanged.
    if (breaksHeader(ex.soapAction) || breaksHeader(QString::fromUtf8(ex.contentType)))
        throw CallError(CallError::Kind::NotConfigured,
                        QStringLiteral("The SOAP action of %1.%2 holds a line break or control "
                                       "character; check the configured namespace")
                            .arg(iface.name, op->name));
    post(ex, deadline);

    const QString where = shown(endpoint);
    // The order of these tests matters. An exchange that timed out, grew too large or was
    // unreadable may also have a status of 0, and would be reported as a network failure if that
    // test came first.
    if (ex.timedOut)
        throw CallError(CallError::Kind::Timeout,
                        QStringLiteral("No complete answer from %1 within %2 ms")
                            .arg(where)
                            .arg(m_timeout.count()));
    if (ex.tooLarge)
        throw CallError(CallError::Kind::TooLarge,
                        QStringLiteral("The answer from %1 is larger than %2 bytes")
                            .arg(where)
                            .arg(m_maximumResponseSize),
                        ex.status);
    if (!ex.badResponse.isEmpty())
        throw CallError(CallError::Kind::Malformed,
                        QStringLiteral("The answer from %1 is not readable HTTP: %2")
                            .arg(where, ex.badResponse),
                        ex.status);
    if (ex.status == 0)
        throw CallError(CallError::Kind::Network,
                        QStringLiteral("Cannot reach %1: %2").arg(where, ex.networkError));

    const bool success = ex.status >= 200 && ex.status < 300;
    // SOAP 1.1 sends its faults with status 500, so that body still has to be read. Other statuses
    // outside 200 to 299, such as 404, end here.
    if (!success && ex.status != 500)
        throw CallError(
            CallError::Kind::Http,
            QStringLiteral("HTTP status %1 from %2%3").arg(ex.status).arg(where, snippet(ex.body)),
            ex.status);
    if (ex.body.trimmed().isEmpty()) {
        if (!success)
            throw CallError(
                CallError::Kind::Http,
                QStringLiteral("HTTP status %1 from %2 without a body").arg(ex.status).arg(where),
                ex.status);
        // An operation without a result may be answered by an empty body. If a result is expected,
        // the empty body goes on to the reader.
        if (op->resultName.isEmpty())
            return {};
    }

    EnvelopeReader::Result result;
    try {
        result = EnvelopeReader::read(ex.body, ex.charset, *op, deadline);
    } catch (const CallError& e) {
        // Running out of time or room says more than the status does.
        const bool bounded =
            e.kind() == CallError::Kind::Timeout || e.kind() == CallError::Kind::TooLarge;
        // With a 2xx status the reader's error keeps its kind and gains the address. With a 500 an
        // unreadable body is probably a plain error page, so the HTTP status is reported with the
        // start of the body.
        if (success || bounded)
            throw CallError(e.kind(), QStringLiteral("%1 (from %2)").arg(e.message(), where),
                            ex.status);
        throw CallError(CallError::Kind::Http,
                        QStringLiteral("HTTP status %1 from %2 with an answer that is not SOAP%3")
                            .arg(ex.status)
                            .arg(where, snippet(ex.body)),
                        ex.status);
    }
    // Tested before the status, so a fault that arrives with status 200 is thrown as well.
    if (result.fault) {
        const Fault& f = *result.fault;
        throw CallError(CallError::Kind::Fault,
                        QStringLiteral("SOAP fault from %1: %2 (%3)").arg(where, f.string, f.code),
                        ex.status, f);
    }
    // What is left here is a 500 whose envelope reads well but holds no fault. It is still a
    // failure, so its values are dropped.
    if (!success)
        throw CallError(
            CallError::Kind::Http,
            QStringLiteral("HTTP status %1 from %2 without a fault").arg(ex.status).arg(where),
            ex.status);
    return result.response;
}

void Client::post(Exchange& ex, const QDeadlineTimer& deadline)
{
    // SOAP 1.1 wants the action in double quotes, which are added here and are not part of
    // soapAction.
    const HttpExchange::Headers headers = {
        {"Content-Type", ex.contentType},
        {"SOAPAction", '"' + ex.soapAction.toUtf8() + '"'},
    };
    // What remains of the deadline is passed on, not the full time-out, because building the
    // request has already used some of it.
    const HttpExchange::Result r = HttpExchange::post(
        ex.endpoint, headers, ex.request, std::chrono::milliseconds(deadline.remainingTime()),
        m_maximumResponseSize);
    ex.status = r.status;
    ex.charset = charsetOf(r.contentType);
    ex.body = r.body;
    switch (r.outcome) {
    case HttpExchange::Outcome::Done:
        break;
    case HttpExchange::Outcome::TimedOut:
        ex.timedOut = true;
        break;
    case HttpExchange::Outcome::TooLarge:
        ex.tooLarge = true;
        break;
    case HttpExchange::Outcome::Network:
        // call() recognises a network failure by this zero. A status line received before the
        // connection broke must not remain, or a partial answer would be read as a complete one.
        ex.status = 0;
        ex.networkError = r.error;
        break;
    case HttpExchange::Outcome::BadResponse:
        ex.badResponse = r.error;
        break;
    }
}

} // namespace talus::soap
