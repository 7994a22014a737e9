#pragma once

#include <QString>
#include <QStringList>

namespace talus::search {

// Comment lines that mark where a search puts its WHERE line and a title click its ORDER BY.
QString whereMarker();
QString orderByMarker();

// A column name as a quoted identifier, inner double quotes doubled.
QString quoteIdentifier(const QString& name);
// Text as a string literal, inner single quotes doubled.
QString stringLiteral(const QString& text);

// The predicate for one operator and value: "LIKE '...'" for the three word operators (a
// backslash in the value doubled, "%" and "_" kept as wildcards), otherwise the operator and a
// literal; always ends with a blank. The value is trimmed.
QString Predicado(const QString& operador, const QString& valor);

enum class CaseMode
{
    Upper,
    Lower,
    Exact
};

// "WHERE <column expression> <predicate>" for a column of the wrapped result.
QString whereLine(const QString& column, const QString& operador, const QString& word,
                  CaseMode mode);
// "ORDER BY <quoted column>".
QString orderByLine(const QString& column);

// Lines of the wrapper around a caller's SELECT (the single-selection dialogs); an order
// column adds the ORDER BY line.
QStringList wrapStatement(const QString& sql, const QString& orderField = {});
// Lines of the wrapper of the multi-selection dialog.
QStringList reportStatement(const QString& sql);

// Index of the last line that is the marker; -1 when there is none.
int lastMarkerLine(const QStringList& lines, const QString& marker);

// Replaces what lies between the two markers by the WHERE line.
void replaceWhere(QStringList& lines, const QString& where);
// Replaces everything from the ORDER BY marker on by an ascending order on the column.
void replaceOrder(QStringList& lines, const QString& column);

} // namespace talus::search
