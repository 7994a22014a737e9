#pragma once

#include "reports/cash_flow_realized/data/CashFlowTable.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace talus::reports {

// The report as printed, laid out for a spreadsheet: one column per day of the period and the
// report's lines in their printed order, a line that prints in several fortnights once. Kinds,
// origins and groups head their lines (outline levels 0 to 2, items 3) and end with their
// totals, as the report's group footers print them; then "Saldo Movimento", the bank block
// ("Banco", one line per account, their total) and "Saldo Final". Figures are what the report prints: rounded to the
// cent, blank where it prints none (no amount, or zero).
class CashFlowSheet
{
public:
    struct Line
    {
        enum class Kind
        {
            Heading, // a kind, an origin, a group, "Banco": a caption only
            Item,
            GroupTotal,
            Movement,
            Account,
            FinalBalance
        };
        Kind kind = Kind::Item;
        int level = 0;
        QString caption;
        std::vector<std::optional<double>> days; // one per day of the period
    };

    // The table must hold every fortnight of the period.
    static CashFlowSheet of(const CashFlowTable& table, const QDate& first, const QDate& last);

    const QList<QDate>& days() const { return m_days; }
    const QList<Line>& lines() const { return m_lines; }

private:
    QList<QDate> m_days;
    QList<Line> m_lines;
};

} // namespace talus::reports
