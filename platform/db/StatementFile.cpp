/*
 * Builds the path of a named SQL statement for a dialect and reads such a file into lines. A bad
 * name or an unreadable file raises DatabaseError.
 */
#include "platform/db/StatementFile.h"

#include "platform/db/DatabaseError.h"

#include <QFile>
#include <QRegularExpression>

namespace talus::db {

QString statementFilePath(const QString& folder, Dialect dialect, const QString& name)
{
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    // The pattern permits single dots, so "a..b" would match it; the second test refuses that.
    if (!validName.match(name).hasMatch() || name.contains(QLatin1String("..")))
        throw DatabaseError(QStringLiteral("Invalid statement name '%1'").arg(name));
    QString base = folder;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + dialectFolder(dialect) + QLatin1Char('/') + name +
           QStringLiteral(".sql");
}

QStringList readStatementFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(
            QStringLiteral("Cannot read statement file %1: %2").arg(path, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CR LF comes first so that it counts as one break: "a\r\nb\r\n" splits into "a", "b" and "",
    // and the last is dropped below.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace talus::db
