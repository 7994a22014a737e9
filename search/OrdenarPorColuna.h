#pragma once

#include <QString>

class QAbstractItemView;

namespace talus::search {

// The statement text re-sorted on a column: the text is cut at its first "where" and
// "order by", and an order on the quoted column appended, alternating ascending and
// descending on repeated clicks. `text` is the SQL as read, every line followed by "\n".
QString reorderedStatement(const QString& text, const QString& fieldName);

// Re-sorts the query behind a grid on the clicked column, keeping the query's parameters.
// When the new statement fails, says "Erro no filtro!", restores the previous statement and
// ends silently. A grid that does not show a query is left alone.
void OrdenarPorColuna(QAbstractItemView* grid, int column);

} // namespace talus::search
