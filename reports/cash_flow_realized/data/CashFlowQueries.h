#pragma once

#include "platform/db/StreamRow.h"

#include <QDate>
#include <QString>

namespace talus::db {
class Query;
}

namespace talus::reports {

// What the parameter form binds to the report statements.
struct CashFlowParameters
{
    qint32 empresaLocal = 0;  // key of the local company; 0 = all
    qint32 codigoEmpresa = 0; // 1 = the companies under key 1 of TALUS.CLAUSULA_IN, 0 = all
    QString especie;          // species code as typed; "0" or empty = all
    QDate dataInicial;
    QDate dataFinal;
    QDate dataBase; // an invalid date binds NULL: nothing qualifies
};

// One amount of the report: the cell of a row, a subtotal or a balance line, as the movement
// listing selects it. Empty texts and zero codes select any.
struct CashFlowCell
{
    int quinzena = 0;
    int dia = 0;           // day column 1 .. 15; 0 = the fortnight's total
    QString descricaoTipo; // kind title ("Entradas", ...)
    QString origem;        // origin label
    qint64 codigoGrupo = 0;
    qint64 codigoEmpenho = 0;
    bool saldos = false; // the final balance: the accounts' opening balances as well
    // Groups codigoGrupo up to this code (when greater): consecutive groups of one description,
    // which the report prints as one group.
    qint64 codigoGrupoAte = 0;
};

// The report's statements (sql/<dialect>/ beside this file, built in as resources) and the one
// way to bind and open them, shared by the report form and the command-line tool.
class CashFlowQueries
{
public:
    // Constant, so the plug-in holds no object that needs initialising at load.
    static constexpr QLatin1String EmpresaLocal{"Q_EmpresaLocal"};
    static constexpr QLatin1String Empresa{"qryEmpresa"};
    static constexpr QLatin1String Relatorio{"Q_Relatorio"};
    static constexpr QLatin1String Saldo{"Q_Saldo"};
    static constexpr QLatin1String SaldoFinal{"Q_SaldoFinal"};
    // Q_Relatorio's rows of one fortnight, from the movements of that fortnight only.
    static constexpr QLatin1String RelatorioQuinzena{"Q_RelatorioQuinzena"};
    // The movements of a window of dates, for the report to add up itself (CashFlowMovements).
    static constexpr QLatin1String MovimentosQuinzena{"Q_MovimentosQuinzena"};
    // What settled the bank movements Q_MovimentosQuinzena handed over (SQLite only).
    static constexpr QLatin1String LiquidacoesQuinzena{"Q_LiquidacoesQuinzena"};
    // The cash-flow items with their groups (CashFlowLines).
    static constexpr QLatin1String Catalogo{"Q_Catalogo"};
    static constexpr QLatin1String Detalhe{"Q_Detalhe"};
    static constexpr QLatin1String DetalheConta{"Q_DetalheConta"};
    static constexpr QLatin1String ContasDetalhe{"Q_ContasDetalhe"};

    // Sets the query's lines from the named statement for its database's dialect, with the
    // shared parts its "-- include: Name" lines name (Catalogos, JanelaQuinzena, Movimentos,
    // Titulos, Linhas) spliced in.
    static void load(db::Query& query, const QString& name);

    // Each closes the query, loads its statement, binds the parameters in the order the form
    // sets them and opens it. Database errors propagate.
    static void openEmpresaLocal(db::Query& Q_EmpresaLocal);
    // One company line as typed; no row when it is not registered or not permitted.
    static void openEmpresa(db::Query& qryEmpresa, const QString& codigoEmpresa);
    static void openRelatorio(db::Query& Q_Relatorio, const CashFlowParameters& parameters);
    static void openRelatorioQuinzena(db::Query& query, const CashFlowParameters& parameters,
                                      int quinzena);
    // Runs Q_MovimentosQuinzena on the window inicio..fim (an invalid date: no rows) and
    // hands its rows to onRow as they are read.
    static void streamMovimentos(db::Query& query, const CashFlowParameters& parameters,
                                 const QDate& inicio, const QDate& fim,
                                 const db::StreamRowHandler& onRow);
    // Runs Q_LiquidacoesQuinzena on the window inicio..fim whose bank movements are numbered
    // menor..maior (estreita false: late entries stretch that range).
    static void streamLiquidacoes(db::Query& query, const CashFlowParameters& parameters,
                                  const QDate& inicio, const QDate& fim, qint64 menor, qint64 maior,
                                  bool estreita, const db::StreamRowHandler& onRow);
    static void openCatalogo(db::Query& Q_Catalogo);
    static void openSaldo(db::Query& Q_Saldo, const CashFlowParameters& parameters, int quinzena);
    static void openSaldoFinal(db::Query& Q_SaldoFinal, const CashFlowParameters& parameters,
                               int quinzena);

    // The movements behind one amount, signed as the report counts them.
    static void openDetalhe(db::Query& Q_Detalhe, const CashFlowParameters& parameters,
                            const CashFlowCell& cell);
    // What an amount of the balance block is made of: the account printed as numeroConta and
    // descricao (both empty: every account of the block) on day column cell.dia of fortnight
    // cell.quinzena (0: the fortnight's total), its balance before the period and its movements
    // up to the day before, with the index factor that converts them as the block does.
    static void openDetalheConta(db::Query& Q_DetalheConta, const CashFlowParameters& parameters,
                                 const QString& numeroConta, const QString& descricao, int quinzena,
                                 int dia);
    // The same two statements with their parameters set, not run: for Query::streamValues.
    static void prepareDetalhe(db::Query& Q_Detalhe, const CashFlowParameters& parameters,
                               const CashFlowCell& cell);
    static void prepareDetalheConta(db::Query& Q_DetalheConta,
                                    const CashFlowParameters& parameters,
                                    const QString& numeroConta, const QString& descricao,
                                    int quinzena, int dia);
    // The block's accounts (descricao, conta) in the account listing's order, each printed
    // number and name once.
    static void openContasDetalhe(db::Query& Q_ContasDetalhe, const CashFlowParameters& parameters);

    // Fortnights of the period counted from its first day (at least one); what the report's
    // rows can hold in their quinzena column.
    static int fortnightCount(const CashFlowParameters& parameters);
};

} // namespace talus::reports
