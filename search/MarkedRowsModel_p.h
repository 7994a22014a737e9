#pragma once

#include "framework/QueryModel.h"

namespace talus::search {

// The multi-selection grid's rows: column 0 is the SEL check box, edited in memory only;
// with the active filter shown, inactive rows are drawn in red.
class MarkedRowsModel : public framework::QueryModel
{
    Q_OBJECT
public:
    using framework::QueryModel::QueryModel;

    void setActiveFilterShown(bool shown);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    bool m_activeFilterShown = false;
};

} // namespace talus::search
