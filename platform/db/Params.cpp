/*
 * Keeps "name=value" lines as text and searches them on each access, so order, spelling and lines
 * without "=" are preserved. Lookup, replacement and removal all go through indexOf() and
 * therefore act on the first matching line.
 */
#include "platform/db/Params.h"

#include <QRegularExpression>

namespace talus::db {

namespace {

QString nameOf(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.left(equals);
}

} // namespace

void Params::setText(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
    m_lines = text.split(lineBreak, Qt::SkipEmptyParts);
}

QString Params::text() const
{
    QString result;
    for (const QString& line : m_lines)
        result += line + QStringLiteral("\r\n");
    return result;
}

int Params::indexOf(const QString& name) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        // Lines without "=" are passed over first, because nameOf() gives them an empty name that
        // would match a search for "".
        if (m_lines[i].indexOf(QLatin1Char('=')) >= 0 &&
            nameOf(m_lines[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Params::value(const QString& name) const
{
    const int index = indexOf(name);
    // The extra 1 skips the "=": for "Path=a=b" the name has 4 characters and the value starts at
    // 5, giving "a=b".
    return index < 0 ? QString() : m_lines[index].mid(nameOf(m_lines[index]).size() + 1);
}

bool Params::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

// With duplicate names only the first line changes. After "A=1" and "A=2", setting A to an empty
// value removes the first, and value("A") then gives "2".
void Params::setValue(const QString& name, const QString& value)
{
    const int index = indexOf(name);
    if (value.isEmpty()) {
        if (index >= 0)
            m_lines.removeAt(index);
        return;
    }
    const QString line = name + QLatin1Char('=') + value;
    if (index >= 0)
        m_lines[index] = line;
    else
        m_lines.append(line);
}

void Params::remove(const QString& name)
{
    const int index = indexOf(name);
    if (index >= 0)
        m_lines.removeAt(index);
}

// Has one entry per line, so positions match those in lines().
QStringList Params::names() const
{
    QStringList result;
    result.reserve(m_lines.size());
    for (const QString& line : m_lines)
        result.append(nameOf(line));
    return result;
}

} // namespace talus::db
