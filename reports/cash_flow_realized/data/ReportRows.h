#pragma once

#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <QString>

#include <array>
#include <optional>

namespace talus::db {
class Query;
}

namespace talus::reports {

// One line of the report's rows (or of the bank block's), as fields.
struct ReportRow
{
    int quinzena = 0;
    QString descricaoTipo; // the kind
    QString origem;
    qint64 codigoGrupo = 0;
    QString descricaoGrupo;
    qint64 codigoEmpenho = 0;
    QString descricao;
    std::array<std::optional<double>, CashFlowCalendar::Days> dias; // day columns 1 to 15
    double total = 0;
};

// The rows of a query with the report's columns (the report's rows, Q_Saldo's) read as fields:
// the column names are looked up here, once, and nowhere else. A column the query lacks reads
// as empty.
class ReportRows
{
public:
    explicit ReportRows(const db::Query& query);

    int count() const;
    ReportRow at(int row) const;
    int quinzenaAt(int row) const;
    // Day column day (1 to 15) of a row; nothing when it is null.
    std::optional<double> dayAt(int row, int day) const;

private:
    const db::Query& m_query;
    int m_quinzena;
    int m_descricaoTipo;
    int m_origem;
    int m_codigoGrupo;
    int m_descricaoGrupo;
    int m_codigoEmpenho;
    int m_descricao;
    int m_total;
    std::array<int, CashFlowCalendar::Days> m_dias{};
};

} // namespace talus::reports
