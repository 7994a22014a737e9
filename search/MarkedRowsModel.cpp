/*
 * Adds a check box in column 0 and flag-dependent text colours to QueryModel. No mark is kept
 * here: data reads it from the query column bound to column 0 and setData writes it back there.
 * While column 0 is unbound it shows no box and refuses marks.
 */
#include "search/MarkedRowsModel_p.h"

#include "platform/db/Query.h"
#include "search/ParametrosPesquisa.h"

namespace talus::search {

void MarkedRowsModel::setActiveFilterShown(bool shown)
{
    if (m_activeFilterShown == shown)
        return;
    m_activeFilterShown = shown;
    // Only colours depend on this setting, so only that role is announced; without rows there is
    // no valid last index.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole});
}

Qt::ItemFlags MarkedRowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QueryModel::flags(index);
    if (index.isValid() && index.column() == 0 && queryColumn(0) >= 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant MarkedRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole && queryColumn(0) >= 0)
            return isMarked(cellValue(index.row(), 0)) ? Qt::Checked : Qt::Unchecked;
        // Keeps the stored mark from being printed beside its check box.
        if (role == Qt::DisplayRole)
            return {};
    }
    if (role == Qt::ForegroundRole) {
        const QVariant flag = cellValue(index.row(), kActiveGridColumn);
        return cellColours(false, m_activeFilterShown, keyText(flag)).text;
    }
    return QueryModel::data(index, role);
}

bool MarkedRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int selColumn = queryColumn(0);
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || selColumn < 0)
        return false;
    // Checked is stored as 1, any other state as 0, partially checked included.
    const qint64 mark = value.toInt() == Qt::Checked ? 1 : 0;
    query()->setValueAt(index.row(), selColumn, QVariant::fromValue(mark));
    return true;
}

QVariant MarkedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // The blank title keeps the bound column's name from appearing above the boxes.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return QString();
    return QueryModel::headerData(section, orientation, role);
}

} // namespace talus::search
