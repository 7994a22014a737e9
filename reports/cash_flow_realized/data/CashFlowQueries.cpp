/*
 * Loads the report's SQL statements from built-in resources, splices in their shared parts, binds
 * the parameters and runs them. The open functions follow one path: close the query, load the
 * text, set the parameters, open. The stream functions end by handing rows to a callback instead,
 * and the prepare functions stop before running, which lets two of the open ones build on them.
 * The caller owns the query, whose previous statement is replaced by the next load; between calls
 * this code keeps just the resource registration and the compiled include pattern.
 */
#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/StatementFile.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <QRegularExpression>

#include <QtGlobal>

// Resources of a static library need an explicit initialisation, outside any namespace.
static void initCashFlowResources()
{
    Q_INIT_RESOURCE(cash_flow_realized_sql);
}

namespace talus::reports {

void CashFlowQueries::load(db::Query& query, const QString& name)
{
    // A local static is initialised once, at the first load, even with several threads; the comma
    // expression runs the registration and leaves true. It must come before loadStatement, which
    // reads from the resource folder.
    static const bool initialised = (initCashFlowResources(), true);
    Q_UNUSED(initialised);
    const QString folder = QStringLiteral(":/cash_flow_realized/sql");
    query.loadStatement(folder, name);
    // The shared parts are fixed files of the same folder and dialect, spliced in whole; a
    // part may include others, so the scan goes on inside what it spliced.
    static const QRegularExpression include(QStringLiteral("^-- include: ([A-Za-z0-9_]+)$"));
    constexpr int maxParts = 64; // a part that includes itself would never end
    int parts = 0;
    QStringList& lines = query.sql();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The directive has to fill its line: with a leading space it does not match and stays in
        // the text as an SQL comment.
        const QRegularExpressionMatch match = include.match(lines.at(i));
        if (!match.hasMatch())
            continue;
        // Counts the parts spliced into the statement, nested or not, rather than the depth: 64
        // are accepted and the 65th throws before its file is read.
        if (++parts > maxParts)
            throw db::DatabaseError(
                QStringLiteral("Too many included parts in statement %1").arg(name));
        const QStringList part = db::readStatementFile(
            db::statementFilePath(folder, query.database().dialect(), match.captured(1)));
        // The directive gives way to the part's lines in their order. With A, include, B and a
        // part P, Q, removing index 1 and inserting at 1 and 2 gives A, P, Q, B.
        lines.removeAt(i);
        for (qsizetype k = 0; k < part.size(); ++k)
            lines.insert(i + k, part.at(k));
        // Undoes the loop's increment so the scan resumes on the first spliced line, which may
        // itself be a directive. After an empty part it resumes on the line that followed the
        // directive, which would otherwise be skipped.
        --i;
    }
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
    // Bound as text, just as typed, whereas the report statements take the company as an integer.
    qryEmpresa.paramByName(QStringLiteral("codigo_empresa")).setAsString(codigoEmpresa);
    qryEmpresa.open();
}

namespace {
// The six parameters shared by the whole report, the single fortnight and the cell listing. They
// are set without asking whether the statement names them, so a statement bound here has to keep
// all six.
void bindRelatorio(db::Query& Q_Relatorio, const CashFlowParameters& parameters)
{
    Q_Relatorio.paramByName(QStringLiteral("empresa_local")).setAsInteger(parameters.empresaLocal);
    Q_Relatorio.paramByName(QStringLiteral("codigo_empresa"))
        .setAsInteger(parameters.codigoEmpresa);
    Q_Relatorio.paramByName(QStringLiteral("especie")).setAsString(parameters.especie);
    Q_Relatorio.paramByName(QStringLiteral("data_inicial")).setAsDate(parameters.dataInicial);
    Q_Relatorio.paramByName(QStringLiteral("data_final")).setAsDate(parameters.dataFinal);
    Q_Relatorio.paramByName(QStringLiteral("data_base")).setAsDate(parameters.dataBase);
}
} // namespace

void CashFlowQueries::openRelatorio(db::Query& Q_Relatorio, const CashFlowParameters& parameters)
{
    Q_Relatorio.close();
    load(Q_Relatorio, Relatorio);
    bindRelatorio(Q_Relatorio, parameters);
    Q_Relatorio.open();
}

void CashFlowQueries::openRelatorioQuinzena(db::Query& query, const CashFlowParameters& parameters,
                                            int quinzena)
{
    query.close();
    load(query, RelatorioQuinzena);
    bindRelatorio(query, parameters);
    // Fortnights are counted from the period's first day, so this number has a meaning only beside
    // the period dates bound above.
    query.paramByName(QStringLiteral("quinzena")).setAsInteger(quinzena);
    query.open();
}

namespace {
// The filters and window of the report's movement statements, each where the statement
// names it: the dialects' versions read different ones.
void bindWindow(db::Query& query, const CashFlowParameters& parameters, const QDate& inicio,
                const QDate& fim)
{
    // Taken from the statement just loaded, so this must run after load().
    const QStringList names = query.paramNames();
    const auto named = [&names](const char* name) {
        return names.contains(QLatin1String(name), Qt::CaseInsensitive);
    };
    if (named("empresa_local"))
        query.paramByName(QStringLiteral("empresa_local")).setAsInteger(parameters.empresaLocal);
    if (named("codigo_empresa"))
        query.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(parameters.codigoEmpresa);
    if (named("especie"))
        query.paramByName(QStringLiteral("especie")).setAsString(parameters.especie);
    query.paramByName(QStringLiteral("inicio")).setAsDate(inicio);
    query.paramByName(QStringLiteral("fim")).setAsDate(fim);
}
} // namespace

void CashFlowQueries::streamMovimentos(db::Query& query, const CashFlowParameters& parameters,
                                       const QDate& inicio, const QDate& fim,
                                       const db::StreamRowHandler& onRow)
{
    query.close();
    load(query, MovimentosQuinzena);
    bindWindow(query, parameters, inicio, fim);
    query.stream(onRow);
}

void CashFlowQueries::streamLiquidacoes(db::Query& query, const CashFlowParameters& parameters,
                                        const QDate& inicio, const QDate& fim, qint64 menor,
                                        qint64 maior, bool estreita,
                                        const db::StreamRowHandler& onRow)
{
    // CashFlowMovements::read() passes the same query it used for the movements, whose statement
    // is replaced here; those must have been read by then, as menor and maior come from their
    // numbers.
    query.close();
    load(query, LiquidacoesQuinzena);
    bindWindow(query, parameters, inicio, fim);
    query.paramByName(QStringLiteral("menor")).setAsInteger(menor);
    query.paramByName(QStringLiteral("maior")).setAsInteger(maior);
    // The caller sets it when maior - menor is under twice the count of movements: 60 movements
    // numbered 1000 to 1100 give 100 < 120, so 1; numbered 500 to 1100 they give 600, so 0.
    query.paramByName(QStringLiteral("estreita")).setAsInteger(estreita ? 1 : 0);
    query.stream(onRow);
}

void CashFlowQueries::openCatalogo(db::Query& Q_Catalogo)
{
    Q_Catalogo.close();
    load(Q_Catalogo, Catalogo);
    Q_Catalogo.open();
}

void CashFlowQueries::openSaldo(db::Query& Q_Saldo, const CashFlowParameters& parameters,
                                int quinzena)
{
    Q_Saldo.close();
    load(Q_Saldo, Saldo);
    // The local company, species and base date are not bound here, unlike in openSaldoFinal(), so
    // those choices do not reach this statement.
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
    // Sets the same six values as bindRelatorio() plus the fortnight, so a change to the shared
    // parameters has to be made in both places.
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

void CashFlowQueries::openDetalhe(db::Query& Q_Detalhe, const CashFlowParameters& parameters,
                                  const CashFlowCell& cell)
{
    prepareDetalhe(Q_Detalhe, parameters, cell);
    Q_Detalhe.open();
}

void CashFlowQueries::prepareDetalhe(db::Query& Q_Detalhe, const CashFlowParameters& parameters,
                                     const CashFlowCell& cell)
{
    Q_Detalhe.close();
    load(Q_Detalhe, Detalhe);
    bindRelatorio(Q_Detalhe, parameters);
    // A cell field left at its default is still bound, as 0 or empty text: the statement itself
    // has to read that as any.
    Q_Detalhe.paramByName(QStringLiteral("quinzena")).setAsInteger(cell.quinzena);
    Q_Detalhe.paramByName(QStringLiteral("dia")).setAsInteger(cell.dia);
    Q_Detalhe.paramByName(QStringLiteral("descricao_tipo")).setAsString(cell.descricaoTipo);
    Q_Detalhe.paramByName(QStringLiteral("origem")).setAsString(cell.origem);
    Q_Detalhe.paramByName(QStringLiteral("codigo_grupo_empenho")).setAsInteger(cell.codigoGrupo);
    Q_Detalhe.paramByName(QStringLiteral("codigo_grupo_ate")).setAsInteger(cell.codigoGrupoAte);
    Q_Detalhe.paramByName(QStringLiteral("codigo_empenho")).setAsInteger(cell.codigoEmpenho);
    Q_Detalhe.paramByName(QStringLiteral("saldos")).setAsInteger(cell.saldos ? 1 : 0);
}

void CashFlowQueries::openDetalheConta(db::Query& Q_DetalheConta,
                                       const CashFlowParameters& parameters,
                                       const QString& numeroConta, const QString& descricao,
                                       int quinzena, int dia)
{
    prepareDetalheConta(Q_DetalheConta, parameters, numeroConta, descricao, quinzena, dia);
    Q_DetalheConta.open();
}

void CashFlowQueries::prepareDetalheConta(db::Query& Q_DetalheConta,
                                          const CashFlowParameters& parameters,
                                          const QString& numeroConta, const QString& descricao,
                                          int quinzena, int dia)
{
    Q_DetalheConta.close();
    load(Q_DetalheConta, DetalheConta);
    Q_DetalheConta.paramByName(QStringLiteral("codigo_empresa"))
        .setAsInteger(parameters.codigoEmpresa);
    Q_DetalheConta.paramByName(QStringLiteral("data_inicial")).setAsDate(parameters.dataInicial);
    Q_DetalheConta.paramByName(QStringLiteral("data_final")).setAsDate(parameters.dataFinal);
    // The account is picked by number and name together; both are bound even when empty, which
    // asks for the whole block.
    Q_DetalheConta.paramByName(QStringLiteral("numero_conta")).setAsString(numeroConta);
    Q_DetalheConta.paramByName(QStringLiteral("descricao")).setAsString(descricao);
    Q_DetalheConta.paramByName(QStringLiteral("quinzena")).setAsInteger(quinzena);
    Q_DetalheConta.paramByName(QStringLiteral("dia")).setAsInteger(dia);
}

void CashFlowQueries::openContasDetalhe(db::Query& Q_ContasDetalhe,
                                        const CashFlowParameters& parameters)
{
    Q_ContasDetalhe.close();
    load(Q_ContasDetalhe, ContasDetalhe);
    Q_ContasDetalhe.paramByName(QStringLiteral("codigo_empresa"))
        .setAsInteger(parameters.codigoEmpresa);
    Q_ContasDetalhe.open();
}

int CashFlowQueries::fortnightCount(const CashFlowParameters& parameters)
{
    // Worked out from the two dates by a temporary calendar, without a query, so it can be asked
    // before anything is opened.
    return CashFlowCalendar(parameters.dataInicial, parameters.dataFinal).count();
}

} // namespace talus::reports
