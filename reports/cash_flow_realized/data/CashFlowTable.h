#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "reports/cash_flow_realized/data/ReportRows.h"

#include <QDate>
#include <QList>

#include <map>
#include <span>

namespace talus::reports {

// The report's rows as the run reads them, fortnight by fortnight, with each read fortnight's
// bank block and final balance line. A fortnight without rows is not kept: the report prints
// nothing of it.
class CashFlowTable
{
public:
    struct Fortnight
    {
        int firstRow = 0;
        int rowCount = 0;
        bool balancesRead = false;
        QList<BalanceRow> accounts;
        FinalBalanceRow finalBalance;
    };

    // Empties the table for a period; open until close().
    void open(db::Dialect dialect, const QDate& dataInicial, const QDate& dataFinal);
    void close();
    bool isOpen() const { return m_open; }
    bool isEmpty() const { return m_rows.empty(); }

    // Adds fortnight quinzena's rows (none: nothing is kept) and, when read, its accounts.
    void appendRows(int quinzena, QList<ReportRow> rows);
    void setBalances(int quinzena, QList<BalanceRow> accounts);

    int count() const { return int(m_rows.size()); }
    const ReportRow& at(int row) const { return m_rows[size_t(row)]; }
    std::span<const ReportRow> rowsOf(int quinzena) const;
    // The fortnights that have rows, in order.
    QList<int> fortnights() const;
    const Fortnight* fortnight(int quinzena) const;

    // The rows as Q_Relatorio returns them: its columns, in its order and with its types (the
    // period's dates as the dialect's statement gives them back).
    static QList<db::Column> columns(db::Dialect dialect);
    QVariantList values(int row) const;
    QVariant value(int row, int column) const;
    // p_data_inicial and p_data_final.
    static bool isPeriodColumn(int column);
    // A query over the rows, for what reads a query's columns (the rows' spreadsheet).
    void toQuery(db::Query& target) const;

private:
    QVariant dateValue(const QDate& date) const;

    bool m_open = false;
    db::Dialect m_dialect = db::Dialect::SQLite;
    QDate m_dataInicial;
    QDate m_dataFinal;
    std::vector<ReportRow> m_rows;
    std::map<int, Fortnight> m_fortnights;
};

} // namespace talus::reports
