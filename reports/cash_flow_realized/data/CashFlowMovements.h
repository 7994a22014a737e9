#pragma once

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talus::reports {

class MovementPositions;

// The net amount of one origin, item and date of the report's sources: positive source
// amounts only, credits adding and the rest subtracting.
struct CashFlowNetAmount
{
    QString origem;
    bool comEmpenho = false; // false: the sources gave no item
    qint64 codigoEmpenho = 0;
    QString data; // as the database gives it: ISO text, a time of day when stored with one
    double valor = 0;
};

// Reads the movements of a window of dates and adds them up by origin, item and date. On
// SQLite, Q_MovimentosQuinzena hands over the window's bank movements and
// Q_LiquidacoesQuinzena, along their range of numbers, the settled numbers and the payments,
// receipts and cheques with their movement's number; the bank-statement lines are told apart,
// the settlements take their movement's date and kind, and everything is summed here: SQLite
// groups only by sorting, which cost more than the reading, and each bank movement is read
// once. On PostgreSQL Q_MovimentosQuinzena returns the sums.
class CashFlowMovements
{
public:
    static QList<CashFlowNetAmount> read(db::Query& query, const CashFlowParameters& parameters,
                                         const QDate& inicio, const QDate& fim);

private:
    // Each text met (origins, dates) once, by number: the rows repeat a few dozen texts
    // tens of thousands of times.
    class Texts
    {
    public:
        int id(QByteArrayView utf8);
        const QString& text(int id) const { return m_texts[size_t(id)]; }

    private:
        struct Hash
        {
            using is_transparent = void;
            size_t operator()(std::string_view text) const noexcept
            {
                return std::hash<std::string_view>{}(text);
            }
        };
        std::unordered_map<std::string, int, Hash, std::equal_to<>> m_ids;
        std::vector<QString> m_texts;
        std::string m_last;
        int m_lastId = -1;
    };
    struct Key
    {
        int origem;
        bool comEmpenho;
        qint64 codigoEmpenho;
        int data;
        bool operator==(const Key& other) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.origem, key.comEmpenho, key.codigoEmpenho, key.data);
    }
    // A bank movement of the window: a statement line unless something settled it.
    struct BankMovement
    {
        qint64 sequencial;
        Key key;
        double valor;
        qint64 especie;
        bool comHistorico;
        qint64 historico;
        bool semContrapartida;
        bool comEmpresa;
        qint64 empresa;
        bool especieEscolhida;
    };
    // A payment, receipt or cheque: its origin, item and amount; the date from its movement.
    struct Settlement
    {
        qint64 sequencial;
        Key key;
        double valor;
    };

    QList<qint64> bankNumbers() const;
    Key keyOf(const db::StreamRow& row);
    Key keyOf(const db::StreamRow& row, int data);
    void take(const db::StreamRow& row);
    void add(const Key& key, double valor);
    bool isStatementLine(const BankMovement& movement) const;
    std::vector<bool> settledMovements(const MovementPositions& positions) const;
    void addStatementLines(const std::vector<bool>& settled);
    void addSettlements(const MovementPositions& positions);
    QList<CashFlowNetAmount> amounts(const MovementPositions& positions);

    Texts m_origens;
    Texts m_datas;
    QHash<Key, double> m_sums;
    QList<Key> m_order; // keys in the order first met, so equal data read alike
    QList<BankMovement> m_bankMovements;
    QList<Settlement> m_settlements;
    QList<qint64> m_settledNumbers;
    QHash<qint64, int> m_speciesSign;
    QHash<qint64, bool> m_historyCounts;
    QSet<qint64> m_chosenCompanies;
};

} // namespace talus::reports
