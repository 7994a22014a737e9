#pragma once

#include <QTableView>

namespace talus::db {
class Query;
}

namespace talus::framework {

class QueryModel;

// A read-only data grid over a query: one column per field, titled with the field name. The
// current row follows the query's current record both ways; title clicks are reported.
class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    // The dataset shown (null for none).
    void setQuery(db::Query* query);
    db::Query* query() const;

    // Index of the selected column; -1 when there is none.
    int selectedIndex() const;
    void setSelectedIndex(int column);
    // Count of the columns shown.
    int fieldCount() const;
    // The field a column shows.
    QString columnFieldName(int column) const;

signals:
    // OnTitleClick: a column title was clicked.
    void titleClick(int column);

private:
    void followQuery();
    void rowChanged(const QModelIndex& current);

    QueryModel* m_model;
    int m_column = 0;
    bool m_syncing = false;
};

} // namespace talus::framework
