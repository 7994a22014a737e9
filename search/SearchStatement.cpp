/*
 * Builds the search dialogs' SQL as a list of lines: the caller's SELECT becomes a derived table,
 * followed by a WHERE marker and an ORDER BY marker. whereLine() and orderByLine() make the text
 * that goes after those markers, and replaceWhere() and replaceOrder() find the markers again to
 * swap their part. This needs each marker to stay a list entry of its own, with the WHERE marker
 * ahead of the ORDER BY marker.
 */
#include "search/SearchStatement.h"

#include <stdexcept>

namespace talus::search {

QString whereMarker()
{
    return QStringLiteral("/* Clausula WHERE */");
}

QString orderByMarker()
{
    return QStringLiteral("/* Clausula ORDER BY */");
}

QString quoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString stringLiteral(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString Predicado(const QString& operador, const QString& valor)
{
    QString value = valor.trimmed();
    const QString percent = QStringLiteral("%");
    // Both engines take the backslash as LIKE's escape character: doubled, it is searched as
    // typed. "%" and "_" stay wildcards.
    if (operador == u"Contendo" || operador == u"Iniciado" || operador == u"Finalizado")
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    // The wildcards are added after the backslashes are doubled and before quoting, so the whole
    // pattern is one literal: Contendo with O'Neil gives LIKE '%O''Neil%'. An empty value gives
    // '%%', which matches every non-null text.
    if (operador == u"Contendo")
        return QStringLiteral("LIKE ") + stringLiteral(percent + value + percent) + u' ';
    if (operador == u"Iniciado")
        return QStringLiteral("LIKE ") + stringLiteral(value + percent) + u' ';
    if (operador == u"Finalizado")
        return QStringLiteral("LIKE ") + stringLiteral(percent + value) + u' ';
    return operador + u' ' + stringLiteral(value) + u' ';
}

QString whereLine(const QString& column, const QString& operador, const QString& word,
                  CaseMode mode)
{
    const QString quoted = quoteIdentifier(column);
    QString expression;
    QString value;
    // Column and word are folded the same way, or a word in another case would not match: Upper
    // with column Nome, Iniciado and ab gives WHERE Upper("Nome") LIKE 'AB%'.
    switch (mode) {
    case CaseMode::Upper:
        expression = QStringLiteral("Upper(") + quoted + u')';
        value = word.toUpper();
        break;
    case CaseMode::Lower:
        expression = QStringLiteral("Lower(") + quoted + u')';
        value = word.toLower();
        break;
    case CaseMode::Exact:
        expression = quoted;
        value = word;
        break;
    }
    return QStringLiteral("WHERE ") + expression + u' ' + Predicado(operador, value);
}

QString orderByLine(const QString& column)
{
    return QStringLiteral("ORDER BY ") + quoteIdentifier(column);
}

QStringList wrapStatement(const QString& sql, const QString& orderField)
{
    // The derived table carries a name: standard SQL and PostgreSQL before 16 require one.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") T"), whereMarker(),
                      orderByMarker()};
    if (!orderField.trimmed().isEmpty())
        lines.append(orderByLine(orderField.trimmed()));
    return lines;
}

QStringList reportStatement(const QString& sql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), whereMarker(),
            orderByMarker()};
}

int lastMarkerLine(const QStringList& lines, const QString& marker)
{
    // Only a line that is the marker counts, so a searched word holding the marker's text
    // inside its literal is never taken for one.
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        if (lines.at(i).trimmed() == marker)
            return i;
    }
    return -1;
}

void replaceWhere(QStringList& lines, const QString& where)
{
    const int whereIndex = lastMarkerLine(lines, whereMarker());
    const int orderIndex = lastMarkerLine(lines, orderByMarker());
    // Checked before any edit, so the list is unchanged when this throws.
    if (whereIndex < 0)
        throw std::logic_error("search statement without its WHERE marker");
    // Taking out the old marker and condition first lets a repeated search replace the previous
    // one: with markers at 3 and 5, entries 3 and 4 go, then the marker and the new line are put
    // at 3 and 4, and ORDER BY is at 5 again.
    if (orderIndex > whereIndex)
        lines.remove(whereIndex, orderIndex - whereIndex);
    lines.insert(whereIndex, whereMarker());
    lines.insert(whereIndex + 1, where);
}

void replaceOrder(QStringList& lines, const QString& column)
{
    const int orderIndex = lastMarkerLine(lines, orderByMarker());
    // Cutting from the marker to the end drops the former order as well; without a marker, both
    // lines are simply appended.
    if (orderIndex >= 0)
        lines.remove(orderIndex, lines.size() - orderIndex);
    lines.append(orderByMarker());
    lines.append(orderByLine(column));
}

} // namespace talus::search
