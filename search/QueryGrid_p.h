#pragma once

class QTableView;

namespace talus::framework {
class QueryModel;
}

namespace talus::search {

// Keeps the grid's current row and the query's current row together, as a data-aware grid
// does: moving in the grid moves the query and the other way round.
void bindCurrentRow(QTableView* grid, framework::QueryModel* model);

// A look-up grid shows one text line per row; a text too long for its column ends in "…".
void oneLinePerRow(QTableView* grid);

} // namespace talus::search
