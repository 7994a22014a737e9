/*
 * Rewrites ":name" parameters to positional "?" in a single pass over the statement, noting the
 * name behind each one. Scanner looks at the character under m_pos, and each branch either copies
 * a whole stretch, drops a comment or takes a parameter, then leaves m_pos behind what it handled.
 * The result pairs the n-th "?" with the n-th occurrence, which is what binding relies on. A
 * separate check imitates Qt's simpler placeholder scan, to find text that Qt would read
 * differently.
 */
#include "platform/db/NamedParameters.h"

#include "platform/db/DatabaseError.h"

namespace talus::db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Used to look at the character before a quote or "$", where "$" may itself belong to an
// identifier such as "a$b".
bool isIdentifierChar(QChar c)
{
    return isNameChar(c) || c == QLatin1Char('$');
}

class Scanner
{
public:
    explicit Scanner(const QString& sql) : m_sql(sql), m_size(sql.size()) {}

    // Good for one call per Scanner, since the result is moved out. Every branch must advance
    // m_pos, or the loop would not end; a "$" that opens no quote leaves it alone and falls
    // through to the plain copy at the bottom.
    ParsedStatement run()
    {
        while (m_pos < m_size) {
            const QChar c = m_sql[m_pos];
            if (c == QLatin1Char('\'')) {
                copyQuoted(QLatin1Char('\''), isEscapeString());
            } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
                copyQuoted(c, false);
            } else if (c == QLatin1Char('-') && peek(1) == QLatin1Char('-')) {
                skipLineComment();
            } else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('*')) {
                skipBlockComment();
            } else if (c == QLatin1Char('$') && copyDollarQuoted()) {
                // copied
            } else if (c == QLatin1Char(':')) {
                takeColon();
            } else if (c == QLatin1Char('?')) {
                // Question marks inside quotes and comments were consumed by the branches above,
                // so only a bare one gets here.
                throw DatabaseError(QStringLiteral(
                    "Positional parameter '?' in a statement; use named parameters"));
            } else {
                m_result.positionalSql += c;
                ++m_pos;
            }
        }
        return std::move(m_result);
    }

private:
    // Past the end this gives a null character, which equals none of those tested for, so callers
    // need no bounds check.
    QChar peek(qsizetype offset) const
    {
        return m_pos + offset < m_size ? m_sql[m_pos + offset] : QChar();
    }

    void copyRange(qsizetype end)
    {
        m_result.positionalSql += QStringView(m_sql).mid(m_pos, end - m_pos);
        m_pos = end;
    }

    // PostgreSQL's E'...' strings take backslash escapes.
    bool isEscapeString() const
    {
        if (m_pos < 1)
            return false;
        const QChar before = m_sql[m_pos - 1];
        if (before != QLatin1Char('E') && before != QLatin1Char('e'))
            return false;
        // The "E" must stand alone to be a prefix. In "date'2024-01-01'" the "e" follows a "t" and
        // so ends an identifier, and the literal is a plain one.
        return m_pos < 2 || !isIdentifierChar(m_sql[m_pos - 2]);
    }

    // A quote doubled inside stands for itself; an unterminated one runs to the end.
    void copyQuoted(QChar quote, bool backslashEscapes)
    {
        qsizetype i = m_pos + 1;
        while (i < m_size) {
            if (backslashEscapes && m_sql[i] == QLatin1Char('\\')) {
                i += 2;
            } else if (m_sql[i] == quote) {
                if (i + 1 < m_size && m_sql[i + 1] == quote) {
                    i += 2;
                } else {
                    ++i;
                    break;
                }
            } else {
                ++i;
            }
        }
        // A backslash as the very last character moves i one past the end, hence the limit.
        copyRange(qMin(i, m_size));
    }

    // Comments are dropped: Qt's own placeholder scan would take a ":name" in them for a
    // parameter. The line break that ends a line comment stays.
    void skipLineComment()
    {
        const qsizetype end = m_sql.indexOf(QLatin1Char('\n'), m_pos);
        m_pos = end < 0 ? m_size : end;
    }

    void skipBlockComment()
    {
        const qsizetype end = m_sql.indexOf(QLatin1String("*/"), m_pos + 2);
        m_pos = end < 0 ? m_size : end + 2;
        m_result.positionalSql += QLatin1Char(' ');
    }

    // $$...$$ or $tag$...$tag$; "$1" and "a$b" are not quotes.
    bool copyDollarQuoted()
    {
        if (m_pos > 0 && isIdentifierChar(m_sql[m_pos - 1]))
            return false;
        qsizetype i = m_pos + 1;
        if (i < m_size && m_sql[i].isDigit())
            return false;
        while (i < m_size && isNameChar(m_sql[i]))
            ++i;
        if (i >= m_size || m_sql[i] != QLatin1Char('$'))
            return false;
        // The tag includes both dollar signs: for "$fn$" i stands on the second one, three further
        // on, and four characters are taken; for "$$" it is two. The same text must close the
        // quote, otherwise the rest of the statement is copied.
        const QString tag = m_sql.mid(m_pos, i - m_pos + 1);
        const qsizetype close = m_sql.indexOf(tag, i + 1);
        copyRange(close < 0 ? m_size : close + tag.size());
        return true;
    }

    void takeColon()
    {
        // Both colons of a cast are copied together; otherwise the second one in "x::text" would
        // start a parameter named "text".
        if (peek(1) == QLatin1Char(':')) {
            copyRange(m_pos + 2);
            return;
        }
        qsizetype end = m_pos + 1;
        while (end < m_size && isNameChar(m_sql[end]))
            ++end;
        // A colon with no name behind it, as in ":=", is ordinary text.
        if (end == m_pos + 1) {
            copyRange(m_pos + 1);
            return;
        }
        m_result.occurrences.append(m_sql.mid(m_pos + 1, end - m_pos - 1));
        m_result.positionalSql += QLatin1Char('?');
        m_pos = end;
    }

    // Held by reference, so the statement text must outlive the scanner.
    const QString& m_sql;
    const qsizetype m_size;
    qsizetype m_pos = 0;
    ParsedStatement m_result;
};

} // namespace

bool hasDriverPlaceholderText(const QString& sql, Dialect dialect)
{
    // Mirrors the scan of QSqlResult: quotes ' " ` (and [ ] outside PostgreSQL) hide text,
    // nothing else does.
    const auto isAsciiNameChar = [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    };
    // The quote character being waited for; null while outside quotes. A doubled quote closes and
    // reopens at once, which comes to the same.
    QChar closing;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            closing = c;
        } else if (c == QLatin1Char('[') && dialect != Dialect::PostgreSQL) {
            // In PostgreSQL brackets index arrays and hide nothing, so a name inside them counts
            // there.
            closing = QLatin1Char(']');
        } else if (c == QLatin1Char(':') && (i == 0 || sql[i - 1] != QLatin1Char(':')) &&
                   i + 1 < sql.size() && isAsciiNameChar(sql[i + 1])) {
            return true;
        }
    }
    return false;
}

QStringList ParsedStatement::names() const
{
    QStringList result;
    for (const QString& name : occurrences) {
        if (!result.contains(name, Qt::CaseInsensitive))
            result.append(name);
    }
    return result;
}

// The temporary Scanner lives until run() has returned, and sql outlives it as the caller's
// argument.
ParsedStatement parseNamedParameters(const QString& sql)
{
    return Scanner(sql).run();
}

} // namespace talus::db
