/*
 * Serves the reconciliation to Qt views as a flat, read-only table. setDays stores the days and
 * derives the total line from them, and the total is addressed as the row just past the last day.
 * A cell's amount goes from data through amount and line to ReconciliationColumns, which picks and
 * rounds the figure. Highlighting instead tests the line's own unrounded rest.
 */
#include "reports/cash_flow_realized/reconciliation/ReconciliationModel.h"

#include "reports/cash_flow_realized/reconciliation/ReconciliationColumns.h"

#include "platform/report/NumberFormat.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>

#include <cmath>

namespace talus::reports {

namespace {
QString text(const char* source)
{
    return QCoreApplication::translate("TF_Conciliacao", source);
}
} // namespace

ReconciliationModel::ReconciliationModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReconciliationModel::setDays(QList<ReconciliationDay> days)
{
    beginResetModel();
    m_days = std::move(days);
    // Computed from m_days because days has just been moved from, and inside the reset so that
    // views never see new days with an old total.
    m_total = CashFlowReconciliation::total(m_days);
    endResetModel();
}

// Column 4 is the first cause here, one further than in ReconciliationColumns, because the date
// takes column 0.
std::optional<ReconciliationCause> ReconciliationModel::causeOf(int column)
{
    if (column < FirstCause || column >= NaoExplicado)
        return std::nullopt;
    return ReconciliationCauses::all()[size_t(column - FirstCause)];
}

QDate ReconciliationModel::dayOf(int row) const
{
    // The invalid date given for the total line is also what CashFlowReconciliation::items takes
    // as the whole period.
    return row >= 0 && row < m_days.size() ? m_days[row].data : QDate();
}

// Does not check the row: callers pass 0 up to the number of days, the last being the total.
const ReconciliationDay& ReconciliationModel::line(int row) const
{
    return isTotal(row) ? m_total : m_days[row];
}

double ReconciliationModel::amount(int row, int column) const
{
    if (row < 0 || row > m_days.size() || column == Data)
        return 0;
    // Drops the date column from the count: SaldoFinal, column 1 here, is figure 0 there.
    const int figure = column - SaldoFinal;
    if (isTotal(row) && ReconciliationColumns::isBalance(figure))
        return 0;
    return ReconciliationColumns::value(line(row), figure);
}

int ReconciliationModel::rowCount(const QModelIndex& parent) const
{
    // Without days there is no total line either; three days give four rows. A valid parent has no
    // children, as a table requires.
    return parent.isValid() || m_days.isEmpty() ? 0 : int(m_days.size()) + 1;
}

int ReconciliationModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReconciliationModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const bool standsOut = line(row).hasUnexplained();
    switch (role) {
    case Qt::DisplayRole:
        if (column == Data)
            return isTotal(row) ? text("Total") : m_days[row].data.toString(QStringLiteral("dd/MM/yyyy"));
        return report::formatNumber(amount(row, column), u"#,0.00;(#,0.00)", QLocale(), true);
    case Qt::TextAlignmentRole:
        return column == Data ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                              : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (isTotal(row) || standsOut || column == NaoExplicado) {
            QFont font;
            font.setBold(isTotal(row) || standsOut);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        // Tested before the total's grey, so a total line with an unexplained rest takes the
        // warning colour.
        if (standsOut)
            return QBrush(QColor(255, 214, 204));
        if (isTotal(row))
            return QBrush(QColor(235, 235, 235));
        return {};
    case Qt::ForegroundRole:
        if (standsOut && column == NaoExplicado)
            return QBrush(QColor(170, 0, 0));
        return {};
    case Qt::ToolTipRole:
        // Compares whole cents, so only a cause cell with an amount offers its rows.
        if (causeOf(column) && std::llround(amount(row, column) * 100) != 0)
            return text("Clique duas vezes para ver as linhas desta causa");
        return {};
    default:
        return {};
    }
}

QString ReconciliationModel::heading(int column)
{
    return column == Data ? ReconciliationColumns::dateHeading()
                          : ReconciliationColumns::heading(column - SaldoFinal);
}

QVariant ReconciliationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return heading(section);
    if (role == Qt::ToolTipRole)
        return heading(section);
    return {};
}

} // namespace talus::reports
