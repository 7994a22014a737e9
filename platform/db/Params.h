#pragma once

#include <QString>
#include <QStringList>

namespace talus::db {

// An ordered list of "name=value" lines, as a database's parameter list. Names are compared
// ignoring letter case; the value is everything after the first "=".
class Params
{
public:
    Params() = default;
    explicit Params(const QString& text) { setText(text); }

    // Replaces the list by the lines of text (CRLF, LF or CR breaks; empty lines dropped).
    void setText(const QString& text);
    // Every line followed by CRLF; empty when the list is empty.
    QString text() const;

    // The value of the first line with that name; empty when absent.
    QString value(const QString& name) const;
    bool contains(const QString& name) const;
    // Replaces the first line with that name or appends one; an empty value removes the line.
    void setValue(const QString& name, const QString& value);
    void remove(const QString& name);

    void clear() { m_lines.clear(); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    int count() const { return int(m_lines.size()); }
    // The name of every line in order (empty for a line without "=").
    QStringList names() const;
    const QStringList& lines() const { return m_lines; }

    bool operator==(const Params& other) const = default;

private:
    int indexOf(const QString& name) const;

    QStringList m_lines;
};

} // namespace talus::db
