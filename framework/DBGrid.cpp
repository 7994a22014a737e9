/*
 * Shows a query as a table and keeps the current cell and the query's current record on the same
 * row. A move in the grid goes through rowChanged to the query; a move or reopening of the query
 * comes back through followQuery. The flag m_syncing and the row comparisons stop the two from
 * answering each other endlessly. m_column remembers the column across a reset of the model.
 */
#include "framework/DBGrid.h"

#include "framework/QueryModel.h"
#include "platform/app/Guard.h"
#include "platform/db/Query.h"

#include <QHeaderView>

namespace talus::framework {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), m_model(new QueryModel(this))
{
    // Must precede the connection to selectionModel() below, since setting a model gives the view
    // a new selection model.
    setModel(m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DBGrid::titleClick);
    connect(
        selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { app::guarded(this, [&] { rowChanged(current); }); });
    // After the query opens again, show its current record in the column selected before.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::followQuery);
}

DBGrid::~DBGrid() = default;

void DBGrid::setQuery(db::Query* query)
{
    // Done before the model changes over, while it still knows the old query; otherwise the old
    // query's moves would keep steering this grid.
    if (db::Query* previous = m_model->query())
        disconnect(previous, &db::Query::scrolled, this, nullptr);
    m_model->setQuery(query);
    if (query)
        connect(query, &db::Query::scrolled, this, &DBGrid::followQuery);
}

db::Query* DBGrid::query() const
{
    return m_model->query();
}

int DBGrid::selectedIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

void DBGrid::setSelectedIndex(int column)
{
    if (column < 0 || column >= fieldCount())
        return;
    // Remembered even when there are no rows, so followQuery can use it once records arrive.
    m_column = column;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, column));
}

int DBGrid::fieldCount() const
{
    return m_model->columnCount();
}

QString DBGrid::columnFieldName(int column) const
{
    return m_model->fieldName(column);
}

void DBGrid::followQuery()
{
    db::Query* query = m_model->query();
    if (!query || !query->active() || query->isEmpty())
        return;
    // A reopened query may have fewer columns: with m_column 6 and 4 fields this gives 3. With no
    // fields it gives -1, which the next line raises to 0.
    const int column = std::min(m_column, fieldCount() - 1);
    // recNo() counts from 1 and model rows from 0, so record 5 is row 4.
    const QModelIndex target = m_model->index(query->recNo() - 1, std::max(column, 0));
    if (target == currentIndex())
        return;
    // setCurrentIndex calls rowChanged before it returns; the flag keeps that call from moving the
    // query in turn.
    m_syncing = true;
    setCurrentIndex(target);
    m_syncing = false;
}

void DBGrid::rowChanged(const QModelIndex& current)
{
    if (!current.isValid())
        return;
    // Stored before the tests below, so a move within the same row also updates the column.
    m_column = current.column();
    db::Query* query = m_model->query();
    if (m_syncing || !query || !query->active() || current.row() == query->recNo() - 1)
        return;
    // Takes the query's own bookmark and changes just the row, which here counts from 0 like the
    // model's.
    db::Bookmark bookmark = query->bookmark();
    bookmark.row = current.row();
    query->gotoBookmark(bookmark);
}

} // namespace talus::framework
