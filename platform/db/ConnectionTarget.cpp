/*
 * Turns a database's parameter list into the settings for opening a connection, and strips
 * credentials from texts meant for display. fromParams picks one of three readings of SERVER NAME:
 * a URL, a libpq key=value string or, failing both, a SQLite file path. The two PostgreSQL parsers
 * pass their keys through assign, which fills a field of the target or adds to a shared option
 * list. The separate user and password parameters are applied last, which is what lets them win.
 */
#include "platform/db/ConnectionTarget.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace talus::db {

namespace {

bool isUrl(const QString& target)
{
    return target.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           target.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// A libpq key=value string starts with one of libpq's keys; a file path never does.
bool isKeyValueString(const QString& target)
{
    // The key must be followed by an equals sign, so "host=db1" matches while a file called
    // "host.db" is still taken as a path.
    static const QRegularExpression start(
        QStringLiteral("^\\s*(host|hostaddr|port|dbname|user|password|service|sslmode|"
                       "connect_timeout|options|application_name)\\s*="));
    return start.match(target).hasMatch();
}

QString quotedOption(const QString& key, const QString& value)
{
    QString escaped = value;
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before a quote would itself be doubled. The value it's becomes 'it\'s'.
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    escaped.replace(QLatin1String("'"), QLatin1String("\\'"));
    return key + QStringLiteral("='") + escaped + QLatin1Char('\'');
}

// Takes one libpq key into the target; anything Qt has no setter for becomes an option.
void assign(ConnectionTarget& target, QStringList& options, const QString& key,
            const QString& value)
{
    if (key == QLatin1String("host")) {
        target.hostName = value;
    } else if (key == QLatin1String("port")) {
        bool ok = false;
        target.port = value.toInt(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("Invalid port in SERVER NAME"));
    } else if (key == QLatin1String("dbname")) {
        target.databaseName = value;
    } else if (key == QLatin1String("user")) {
        target.userName = value;
    } else if (key == QLatin1String("password")) {
        target.password = value;
    } else {
        // Keys such as sslmode or hostaddr end up here, quoted again because their parser has
        // already removed the original quoting.
        options.append(quotedOption(key, value));
    }
}

// Walks the text once with a single index: key, equals sign, value, with spaces allowed around the
// sign. For example, host = db1 user='a\'b' gives the host db1 and the user a'b.
void parseKeyValueString(const QString& text, ConnectionTarget& target, QStringList& options)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipSpaces = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    while (true) {
        skipSpaces();
        if (i >= n)
            break;
        const qsizetype keyStart = i;
        while (i < n && text[i] != QLatin1Char('=') && !text[i].isSpace())
            ++i;
        const QString key = text.mid(keyStart, i - keyStart);
        skipSpaces();
        if (i >= n || text[i] != QLatin1Char('='))
            throw DatabaseError(QStringLiteral("Malformed SERVER NAME near '%1'").arg(key));
        ++i;
        // Spaces after the sign are skipped too, so an empty value before another key has to be
        // written as ''. In "user= host=db1" the user would become "host=db1".
        skipSpaces();
        QString value;
        if (i < n && text[i] == QLatin1Char('\'')) {
            ++i;
            bool closed = false;
            while (i < n) {
                // A backslash inside quotes takes the next character literally, which keeps an
                // escaped quote from ending the value.
                if (text[i] == QLatin1Char('\\') && i + 1 < n) {
                    value += text[i + 1];
                    i += 2;
                } else if (text[i] == QLatin1Char('\'')) {
                    ++i;
                    closed = true;
                    break;
                } else {
                    value += text[i++];
                }
            }
            if (!closed)
                throw DatabaseError(QStringLiteral("Malformed SERVER NAME: unterminated quote"));
        } else {
            while (i < n && !text[i].isSpace())
                value += text[i++];
        }
        assign(target, options, key, value);
    }
}

void parseUrl(const QString& text, ConnectionTarget& target, QStringList& options)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        throw DatabaseError(QStringLiteral("Malformed SERVER NAME URL"));
    target.hostName = url.host();
    // -1 stands for no port given, the same as the field's default.
    target.port = url.port(-1);
    // The path starts with a slash, which mid(1) drops: "/sales" names the database "sales", and
    // an empty path gives an empty name.
    target.databaseName = url.path(QUrl::FullyDecoded).mid(1);
    target.userName = url.userName(QUrl::FullyDecoded);
    target.password = url.password(QUrl::FullyDecoded);
    const QUrlQuery query(url);
    // Query keys are applied after the URL's own parts, so "?port=5433" replaces a port given
    // after the host.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        assign(target, options, key, value);
}

} // namespace

ConnectionTarget ConnectionTarget::fromParams(const Params& params)
{
    ConnectionTarget target;
    const QString server = params.value(QStringLiteral("SERVER NAME")).trimmed();
    if (server.isEmpty())
        throw DatabaseError(QStringLiteral("No SERVER NAME in the database parameters"));

    QStringList options;
    if (isUrl(server)) {
        target.dialect = Dialect::PostgreSQL;
        parseUrl(server, target, options);
    } else if (isKeyValueString(server)) {
        target.dialect = Dialect::PostgreSQL;
        parseKeyValueString(server, target, options);
    } else {
        target.dialect = Dialect::SQLite;
        target.databaseName = server;
    }
    // Qt expects its connect options as one list separated by semicolons.
    target.connectOptions = options.join(QLatin1Char(';'));

    // An empty parameter leaves the credentials found in SERVER NAME in place. Neither value is
    // trimmed, so spaces in a password count.
    const QString user = params.value(QStringLiteral("USER NAME"));
    if (!user.isEmpty())
        target.userName = user;
    const QString password = params.value(QStringLiteral("PASSWORD"));
    if (!password.isEmpty())
        target.password = password;
    // Any other value, a missing one included, means read and write access.
    target.readOnly = params.value(QStringLiteral("OPEN MODE"))
                          .trimmed()
                          .compare(QLatin1String("READ ONLY"), Qt::CaseInsensitive) == 0;
    return target;
}

QString redactCredentials(const QString& text, const QString& password)
{
    static const QRegularExpression urlUser(QStringLiteral("(postgres(?:ql)?://)[^@/\\s]*@"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression passwordPair(
        QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'|[^\\s;&]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    // Replacing an empty string would put the stars between all the characters, hence the check.
    if (!password.isEmpty())
        result.replace(password, QStringLiteral("***"));
    result.replace(urlUser, QStringLiteral("\\1***@"));
    result.replace(passwordPair, QStringLiteral("\\1***"));
    return result;
}

} // namespace talus::db
