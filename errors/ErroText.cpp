/*
 * Turns an exception into text that can be shown or copied. The raw message is taken from the
 * exception, has its secrets masked, and has its line breaks brought to CR LF for the clipboard.
 * The functions are independent and keep no state but the pattern list, so the caller decides the
 * order in which they run.
 */
#include "errors/ErroText.h"

#include "platform/app/Error.h"
#include "platform/db/DatabaseError.h"
#include "platform/report/ReportError.h"

#include <QRegularExpression>

#include <vector>

namespace talus::errors {

namespace {
constexpr QLatin1String kMask("****");
constexpr QLatin1String kCrLf("\r\n");

struct Pattern
{
    QRegularExpression expression;
    QString replacement;
};

// Built on the first call and shared afterwards, so the expressions are not constructed again for
// each message.
const std::vector<Pattern>& patterns()
{
    static const std::vector<Pattern> list = [] {
        const auto caseless = QRegularExpression::CaseInsensitiveOption;
        // A value as drivers write it: quoted, or a run up to a blank or a separator.
        const QString value = QStringLiteral(R"(("[^"]*"|'[^']*'|[^\s;,&'")]+))");
        const QString passwordKeys =
            QStringLiteral(R"((\b(?:password|passwd|pwd|senha|secret)\s*[=:]\s*))");
        // Group 1 holds the text before the secret and the replacement puts it back, so
        // "PWD=abc;HOST=x" becomes "PWD=****;HOST=x".
        return std::vector<Pattern>{
            {QRegularExpression(passwordKeys + value, caseless), QStringLiteral("\\1****")},
            {QRegularExpression(QStringLiteral(R"((\b[a-z][a-z0-9+.-]*://[^:/@\s]*:)[^@\s/]+@)"),
                                caseless),
             QStringLiteral("\\1****@")},
            {QRegularExpression(QStringLiteral(R"((\bidentified\s+by\s+))") + value, caseless),
             QStringLiteral("\\1****")},
            {QRegularExpression(QStringLiteral(R"((\bconnect\s+[^\s/@]+/)("[^"]*"|[^\s@]+))"),
                                caseless),
             QStringLiteral("\\1****")},
        };
    }();
    return list;
}
} // namespace

QString messageOf(const std::exception& error)
{
    // The casts pick out the types that carry their message as a QString; what() serves the rest
    // and is read as UTF-8.
    if (const auto* e = dynamic_cast<const app::Error*>(&error))
        return e->message();
    if (const auto* e = dynamic_cast<const db::DatabaseError*>(&error))
        return e->message();
    if (const auto* e = dynamic_cast<const report::ReportError*>(&error))
        return e->message();
    return QString::fromUtf8(error.what());
}

QString adjustLineBreaks(const QString& text)
{
    QString result;
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            result.append(c);
            continue;
        }
        // The second character of a CR LF or LF CR pair belongs to the same break.
        const QChar pair = c == u'\r' ? u'\n' : u'\r';
        // Only a differing neighbour is skipped, so LF LF stays two breaks while CR LF becomes
        // one.
        if (i + 1 < text.size() && text.at(i + 1) == pair)
            ++i;
        result.append(kCrLf);
    }
    return result;
}

QString technicalInformation(const QString& shownMessage, const QString& technicalMessage)
{
    const QStringList items = {QStringLiteral("****** Mensagem Exibida ******"),
                               adjustLineBreaks(shownMessage), QString(),
                               QStringLiteral("****** Mensagem Técnica ******"), technicalMessage};
    QString text;
    for (const QString& item : items)
        text += item + kCrLf;
    return text;
}

QString scrubCredentials(const QString& text, const QStringList& knownSecrets)
{
    QString result = text;
    // Known secrets go before the patterns. With the secret "ab;cd", the pattern alone would stop
    // at the separator and leave ";cd" readable, and the full secret could then no longer be
    // found.
    for (const QString& secret : knownSecrets) {
        // A very short secret would mask ordinary words of the message.
        if (secret.size() >= 4)
            result.replace(secret, kMask);
    }
    for (const Pattern& pattern : patterns())
        result.replace(pattern.expression, pattern.replacement);
    return result;
}

} // namespace talus::errors
