#pragma once

#include "reports/cash_flow_realized/drilldown/MovementRows.h"

#include <QAbstractTableModel>

namespace talus::reports {

// The movement list as a table: headings in the session's language, dates as dd/mm/yyyy,
// amounts as the report prints them (the index factor with its decimals), right-aligned; a
// text's whole is its tip, for when the column shows it shortened.
class MovementListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MovementListModel(QObject* parent = nullptr);

    const MovementRows& rows() const { return m_rows; }
    void setColumns(const QList<db::Column>& columns);
    void appendRows(const std::vector<QVariantList>& rows);

    // The heading of a statement's column, translated; the column's name when unknown.
    static QString heading(const QString& field);
    // A cell as the list shows it.
    QString displayText(int row, int column) const;
    bool isAmount(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    MovementRows m_rows;
};

} // namespace talus::reports
