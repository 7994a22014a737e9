#include "reports/cash_flow_realized/CashFlowQueries.h"

#include "platform/db/Query.h"

#include <QtGlobal>

// Resources of a static library need an explicit initialisation, outside any namespace.
static void initCashFlowResources()
{
    Q_INIT_RESOURCE(cash_flow_realized_sql);
}

namespace talus::reports {

void CashFlowQueries::load(db::Query& query, const QString& name)
{
    static const bool initialised = (initCashFlowResources(), true);
    Q_UNUSED(initialised);
    query.loadStatement(QStringLiteral(":/cash_flow_realized/sql"), name);
}

void CashFlowQueries::openEmpresaLocal(db::Query& Q_EmpresaLocal)
{
    Q_EmpresaLocal.close();
    load(Q_EmpresaLocal, EmpresaLocal);
    Q_EmpresaLocal.open();
}

void CashFlowQueries::openEmpresa(db::Query& qryEmpresa, const QString& codigoEmpresa)
{
    qryEmpresa.close();
    load(qryEmpresa, Empresa);
    qryEmpresa.paramByName(QStringLiteral("codigo_empresa")).setAsString(codigoEmpresa);
    qryEmpresa.open();
}

void CashFlowQueries::openRelatorio(db::Query& Q_Relatorio, const CashFlowParameters& parameters)
{
    Q_Relatorio.close();
    load(Q_Relatorio, Relatorio);
    Q_Relatorio.paramByName(QStringLiteral("empresa_local")).setAsInteger(parameters.empresaLocal);
    Q_Relatorio.paramByName(QStringLiteral("codigo_empresa"))
        .setAsInteger(parameters.codigoEmpresa);
    Q_Relatorio.paramByName(QStringLiteral("especie")).setAsString(parameters.especie);
    Q_Relatorio.paramByName(QStringLiteral("data_inicial")).setAsDate(parameters.dataInicial);
    Q_Relatorio.paramByName(QStringLiteral("data_final")).setAsDate(parameters.dataFinal);
    Q_Relatorio.paramByName(QStringLiteral("data_base")).setAsDate(parameters.dataBase);
    Q_Relatorio.open();
}

void CashFlowQueries::openSaldo(db::Query& Q_Saldo, const CashFlowParameters& parameters,
                                int quinzena)
{
    Q_Saldo.close();
    load(Q_Saldo, Saldo);
    Q_Saldo.paramByName(QStringLiteral("data_inicial")).setAsDate(parameters.dataInicial);
    Q_Saldo.paramByName(QStringLiteral("data_final")).setAsDate(parameters.dataFinal);
    Q_Saldo.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(parameters.codigoEmpresa);
    Q_Saldo.paramByName(QStringLiteral("quinzena")).setAsInteger(quinzena);
    Q_Saldo.open();
}

void CashFlowQueries::openSaldoFinal(db::Query& Q_SaldoFinal, const CashFlowParameters& parameters,
                                     int quinzena)
{
    Q_SaldoFinal.close();
    load(Q_SaldoFinal, SaldoFinal);
    Q_SaldoFinal.paramByName(QStringLiteral("empresa_local")).setAsInteger(parameters.empresaLocal);
    Q_SaldoFinal.paramByName(QStringLiteral("especie")).setAsString(parameters.especie);
    Q_SaldoFinal.paramByName(QStringLiteral("data_base")).setAsDate(parameters.dataBase);
    Q_SaldoFinal.paramByName(QStringLiteral("data_inicial")).setAsDate(parameters.dataInicial);
    Q_SaldoFinal.paramByName(QStringLiteral("data_final")).setAsDate(parameters.dataFinal);
    Q_SaldoFinal.paramByName(QStringLiteral("codigo_empresa"))
        .setAsInteger(parameters.codigoEmpresa);
    Q_SaldoFinal.paramByName(QStringLiteral("quinzena")).setAsInteger(quinzena);
    Q_SaldoFinal.open();
}

int CashFlowQueries::fortnightCount(const CashFlowParameters& parameters)
{
    const qint64 days = parameters.dataInicial.daysTo(parameters.dataFinal);
    return days < 0 ? 1 : int(days / 15) + 1;
}

} // namespace talus::reports
