#pragma once

#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <vector>

namespace talus::db {
class Query;
}

namespace talus::reports {

// A row that settled a bank movement: a payment's allocation, a receipt, a settled cheque.
struct ReconciliationSettlement
{
    char fonte = 0; // 'P', 'R', 'X'
    qint64 liquidacao = 0;
    qint64 valor = 0; // cents, as the report counts the row
    qint64 valorLiquido = 0;
    bool empresaOk = false;
    bool localOk = false;
    bool temItem = false;
    qint64 item = 0;
    QString documento; // only when texts are read
};

// A bank movement of a window with what settled it, in the order read.
struct ReconciliationMovement
{
    qint64 numero = 0;
    QDate data;
    qint64 conta = 0;
    bool temTipo = false;
    bool credito = false;
    qint64 valor = 0; // cents, unsigned as stored
    bool empresaOk = false;
    bool especieOk = false;
    bool historicoOk = false;
    bool temItem = false;
    qint64 item = 0;
    QString documento; // only when texts are read
    QString historico;
    std::vector<ReconciliationSettlement> settlements;

    // As the stored balance counts it: credits add, everything else subtracts.
    qint64 signedValue() const { return credito ? valor : -valor; }
    int sign() const { return credito ? 1 : -1; }
};

// The bank movements of a window of dates and what settled them (Q_ConciliacaoMovimentos,
// then Q_ConciliacaoLiquidacoes along the movements' range of numbers), by number.
class ReconciliationMovements
{
public:
    // On the queries' connection; withTexts reads documents and histories. Database errors
    // propagate.
    static std::vector<ReconciliationMovement> read(db::Query& movements, db::Query& settlements,
                                                    const CashFlowParameters& parameters,
                                                    const QDate& inicio, const QDate& fim,
                                                    bool withTexts);
    // A date from its ISO text ("yyyy-MM-dd" first), as both engines give it here.
    static QDate isoDate(QByteArrayView text);
};

} // namespace talus::reports
