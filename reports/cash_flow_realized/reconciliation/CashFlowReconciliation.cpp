/*
 * Explains, cause by cause, why the report's final balance of a day differs from the accounts'
 * opening balance of the next. A positive amount is money the next opening balance holds and the
 * report lacks. readBase fetches the run first, then the accounts, balances and printed figures.
 * classifyPeriod passes the movements through Classifier, which also collects sums that the later
 * balance and item checks need. Amounts reach a Sink, which either adds them up by day or lists
 * the items of one cause.
 */
#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/StreamRow.h"
#include "platform/report/NumberFormat.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "reports/cash_flow_realized/data/CashFlowReadAhead.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationMovements.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationReadAhead.h"
#include "session/SiblingSession.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace talus::reports {

namespace {
const char* const kContext = "TF_Conciliacao";
// The connection the run reads on.
QString databaseName()
{
    return QStringLiteral("Data_Base");
}

QString text(const char* source)
{
    return QCoreApplication::translate(kContext, source);
}

// The code the report files rows without item under.
constexpr qint64 kSemItem = 1000000;

// Comparisons are made in whole cents so that binary fractions leave no false difference: 0.1 +
// 0.2 becomes 30, the same as 0.3. Halves round away from zero.
qint64 toCents(double value)
{
    return std::llround(value * 100.0);
}

QString amountText(double value)
{
    return report::formatNumber(value, u"#,0.00;(#,0.00)");
}

QString factorText(double value)
{
    return report::formatNumber(value, u"#,0.00######");
}

// An account as Q_ConciliacaoContas gives it.
struct Account
{
    QString numeroConta;
    QString descricao;
    bool ativa = false;
    bool incideFluxo = false;
    bool empresaOk = false;
    bool agenciaOk = false;

    bool inBlock() const { return ativa && incideFluxo && empresaOk && agenciaOk; }
    QString printed() const { return numeroConta + QStringLiteral(" - ") + descricao; }
    // Gives the first failing condition, in the order inBlock tests them. The last text stands for
    // agenciaOk without a test, so call this only for an account that is not in the block.
    QString whyOutside() const
    {
        if (!ativa)
            return text("conta inativa");
        if (!incideFluxo)
            return text("conta fora do fluxo de caixa");
        if (!empresaOk)
            return text("conta de empresa não escolhida ou não permitida");
        return text("conta sem agência cadastrada");
    }
};

using Movement = ReconciliationMovement;
using Settlement = ReconciliationSettlement;

// One row of the report's tests: the movement itself when nothing settled it.
struct SourceRow
{
    // In cents and without the movement's sign, which the users of the row multiply in.
    qint64 valor = 0;
    bool empresaOk = false;
    bool localOk = true;
    bool temItem = false;
    qint64 item = 0;
    // Points into the movement or settlement the row was made from, so a row must not outlive it.
    const QString* documento = nullptr;
};

// What the classification hands on: one amount of a cause on a day of the period (an index
// from its first day), and, only when asked, the row it comes from.
class Sink
{
public:
    virtual ~Sink() = default;
    // When this returns false, Classifier passes an empty function as item, so such a sink must
    // not call it.
    virtual bool wantsItems() const = 0;
    // The item function refers to the caller's locals. Call it inside add and do not store it.
    virtual void add(ReconciliationCause cause, int day, double valor,
                     const std::function<ReconciliationItem()>& item) = 0;
};

class Classifier
{
public:
    // The classifier keeps references to all four arguments, so they must outlive it. The day
    // count includes both ends: the 1st to the 15th is 14 days apart and gives 15. A period that
    // ends before it starts gives 0.
    Classifier(const CashFlowParameters& parameters, const QHash<qint64, Account>& accounts,
               const QSet<qint64>& catalogue, Sink& sink)
        : m_parameters(parameters), m_accounts(accounts), m_catalogue(catalogue), m_sink(sink),
          m_days(std::max<qint64>(0, parameters.dataInicial.daysTo(parameters.dataFinal) + 1))
    {
    }

    // Signed movements of each block account by day of the period, for the stored balances'
    // check.
    QHash<qint64, std::vector<qint64>>& movementsByAccount() { return m_byAccount; }
    // The included rows filed under the item without code by their own code (1000000), by day.
    QHash<int, qint64>& literalSemItem() { return m_literal; }

    // Splits one movement into the causes that keep it, or part of it, out of the report. The
    // tests run from the account down to the single row, and the first that fails for the whole
    // movement ends the work, so its amount is not counted under two causes.
    void classify(const Movement& m)
    {
        const int day = int(m_parameters.dataInicial.daysTo(m.data));
        const auto account = m_accounts.constFind(m.conta);
        const bool inBlock = account != m_accounts.cend() && account->inBlock();
        // This runs before any of the report's tests because a stored balance moves with every
        // movement of the account, whether or not the report prints it. The account's vector gets
        // its full length of zeros on the first movement.
        if (inBlock && day >= 0 && day < m_days) {
            std::vector<qint64>& byDay = m_byAccount[m.conta];
            if (byDay.empty())
                byDay.assign(size_t(m_days), 0);
            byDay[size_t(day)] += m.signedValue();
        }
        // Without a base date every movement counts as after it. A movement on the base date
        // itself does not.
        const bool afterBase =
            !m_parameters.dataBase.isValid() || m.data > m_parameters.dataBase;
        // Gathers the three tests that the code below repeats one at a time for block accounts,
        // where each needs its own cause. The history matters only for a movement nothing settled.
        const bool dropped = !m.temTipo || !m.especieOk ||
                             (m.settlements.empty() && !m.historicoOk);
        // The block's balances hold nothing of this account, so a movement the report skips makes
        // no difference. What the report does include is money the balances lack, hence the
        // reversed sign: an included receipt of 100.00 adds -100.00.
        if (!inBlock) {
            if (afterBase || dropped)
                return;
            forEachRow(m, [&](const SourceRow& row) {
                if (includedWithItem(row)) {
                    noteLiteral(row, day, m.sign());
                    add(ReconciliationCause::ContasForaDoBloco, day, -m.sign() * row.valor, m,
                        row.documento, [&] {
                            return account == m_accounts.cend() ? text("conta não cadastrada")
                                                                : account->whyOutside();
                        });
                }
            });
            return;
        }
        if (afterBase) {
            add(ReconciliationCause::AposDataBase, day, m.signedValue(), m, &m.documento, [this] {
                return m_parameters.dataBase.isValid() ? text("movimento após a data base")
                                                       : text("sem data base");
            });
            return;
        }
        if (!m.temTipo) {
            add(ReconciliationCause::Descartados, day, m.signedValue(), m, &m.documento,
                [] { return text("espécie de movimento não cadastrada"); });
            return;
        }
        if (!m.especieOk) {
            add(ReconciliationCause::OutrasEspecies, day, m.signedValue(), m, &m.documento,
                [] { return text("espécie de movimento não escolhida"); });
            return;
        }
        if (m.settlements.empty() && !m.historicoOk) {
            add(ReconciliationCause::Descartados, day, m.signedValue(), m, &m.documento,
                [] { return text("sem histórico bancário que o extrato leia"); });
            return;
        }
        // The two steps together account for the whole movement. Take a movement of 100.00 settled
        // by one payment of 98.00 whose rows add up to 98.01: Liquidacao gets 2.00, Rateio gets
        // -0.01 and the rows carry 98.01, which makes 100.00 again.
        if (!m.settlements.empty())
            settlementDifferences(m, day);
        forEachRow(m, [&](const SourceRow& row) { classifyRow(m, row, day); });
    }

private:
    // The movement's rows of the report's tests, in order: the movement itself when nothing
    // settled it, else what settled it.
    template <typename Visit> static void forEachRow(const Movement& m, const Visit& visit)
    {
        // An unsettled movement has no title to belong to another local company, so localOk is
        // passed as true.
        if (m.settlements.empty()) {
            visit(SourceRow{m.valor, m.empresaOk, true, m.temItem, m.item, &m.documento});
            return;
        }
        for (const Settlement& s : m.settlements)
            visit(SourceRow{s.valor, s.empresaOk, s.localOk, s.temItem, s.item, &s.documento});
    }

    // True for exactly the rows that reach the last branch of classifyRow. Change both together,
    // or accounts outside the block will be judged by other rules than those inside.
    bool includedWithItem(const SourceRow& row) const
    {
        return row.empresaOk && row.localOk && row.valor > 0 && row.temItem &&
               m_catalogue.contains(row.item);
    }

    // Rows whose own item is 1000000 share a code with the rows that have no item. Their sum is
    // kept by day so that semItemPrinted can tell the two apart in the printed figure.
    void noteLiteral(const SourceRow& row, int day, int sign)
    {
        if (row.item == kSemItem)
            m_literal[day] += sign * row.valor;
    }

    // What settled a movement against its amount, and each payment against its allocations.
    // A movement has a few settlements: each is compared with the earlier ones in the list.
    void settlementDifferences(const Movement& m, int day)
    {
        const std::vector<Settlement>& all = m.settlements;
        // A settlement allocated to several items comes as several rows with the same source and
        // number, each with the settlement's net amount. Counting it at its first row alone keeps
        // that amount from being added once per item.
        const auto firstOf = [&all](size_t i) {
            for (size_t k = 0; k < i; ++k) {
                if (all[k].fonte == all[i].fonte && all[k].liquidacao == all[i].liquidacao)
                    return false;
            }
            return true;
        };
        qint64 settled = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            if (firstOf(i))
                settled += all[i].valorLiquido;
        }
        // A movement of 100.00 with settlements of 98.00 leaves 2.00, with the movement's sign. If
        // the settlements exceed the movement, the amount has the opposite sign.
        const qint64 liquidacao = m.signedValue() - m.sign() * settled;
        if (liquidacao != 0)
            add(ReconciliationCause::Liquidacao, day, liquidacao, m, &m.documento, [&] {
                return text("movimento de %1, liquidações de %2")
                    .arg(amountText(m.valor / 100.0), amountText(settled / 100.0));
            });
        // Each payment once, at its first row: its net amount against its rows' sum.
        for (size_t i = 0; i < all.size(); ++i) {
            const Settlement& s = all[i];
            if (s.fonte != 'P' || !firstOf(i))
                continue;
            // The sum can start at i because firstOf has shown that no earlier row belongs to this
            // payment.
            qint64 allocated = 0;
            for (size_t k = i; k < all.size(); ++k) {
                if (all[k].fonte == 'P' && all[k].liquidacao == s.liquidacao)
                    allocated += all[k].valor;
            }
            // A payment of 100.00 split into three rows of 33.33 has 99.99 allocated, so 0.01 goes
            // to Rateio.
            const qint64 rateio = m.sign() * (s.valorLiquido - allocated);
            if (rateio != 0)
                add(ReconciliationCause::Rateio, day, rateio, m, &s.documento, [&] {
                    return text("pagamento de %1 rateado com arredondamento por rateio")
                        .arg(amountText(s.valorLiquido / 100.0));
                });
        }
    }

    // The first failing test names the row's cause, so a row failing several is counted once. A
    // row that passes them all gets no cause, since the report and the balances both hold it. A
    // row without item is entered here in full; semItemPrinted later takes off what the report
    // printed for such rows.
    void classifyRow(const Movement& m, const SourceRow& row, int day)
    {
        const qint64 valor = m.sign() * row.valor;
        if (!row.empresaOk)
            add(ReconciliationCause::OutrasEmpresas, day, valor, m, row.documento,
                [] { return text("empresa não escolhida ou não permitida"); });
        else if (!row.localOk)
            add(ReconciliationCause::EmpresaLocal, day, valor, m, row.documento,
                [] { return text("título de outra empresa local"); });
        else if (!(row.valor > 0))
            add(ReconciliationCause::Descartados, day, valor, m, row.documento,
                [] { return text("valor não positivo"); });
        else if (!row.temItem)
            add(ReconciliationCause::SemItem, day, valor, m, row.documento,
                [] { return text("sem item"); });
        else if (!m_catalogue.contains(row.item))
            add(ReconciliationCause::ForaDoFluxo, day, valor, m, row.documento,
                [&row] { return text("item %1 fora do fluxo de caixa").arg(row.item); });
        else
            noteLiteral(row, day, m.sign());
    }

    // The reason's text is made only for a sink that lists the rows: the day lines add up
    // hundreds of thousands of amounts.
    template <typename Motivo>
    void add(ReconciliationCause cause, int day, qint64 cents, const Movement& m,
             const QString* documento, const Motivo& motivoOf)
    {
        // Zero amounts stop here, so a row of value zero that fails a test leaves no line in a
        // listing.
        if (cents == 0)
            return;
        if (!m_sink.wantsItems()) {
            m_sink.add(cause, day, cents / 100.0, {});
            return;
        }
        const QString motivo = motivoOf();
        m_sink.add(cause, day, cents / 100.0, [&]() {
            const auto account = m_accounts.constFind(m.conta);
            ReconciliationItem item;
            item.causa = cause;
            item.data = m.data;
            // A movement may name an account that was not read; its bare number is then shown.
            item.conta = account == m_accounts.cend() ? QString::number(m.conta)
                                                      : account->printed();
            item.documento = *documento;
            item.historico = m.historico;
            item.valor = cents / 100.0;
            item.motivo = motivo;
            return item;
        });
    }

    const CashFlowParameters& m_parameters;
    const QHash<qint64, Account>& m_accounts;
    const QSet<qint64>& m_catalogue;
    Sink& m_sink;
    qint64 m_days = 0;
    QHash<qint64, std::vector<qint64>> m_byAccount;
    QHash<int, qint64> m_literal;
};

QHash<qint64, Account> readAccounts(const CashFlowParameters& parameters)
{
    QHash<qint64, Account> accounts;
    db::Query query;
    CashFlowQueries::load(query, QStringLiteral("Q_ConciliacaoContas"));
    query.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(parameters.codigoEmpresa);
    // Columns are read by position, so the statement's column order is part of the contract;
    // column 3 is not used. A flag is true only when its column is exactly 1.
    query.stream([&accounts](const db::StreamRow& row) {
        Account a;
        a.numeroConta = row.asString(1);
        a.descricao = row.asString(2);
        a.ativa = row.asInteger(4) == 1;
        a.incideFluxo = row.asInteger(5) == 1;
        a.empresaOk = row.asInteger(6) == 1;
        a.agenciaOk = row.asInteger(7) == 1;
        accounts.insert(row.asInteger(0), a);
    });
    return accounts;
}

QSet<qint64> readCatalogue()
{
    QSet<qint64> codes;
    db::Query query;
    CashFlowQueries::load(query, CashFlowQueries::Catalogo);
    query.stream([&codes](const db::StreamRow& row) { codes.insert(row.asInteger(0)); });
    return codes;
}

// The block's accounts' opening balance and index value on each day of the period and the day
// after it (index 0 .. days).
struct AccountBalances
{
    // Both vectors hold one entry more than the period has days, because the last day is compared
    // with the day after it. A day without a row stays at zero.
    std::vector<double> saldo;
    std::vector<double> indice;

    double converted(int day) const { return saldo[size_t(day)] * indice[size_t(day)]; }
};

// day (valid): only that day and the next, which are all one day's causes need.
QHash<qint64, AccountBalances> readBalances(const CashFlowParameters& parameters, int days,
                                            const QDate& day)
{
    QHash<qint64, AccountBalances> balances;
    db::Query query;
    CashFlowQueries::load(query, QStringLiteral("Q_ConciliacaoSaldos"));
    // A single day is given as both limits of the statement; the filter below still counts from
    // the start of the whole period.
    query.paramByName(QStringLiteral("data_inicial"))
        .setAsDate(day.isValid() ? day : parameters.dataInicial);
    query.paramByName(QStringLiteral("data_final"))
        .setAsDate(day.isValid() ? day : parameters.dataFinal);
    query.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(parameters.codigoEmpresa);
    query.stream([&](const db::StreamRow& row) {
        const int day =
            int(parameters.dataInicial.daysTo(ReconciliationMovements::isoDate(row.asUtf8(1))));
        // An index equal to days is kept: it is the opening after the period's last day. A period
        // of 15 days fills the indexes 0 to 15.
        if (day < 0 || day > days)
            return;
        AccountBalances& b = balances[row.asInteger(0)];
        if (b.saldo.empty()) {
            b.saldo.assign(size_t(days) + 1, 0.0);
            b.indice.assign(size_t(days) + 1, 0.0);
        }
        b.saldo[size_t(day)] = row.asFloat(2);
        // A missing index value makes the converted balance zero while the unconverted one keeps
        // its amount, so the difference shows up as VariacaoIndice.
        b.indice[size_t(day)] = row.isNull(3) ? 0.0 : row.asFloat(3);
    });
    return balances;
}

// The windows the movements are read in: the report's fortnights, cut at the period's end.
QList<std::pair<QDate, QDate>> windowsOf(const CashFlowCalendar& calendar, const QDate& day)
{
    if (day.isValid())
        return {{day, day}};
    QList<std::pair<QDate, QDate>> windows;
    for (int q = 0; q < calendar.count(); ++q) {
        // The last fortnight can run past the period, so its window ends on the period's last day
        // instead of the fifteenth column.
        const QDate last = std::min(calendar.date(q, CashFlowCalendar::Days), calendar.lastDay());
        windows.append({calendar.date(q, 1), last});
    }
    return windows;
}

// The report's own figures of each day: its final balance and what it prints for rows
// without item, from the run's rows.
struct ReportDays
{
    // Empty where the fortnight's balances were not read, which days() replaces with the opening
    // balance.
    std::vector<std::optional<double>> saldoFinal;
    std::vector<double> semItem;
};

ReportDays reportDays(const CashFlowRun& run, int days)
{
    ReportDays figures;
    figures.saldoFinal.assign(size_t(days), std::nullopt);
    figures.semItem.assign(size_t(days), 0.0);
    const CashFlowTable& table = run.table();
    const CashFlowCalendar calendar = run.calendar();
    for (int q : table.fortnights()) {
        const CashFlowTable::Fortnight* fortnight = table.fortnight(q);
        for (int k = 1; k <= CashFlowCalendar::Days; ++k) {
            // Turns a fortnight and column into an index from the period's first day. Columns
            // beyond the period's end are skipped, as the vectors have no place for them.
            const int day = int(calendar.firstDay().daysTo(calendar.date(q, k)));
            if (day < 0 || day >= days)
                continue;
            if (fortnight && fortnight->balancesRead)
                figures.saldoFinal[size_t(day)] = fortnight->finalBalance.dias[size_t(k - 1)];
            for (const ReportRow& row : table.rowsOf(q)) {
                // Adds up everything printed under the code 1000000, which mixes rows without item
                // and rows that really carry that item. semItemPrinted separates them.
                if (row.codigoEmpenho == kSemItem && row.dias[size_t(k - 1)])
                    figures.semItem[size_t(day)] += *row.dias[size_t(k - 1)];
            }
        }
    }
    return figures;
}

class DaySink : public Sink
{
public:
    explicit DaySink(QList<ReconciliationDay>& days) : m_days(days) {}
    bool wantsItems() const override { return false; }
    void add(ReconciliationCause cause, int day, double valor,
             const std::function<ReconciliationItem()>&) override
    {
        // Amounts dated outside the period have no line to go to and are dropped.
        if (day >= 0 && day < m_days.size())
            m_days[day].causas[size_t(ReconciliationCauses::index(cause))] += valor;
    }

private:
    QList<ReconciliationDay>& m_days;
};

class ItemSink : public Sink
{
public:
    explicit ItemSink(ReconciliationCause cause) : m_cause(cause) {}
    bool wantsItems() const override { return true; }
    void add(ReconciliationCause cause, int, double,
             const std::function<ReconciliationItem()>& item) override
    {
        // Building the item is put off until its cause is known to match, so other causes cost no
        // item.
        if (cause == m_cause)
            m_items.append(item());
    }
    QList<ReconciliationItem>& items() { return m_items; }

private:
    ReconciliationCause m_cause;
    QList<ReconciliationItem> m_items;
};

// The causes that the block's balances show: the index between two days, and a stored balance
// that does not follow the previous one and the day's movements.
void balanceCauses(const CashFlowParameters& parameters, const QHash<qint64, Account>& accounts,
                   const QHash<qint64, AccountBalances>& balances,
                   const QHash<qint64, std::vector<qint64>>& movements, int firstDay, int lastDay,
                   Sink& sink)
{
    // Accounts by number, so a day's rows list alike on both engines.
    QList<qint64> numbers = balances.keys();
    std::sort(numbers.begin(), numbers.end());
    for (qint64 number : std::as_const(numbers)) {
        // The numbers are the keys of balances, so this lookup finds an entry.
        const AccountBalances& b = *balances.constFind(number);
        const auto moved = movements.constFind(number);
        const QString conta = accounts.value(number).printed();
        for (int day = firstDay; day <= lastDay; ++day) {
            const double before = b.saldo[size_t(day)];
            const double after = b.saldo[size_t(day + 1)];
            // The part of the converted change that the plain change of balance does not explain.
            // A balance going from 100.00 to 150.00 while the index goes from 2.0 to 2.1 is 200.00
            // then 315.00 converted: 115.00 less 50.00 leaves 65.00. With an index of 1 on both
            // days the result is zero.
            const double index =
                b.converted(day + 1) - b.converted(day) - (after - before);
            const QDate date = parameters.dataInicial.addDays(day);
            // The limit filters floating point noise only. Real amounts under a cent are passed on
            // unrounded, so that they still add up over many accounts.
            if (std::abs(index) >= 1e-9) {
                sink.add(ReconciliationCause::VariacaoIndice, day, index, [&]() {
                    ReconciliationItem item;
                    item.causa = ReconciliationCause::VariacaoIndice;
                    item.data = date;
                    item.conta = conta;
                    item.valor = index;
                    item.motivo = text("índice de %1 a %2 sobre saldos de %3 e %4")
                                      .arg(factorText(b.indice[size_t(day)]),
                                           factorText(b.indice[size_t(day + 1)]),
                                           amountText(before), amountText(after));
                    return item;
                });
            }
            // An account with no movement in the period has no entry, which counts as zero. An
            // existing vector covers every day up to lastDay.
            const qint64 movimentos = moved == movements.cend() ? 0 : (*moved)[size_t(day)];
            // Each balance is rounded before subtracting, to match movements kept in cents.
            // Balances of 1000.00 and 1080.00 with movements of 100.00 give 80.00 less 100.00, so
            // -20.00 is reported.
            const qint64 stored = toCents(after) - toCents(before);
            const qint64 inconsistent = stored - movimentos;
            if (inconsistent != 0) {
                sink.add(ReconciliationCause::SaldoInconsistente, day, inconsistent / 100.0, [&]() {
                    ReconciliationItem item;
                    item.causa = ReconciliationCause::SaldoInconsistente;
                    item.data = date;
                    item.conta = conta;
                    item.valor = inconsistent / 100.0;
                    item.motivo =
                        text("saldo gravado %1; anterior %2 mais movimentos do dia %3 dá %4")
                            .arg(amountText(after), amountText(before),
                                 amountText(movimentos / 100.0),
                                 amountText(before + movimentos / 100.0));
                    return item;
                });
            }
        }
    }
}

// The report's rows without item against what the report prints for them on a day.
void semItemPrinted(const ReportDays& figures, const QHash<int, qint64>& literal, int firstDay,
                    int lastDay, const CashFlowParameters& parameters, Sink& sink)
{
    for (int day = firstDay; day <= lastDay; ++day) {
        // If 500.00 is printed under the code and 200.00 of it comes from rows that carry the code
        // themselves, 300.00 was printed for rows without item. It enters as -300.00 against the
        // amounts classifyRow put under the same cause, leaving what the report did not print.
        const double printed = figures.semItem[size_t(day)] - literal.value(day) / 100.0;
        // A remainder such as 0.004 is still handed on although it rounds to zero cents; what is
        // skipped is below 1e-9.
        if (toCents(printed) == 0 && std::abs(printed) < 1e-9)
            continue;
        // This is one sum for the whole day, so the item has no account, document or history.
        sink.add(ReconciliationCause::SemItem, day, -printed, [&]() {
            ReconciliationItem item;
            item.causa = ReconciliationCause::SemItem;
            item.data = parameters.dataInicial.addDays(day);
            item.valor = -printed;
            item.motivo = text("o que o relatório imprime para as linhas sem item (%1)")
                              .arg(kSemItem);
            return item;
        });
    }
}

struct Reading
{
    QHash<qint64, Account> accounts;
    QHash<qint64, AccountBalances> balances;
    ReportDays figures;
    int days = 0;
    QList<std::pair<QDate, QDate>> windows;
    // Null when every window is to be read on the run's own connection.
    std::unique_ptr<ReconciliationReadAhead> readAhead;
};

// Reads every source of the causes over the windows and hands the amounts to sink.
void classifyPeriod(CashFlowRun& run, Reading& reading, const QDate& day, Sink& sink,
                    const CashFlowReconciliation::Progress& progress)
{
    // A local copy that the classifier refers to, so it has to live until the end of this
    // function.
    const CashFlowParameters parameters = run.parameters();
    const QSet<qint64> catalogue = readCatalogue();
    Classifier classifier(parameters, reading.accounts, catalogue, sink);
    const bool withTexts = sink.wantsItems();
    const auto& windows = reading.windows;
    db::Query movements(databaseName());
    db::Query settlements(databaseName());
    // Reads one window on the run's connection, reusing the same two queries. It serves directly
    // when there is no read-ahead and is otherwise handed to take().
    const auto readHere = [&](int window) {
        return ReconciliationMovements::read(movements, settlements, parameters,
                                             windows[window].first, windows[window].second,
                                             withTexts);
    };
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // The vector must stay alive while its movements are classified, because the rows point to
        // document texts inside it.
        const std::vector<Movement> read =
            reading.readAhead ? reading.readAhead->take(int(i), readHere) : readHere(int(i));
        for (const Movement& m : read)
            classifier.classify(m);
        if (progress)
            progress(int(i + 1), int(windows.size()));
    }
    const int firstDay = day.isValid() ? int(parameters.dataInicial.daysTo(day)) : 0;
    const int lastDay = day.isValid() ? firstDay : reading.days - 1;
    // Has to follow the loop: the sums by account and the literal item sums are complete only once
    // every window has been classified. Called earlier, it would report ordinary movements as
    // inconsistent balances.
    balanceCauses(parameters, reading.accounts, reading.balances, classifier.movementsByAccount(),
                  firstDay, lastDay, sink);
    semItemPrinted(reading.figures, classifier.literalSemItem(), firstDay, lastDay, parameters,
                   sink);
}

// The windows after the first read on second connections, as the report reads its fortnights
// (the readers copy the companies the run recorded), from now on: while the balances are read.
std::unique_ptr<ReconciliationReadAhead>
startReadAhead(const CashFlowParameters& parameters, const QList<std::pair<QDate, QDate>>& windows,
               bool withTexts)
{
    const db::Query probe(databaseName());
    const int readers =
        CashFlowReadAhead::readersFor(probe.database().dialect() != db::Dialect::SQLite);
    // The first window is left to the run's connection, so a single window gives second
    // connections nothing to do.
    if (windows.size() < 2 || readers == 0)
        return {};
    // The session's rights are captured before the readers are made and copied into the function
    // they get, so it does not depend on this call's locals.
    const session::SiblingSession rights = session::SiblingSession::capture(databaseName(), {1});
    return std::make_unique<ReconciliationReadAhead>(
        databaseName(), parameters, withTexts, windows, 1, readers,
        [rights](db::Database& sibling) { rights.apply(sibling); });
}

Reading readBase(CashFlowRun& run, const QDate& day, bool withTexts)
{
    // The run's rows of every fortnight (its companies recorded again), then the statements
    // that read key 1 as the run left it.
    run.fetchAll();
    const CashFlowParameters parameters = run.parameters();
    Reading reading;
    // Both ends count, so a period of one day gives 1. A reversed period is brought to 0, which
    // callers take as nothing to reconcile.
    reading.days = int(parameters.dataInicial.daysTo(parameters.dataFinal)) + 1;
    if (reading.days < 1)
        reading.days = 0;
    if (reading.days > 0) {
        reading.windows = windowsOf(run.calendar(), day);
        reading.readAhead = startReadAhead(parameters, reading.windows, withTexts);
    }
    reading.accounts = readAccounts(parameters);
    reading.balances = readBalances(parameters, reading.days, day);
    reading.figures = reportDays(run, reading.days);
    return reading;
}
} // namespace

double ReconciliationDay::explicado() const
{
    return std::accumulate(causas.begin(), causas.end(), 0.0);
}

// Compares in cents, so a remainder of 0.004 counts as explained and one of 0.006 does not.
bool ReconciliationDay::hasUnexplained() const
{
    return toCents(naoExplicado()) != 0;
}

QList<ReconciliationDay> CashFlowReconciliation::days(CashFlowRun& run, const Progress& progress)
{
    Reading reading = readBase(run, {}, false);
    const CashFlowParameters parameters = run.parameters();
    QList<ReconciliationDay> days(reading.days);
    for (int day = 0; day < reading.days; ++day) {
        ReconciliationDay& line = days[day];
        line.data = parameters.dataInicial.addDays(day);
        double opening = 0;
        double next = 0;
        // Each account is converted with the index of the day in question before adding, so the
        // next opening of one day equals the opening of the following day.
        for (const AccountBalances& b : std::as_const(reading.balances)) {
            opening += b.converted(day);
            next += b.converted(day + 1);
        }
        // Days of a fortnight the report does not print: the balances alone, nothing moved.
        line.saldoFinal = reading.figures.saldoFinal[size_t(day)].value_or(opening);
        line.saldoAberturaSeguinte = next;
    }
    // Without days there is no window to read and no line to fill, so the classification is
    // skipped.
    if (reading.days == 0)
        return days;
    DaySink sink(days);
    classifyPeriod(run, reading, {}, sink, progress);
    return days;
}

// Adds balances as well as causes. The summed balances are no balance of any date, but their
// difference can still be set against the summed causes. The date is left unset.
ReconciliationDay CashFlowReconciliation::total(const QList<ReconciliationDay>& days)
{
    ReconciliationDay total;
    for (const ReconciliationDay& day : days) {
        total.saldoFinal += day.saldoFinal;
        total.saldoAberturaSeguinte += day.saldoAberturaSeguinte;
        for (size_t i = 0; i < total.causas.size(); ++i)
            total.causas[i] += day.causas[i];
    }
    return total;
}

QList<ReconciliationItem> CashFlowReconciliation::items(CashFlowRun& run,
                                                        ReconciliationCause cause,
                                                        const QDate& day)
{
    // A day outside the period is answered before the run is fetched. An invalid day passes and
    // means the whole period.
    if (day.isValid() && (day < run.parameters().dataInicial || day > run.parameters().dataFinal))
        return {};
    Reading reading = readBase(run, day, true);
    if (reading.days == 0)
        return {};
    ItemSink sink(cause);
    classifyPeriod(run, reading, day, sink, {});
    QList<ReconciliationItem>& items = sink.items();
    // Amounts arrive by source, not by date: first the movements, then the balance causes account
    // by account. The stable sort puts the dates in order and keeps that sequence within a day.
    std::stable_sort(items.begin(), items.end(),
                     [](const ReconciliationItem& a, const ReconciliationItem& b) {
                         return a.data < b.data;
                     });
    return items;
}

QList<db::Column> CashFlowReconciliation::itemColumns()
{
    // The order must match the values in itemRows, which are placed by position.
    return {{QStringLiteral("data"), QMetaType::QDate},
            {QStringLiteral("conta"), QMetaType::QString},
            {QStringLiteral("documento"), QMetaType::QString},
            {QStringLiteral("historico"), QMetaType::QString},
            {QStringLiteral("valor"), QMetaType::Double},
            {QStringLiteral("motivo"), QMetaType::QString}};
}

std::vector<QVariantList> CashFlowReconciliation::itemRows(const QList<ReconciliationItem>& items)
{
    std::vector<QVariantList> rows;
    rows.reserve(size_t(items.size()));
    // One value for each entry of itemColumns, in the same order. The cause is left out because a
    // listing is made for a single one.
    for (const ReconciliationItem& item : items)
        rows.push_back({item.data, item.conta, item.documento, item.historico, item.valor,
                        item.motivo});
    return rows;
}

} // namespace talus::reports
