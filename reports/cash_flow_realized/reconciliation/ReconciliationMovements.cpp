/*
 * Reads a window's bank movements and attaches to each the settlement rows that carry its number.
 * The movements are read first because their numbers set the range the settlement query is given.
 * Each settlement then finds its movement by position in reading order, so sorting by number has
 * to wait until all are attached. Amounts are held as whole cents, which lets them be added and
 * compared exactly.
 */
#include "reports/cash_flow_realized/reconciliation/ReconciliationMovements.h"

#include "platform/db/Query.h"
#include "platform/db/StreamRow.h"
#include "reports/cash_flow_realized/data/MovementPositions.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace talus::reports {

namespace {

// Rounds rather than truncates: 0.29 * 100 is slightly under 29 in a double, and a cast would give
// 28.
qint64 toCents(double value)
{
    return std::llround(value * 100.0);
}

// Binds what the statement names of the window's parameters.
void bind(db::Query& query, const CashFlowParameters& parameters, const QDate& inicio,
          const QDate& fim, bool withTexts)
{
    // The two statements need not name the same parameters; those a statement lacks are skipped,
    // so one function serves both.
    const QStringList names = query.paramNames();
    const auto param = [&](const char* name, const auto& setter) {
        if (names.contains(QLatin1String(name), Qt::CaseInsensitive))
            setter(query.paramByName(QLatin1String(name)));
    };
    param("codigo_empresa", [&](db::Param& p) { p.setAsInteger(parameters.codigoEmpresa); });
    param("empresa_local", [&](db::Param& p) { p.setAsInteger(parameters.empresaLocal); });
    param("especie", [&](db::Param& p) { p.setAsString(parameters.especie); });
    param("inicio", [&](db::Param& p) { p.setAsDate(inicio); });
    param("fim", [&](db::Param& p) { p.setAsDate(fim); });
    param("textos", [&](db::Param& p) { p.setAsInteger(withTexts ? 1 : 0); });
}

// Positions of the fields in the movement statement's select list; reordering either side alone
// would read the wrong fields.
enum MovementColumn
{
    Numero,
    Data,
    Conta,
    Tipo,
    Valor,
    EmpresaOk,
    EspecieOk,
    HistoricoOk,
    Item,
    Documento,
    Historico
};

// Same rule for the settlement statement. The S prefix keeps these names from clashing with the
// unscoped enum above.
enum SettlementColumn
{
    SFonte,
    SNumero,
    SValor,
    SEmpresaOk,
    SEmpresaLocalOk,
    SItem,
    SDocumento,
    SLiquidacao,
    SValorLiquido
};

ReconciliationMovement movementOf(const db::StreamRow& row, bool withTexts)
{
    ReconciliationMovement m;
    m.numero = row.asInteger(Numero);
    m.data = ReconciliationMovements::isoDate(row.asUtf8(Data));
    m.conta = row.asInteger(Conta);
    m.temTipo = !row.isNull(Tipo);
    // A missing type leaves credito false just as a debit does, so temTipo has to be checked to
    // tell them apart.
    m.credito = m.temTipo && row.asUtf8(Tipo) == QByteArrayView("C");
    m.valor = toCents(row.asFloat(Valor));
    m.empresaOk = row.asInteger(EmpresaOk) == 1;
    m.especieOk = row.asInteger(EspecieOk) == 1;
    m.historicoOk = row.asInteger(HistoricoOk) == 1;
    m.temItem = !row.isNull(Item);
    m.item = row.asInteger(Item);
    // The same flag is bound as textos in the statement; without it both texts stay empty.
    if (withTexts) {
        m.documento = row.asString(Documento);
        m.historico = row.asString(Historico);
    }
    return m;
}

ReconciliationSettlement settlementOf(const db::StreamRow& row, bool withTexts)
{
    ReconciliationSettlement s;
    const QByteArrayView fonte = row.asUtf8(SFonte);
    // An empty source becomes 0, since an empty view has no first character to read.
    s.fonte = fonte.isEmpty() ? 0 : fonte[0];
    s.liquidacao = row.asInteger(SLiquidacao);
    s.valor = toCents(row.asFloat(SValor));
    s.valorLiquido = toCents(row.asFloat(SValorLiquido));
    s.empresaOk = row.asInteger(SEmpresaOk) == 1;
    s.localOk = row.asInteger(SEmpresaLocalOk) == 1;
    s.temItem = !row.isNull(SItem);
    s.item = row.asInteger(SItem);
    if (withTexts)
        s.documento = row.asString(SDocumento);
    return s;
}

} // namespace

std::vector<ReconciliationMovement>
ReconciliationMovements::read(db::Query& movements, db::Query& settlements,
                              const CashFlowParameters& parameters, const QDate& inicio,
                              const QDate& fim, bool withTexts)
{
    std::vector<ReconciliationMovement> read;
    // Runs parallel to read: entry i is the number of movement i, which is what lets a found
    // position index read directly.
    QList<qint64> numbers;
    movements.close();
    CashFlowQueries::load(movements, QStringLiteral("Q_ConciliacaoMovimentos"));
    bind(movements, parameters, inicio, fim, withTexts);
    movements.stream([&](const db::StreamRow& row) {
        read.push_back(movementOf(row, withTexts));
        numbers.append(read.back().numero);
    });
    // With no movements there is no lowest or highest number to bind below.
    if (read.empty())
        return read;
    // Along the range of numbers when it is narrow, as the report reads it; the rows of other
    // windows' movements in it are left out.
    const MovementPositions positions(numbers);
    // Narrow means the span is less than twice the count: 50 movements numbered 100 to 149 span
    // 49, under 100, while 10 spread over 1 to 1000 span 999, well over 20.
    const bool estreita = positions.highest() - positions.lowest() < 2 * qint64(positions.count());
    settlements.close();
    CashFlowQueries::load(settlements, QStringLiteral("Q_ConciliacaoLiquidacoes"));
    bind(settlements, parameters, inicio, fim, withTexts);
    settlements.paramByName(QStringLiteral("menor")).setAsInteger(positions.lowest());
    settlements.paramByName(QStringLiteral("maior")).setAsInteger(positions.highest());
    settlements.paramByName(QStringLiteral("estreita")).setAsInteger(estreita ? 1 : 0);
    settlements.stream([&](const db::StreamRow& row) {
        const int position = positions.find(row.asInteger(SNumero));
        if (position >= 0)
            read[size_t(position)].settlements.push_back(settlementOf(row, withTexts));
    });
    // By number, so listings come out the same on both engines.
    std::vector<int> order(read.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&numbers](int a, int b) { return numbers.at(a) < numbers.at(b); });
    std::vector<ReconciliationMovement> sorted;
    sorted.reserve(read.size());
    for (int position : order)
        sorted.push_back(std::move(read[size_t(position)]));
    return sorted;
}

// Takes year, month and day from fixed places, as in 2024-03-15. The separators are not checked
// and anything after the tenth character is ignored, so a time may follow; shorter text gives an
// invalid date.
QDate ReconciliationMovements::isoDate(QByteArrayView text)
{
    if (text.size() < 10)
        return {};
    const auto digits = [&text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    return QDate(digits(0, 4), digits(5, 2), digits(8, 2));
}

} // namespace talus::reports
