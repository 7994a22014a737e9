#include "host/ReportQueryRunner.h"

#include "platform/app/Error.h"
#include "platform/db/Query.h"
#include "platform/report/NumberFormat.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "session/U_Funcoes.h"

#include <QTextStream>

namespace talus::host {

namespace {
const QString kAlias = QStringLiteral("Data_Base");

// factor: a number that is no amount (an index), printed with all its decimals.
QString csvField(const QVariant& value, bool factor)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (factor)
            return QString::number(value.toDouble(), 'g', 15);
        // Cents as the report prints them: balances arrive with the index's decimals.
        return QString::number(report::roundHalfAway(value.toDouble(), 2), 'f', 2);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        break;
    }
    QString text = value.toString();
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}
} // namespace

void ReportQueryRunner::writeCsv(db::Query& query, QTextStream& out)
{
    out << query.fieldNames().join(QLatin1Char(',')) << '\n';
    const int columns = query.fieldCount();
    const int factor = query.fieldIndex(QStringLiteral("fator"));
    for (int row = 0; row < query.recordCount(); ++row) {
        QStringList fields;
        fields.reserve(columns);
        for (int column = 0; column < columns; ++column)
            fields.append(csvField(query.valueAt(row, column), column == factor));
        out << fields.join(QLatin1Char(',')) << '\n';
    }
}

// As the form's run: key 1 is emptied, then every listed company is checked and recorded.
void ReportQueryRunner::recordCompanies()
{
    session::ApagaClausulaIn(1);
    db::Query qryEmpresa(kAlias);
    for (const QString& line : m_options.companies) {
        reports::CashFlowQueries::openEmpresa(qryEmpresa, line);
        if (qryEmpresa.isEmpty())
            throw app::Error(QStringLiteral("Empresa (") + line +
                             QStringLiteral(") não cadastrada!"));
        session::InsereClausulaIn(
            1,
            QVariant(qint32(qryEmpresa.fieldByName(QStringLiteral("codigo_empresa")).asInteger())));
    }
}

void ReportQueryRunner::run(QTextStream& out)
{
    using reports::CashFlowQueries;
    recordCompanies();
    if (m_options.detalhe && m_options.banco) {
        db::Query Q_DetalheConta(kAlias);
        CashFlowQueries::openDetalheConta(Q_DetalheConta, m_options.parameters, *m_options.banco,
                                          {}, m_options.detalhe->quinzena, m_options.detalhe->dia);
        writeCsv(Q_DetalheConta, out);
        return;
    }
    if (m_options.detalhe) {
        db::Query Q_Detalhe(kAlias);
        CashFlowQueries::openDetalhe(Q_Detalhe, m_options.parameters, *m_options.detalhe);
        writeCsv(Q_Detalhe, out);
        return;
    }
    const QString& only = m_options.only;
    bool first = true;
    const auto section = [&](const QString& name, const auto& open) {
        if (!only.isEmpty() && only != name)
            return;
        db::Query query(kAlias);
        open(query);
        if (!first)
            out << '\n';
        first = false;
        writeCsv(query, out);
    };
    section(CashFlowQueries::Relatorio,
            [&](db::Query& query) { CashFlowQueries::openRelatorio(query, m_options.parameters); });
    if (!m_options.quinzena)
        return;
    const int quinzena = *m_options.quinzena;
    section(CashFlowQueries::Saldo, [&](db::Query& query) {
        CashFlowQueries::openSaldo(query, m_options.parameters, quinzena);
    });
    section(CashFlowQueries::SaldoFinal, [&](db::Query& query) {
        CashFlowQueries::openSaldoFinal(query, m_options.parameters, quinzena);
    });
}

} // namespace talus::host
