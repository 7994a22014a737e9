// Bank movements of every source, with their titles, cheques and daily balances.
#include "ErpCatalogues_p.h"

#include "ErpGenerator.h"
#include "platform/numbers/NumberText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace talus::erp {

using namespace catalogue;

namespace {

// The empty alternative of Value, used for columns without a value.
const Value null = std::monostate{};

// Widens int arguments such as species codes to 64 bits first, so the alternative a Value holds
// does not depend on the caller's integer type.
Value integer(std::int64_t v)
{
    return v;
}

// An empty optional becomes null; a contained 0 would still be written as a number.
Value optional(std::optional<std::int64_t> v)
{
    return v ? Value(*v) : null;
}

// A range of amounts with its share of the draws. Weights are relative to the sum over the table,
// so a table with one range may use any positive weight.
struct AmountRange
{
    std::int64_t low, high; // cents
    int weight;
};

// Draws twice: first a range by weight, then an amount within it. The weights buffer has eight
// slots, so a table may hold at most eight ranges; only the slots in use are passed on.
std::int64_t draw(Random& random, std::span<const AmountRange> ranges)
{
    std::array<int, 8> weights{};
    for (std::size_t i = 0; i < ranges.size(); ++i)
        weights[i] = ranges[i].weight;
    const AmountRange& r = ranges[random.weighted(std::span(weights.data(), ranges.size()))];
    return random.between(r.low, r.high);
}

// Takes the table's length from its type so callers can pass it by name. The explicit span selects
// the overload above.
template <std::size_t N> std::int64_t draw(Random& random, const AmountRange (&ranges)[N])
{
    return draw(random, std::span<const AmountRange>(ranges, N));
}

// An item code with its relative weight. Code 0 lets a table state how often the item is left out.
struct WeightedCode
{
    std::int64_t code; // 0: no item
    int weight;
};

// Picks an entry by weight and turns code 0 into an empty optional. With {{1001, 70}, {1003, 25},
// {0, 5}}, five draws in a hundred give no item.
template <std::size_t N>
std::optional<std::int64_t> pickCode(Random& random, const WeightedCode (&codes)[N])
{
    std::array<int, N> weights{};
    for (std::size_t i = 0; i < N; ++i)
        weights[i] = codes[i].weight;
    const std::int64_t code = codes[random.weighted(weights)].code;
    return code ? std::optional<std::int64_t>(code) : std::nullopt;
}

// Weighted pick of an origin letter; the pointer returned refers to a string literal and needs no
// freeing.
template <std::size_t N>
const char* pickOrigin(Random& random, const std::pair<const char*, int> (&origins)[N])
{
    std::array<int, N> weights{};
    for (std::size_t i = 0; i < N; ++i)
        weights[i] = origins[i].second;
    return origins[random.weighted(weights)].first;
}

// Most callers pass ++m_seq.document, one counter shared by all prefixes, so a number used for an
// NF does not come back for a DP or TRF. The counter starts at 100000 and is raised before use,
// giving 100001 first.
std::string numbered(const char* prefix, std::int64_t number)
{
    return std::string(prefix) + ' ' + numbers::integer(number, 6);
}

// Small amounts dominate: 35 in 100 lie between 50.00 and 1,000.00, and only 8 in 100 between
// 20,000.00 and 150,000.00.
constexpr AmountRange payableAmounts[] = {
    {5000, 100000, 35}, {100000, 500000, 35}, {500000, 2000000, 22}, {2000000, 15000000, 8}};
constexpr AmountRange payrollAmounts[] = {{300000, 5000000, 1}};
constexpr AmountRange receivableAmounts[] = {
    {10000, 150000, 35}, {150000, 600000, 35}, {600000, 2500000, 22}, {2500000, 18000000, 8}};
constexpr AmountRange chequeAmounts[] = {{20000, 300000, 60}, {300000, 1500000, 40}};
constexpr AmountRange transferAmounts[] = {{100000, 1000000, 60}, {1000000, 10000000, 40}};

// Cost items of payable titles, by the title's species.
constexpr WeightedCode supplierItems[] = {{3001, 30}, {3002, 30}, {3003, 15}, {3004, 15},
                                          {3005, 10}, {8003, 5},  {9002, 5}};
// Used for bank slips, the species writePayment handles after payroll and payable.
constexpr WeightedCode expenseItems[] = {{5001, 25}, {5002, 20}, {5003, 20},
                                         {5004, 15}, {5005, 10}, {6002, 10}};
constexpr WeightedCode payrollItems[] = {{4001, 60}, {4002, 25}, {4003, 15}};
// One receivable title in ten carries no item.
constexpr WeightedCode receivableItems[] = {{1001, 45}, {1002, 30}, {1004, 10}, {2002, 5}, {0, 10}};
constexpr WeightedCode chequeItems[] = {{1001, 70}, {1003, 25}, {0, 5}};

constexpr std::pair<const char*, int> payableOrigins[] = {{"P", 60}, {"B", 12}, {"O", 6}, {"C", 6},
                                                          {"F", 6},  {"I", 5},  {"X", 5}};
constexpr std::pair<const char*, int> receivableOrigins[] = {{"R", 60}, {"B", 12}, {"O", 6},
                                                             {"C", 6},  {"N", 8},  {"D", 8}};

} // namespace

// Writes the run day by day, and the order within a day matters. The treasury step judges the
// balances left by the day's movements, so it follows them; it moves money itself, so the daily
// balances come last.
void ErpGenerator::writeDays()
{
    for (int day = 0; day < m_options.days; ++day) {
        const Date date = m_options.start.plusDays(day);
        if (!date.weekend())
            writeQuotations(date);
        // Integer division: 40 movements a day become 4 at the weekend, and fewer than 10 become
        // none.
        const int target =
            date.weekend() ? m_options.movementsPerDay / 10 : m_options.movementsPerDay;
        // Transfers count as two, so a day can exceed its target by one: at 39 of 40, a transfer
        // ends it at 41. Sources that find no account still return 1, which keeps the loop finite.
        // Treasury movements come on top of the target.
        for (int produced = 0; produced < target;)
            produced += writeOneSource(date, day);
        writeTreasury(date, day);
        writeDailyBalances(date);
    }
}

// Picks one source by weight and returns how many movements to count for it. The weights add up to
// 100 and follow the order of the case labels; the last one, 3, belongs to default.
int ErpGenerator::writeOneSource(Date date, int day)
{
    static constexpr int weights[] = {30, 25, 8, 22, 8, 4, 3};
    switch (m_random.weighted(weights)) {
    case 0:
        return writePayment(date, day);
    case 1:
        return writeReceipt(date, day);
    case 2:
        return writeCheque(date, day);
    case 3:
        return writePlainLine(date, day);
    case 4:
        return writeTransfer(date, day);
    case 5:
        return writeAutomaticTransfer(date, day);
    default:
        return writeIntercompanyTransfer(date, day);
    }
}

// Draws accounts at random until one is usable on the given day. Foreign-currency and investment
// accounts that pass the other checks are still turned down 70 times in 100. Returns null after
// 1000 failed draws, which callers must handle.
ErpGenerator::Account* ErpGenerator::pickAccount(int day, bool nationalCurrencyOnly)
{
    // Few accounts are excluded, so drawing again until one fits ends quickly.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        Account& a = m_accounts[m_random.below(m_accounts.size())];
        // An inactive account works normally until its closing day: with closedFromDay 50 it can
        // be drawn on days 0 to 49.
        if (!a.active && day >= a.closedFromDay)
            continue;
        if (nationalCurrencyOnly && a.index != 1)
            continue;
        // Foreign-currency and investment accounts move less than the others.
        if ((a.index != 1 || !a.cashFlow) && m_random.percent(70))
            continue;
        return &a;
    }
    // Callers answer null by counting one movement without writing it, or by falling back to a
    // plain line.
    return nullptr;
}

// Finds the other side of a transfer among open national-currency accounts, in the same company or
// outside it. It collects the candidates before drawing, because there may well be none, and then
// returns null. Investment accounts are as likely as others here.
ErpGenerator::Account* ErpGenerator::pickOtherAccount(const Account& from, int day,
                                                      bool sameCompany)
{
    std::vector<Account*> candidates;
    for (Account& a : m_accounts) {
        if (&a == &from || a.index != 1 || (!a.active && day >= a.closedFromDay))
            continue;
        // Comparing the two booleans serves both cases: true keeps accounts of the same company,
        // false keeps those of the others.
        if ((a.company == from.company) == sameCompany)
            candidates.push_back(&a);
    }
    if (candidates.empty())
        return nullptr;
    return candidates[m_random.below(candidates.size())];
}

// Gives the second company column of titles and cheques: usually the account's own company,
// otherwise a draw over all companies that can land on the same one again. With a single company
// no random number is used up.
std::int64_t ErpGenerator::localCompany(std::int64_t company)
{
    if (m_options.companies == 1 || m_random.percent(75))
        return company;
    return m_random.between(1, m_options.companies);
}

// Divides by five with a floor of 100 cents: 200000 becomes 40000, and 500 becomes exactly 100.
// National-currency amounts pass unchanged.
std::int64_t ErpGenerator::amountFor(const Account& account, std::int64_t cents) const
{
    // Foreign-currency accounts hold smaller figures in their own currency.
    return account.index == 1 ? cents : std::max<std::int64_t>(cents / 5, 100);
}

// Every movement in this file is booked here, which keeps the running balance in step with the
// rows. Callers pass a positive amount and leave the sign to the species, whose code must lie
// between 1 and 12. The sequence returned links payments, receipts, cheques and credit sides of
// transfers to the movement.
std::int64_t ErpGenerator::writeMovement(Account& account, Date date, std::int64_t cents,
                                         int species, int history, std::optional<std::int64_t> item,
                                         std::optional<std::int64_t> counterpart,
                                         const std::string& document, const std::string& text)
{
    const std::int64_t sequence = ++m_seq.movement;
    // The parameter hides the table of the same name, hence the qualified access. Species 7 reads
    // entry 6, type C, a credit. The string_view makes this a comparison of text, not of pointers.
    const bool credit = std::string_view(catalogue::species[species - 1].type) == "C";
    account.balanceCents += credit ? cents : -cents;
    // Tells writeDailyBalances that this account needs a balance row today.
    account.moved = true;
    emit(m_t.movimento, {integer(sequence), integer(account.company), integer(account.sequence),
                         date, money(cents), integer(species), integer(history), optional(item),
                         optional(counterpart), document, text});
    return sequence;
}

// Writes a paid title with its costs, the bank movement and the payment joining them. The title's
// number is needed by the costs and the payment, and the movement's sequence by the payment, which
// is therefore written last. Counts as one movement.
int ErpGenerator::writePayment(Date date, int day)
{
    Account* account = pickAccount(day, false);
    if (!account)
        return 1;
    // Parallel arrays: the position drawn from the weights selects the species, so 65 in 100 are
    // ordinary payables.
    static constexpr int speciesWeights[] = {65, 25, 10};
    static constexpr int speciesCodes[] = {species_code::payable, species_code::bankSlip,
                                           species_code::payroll};
    const int species = speciesCodes[m_random.weighted(speciesWeights)];
    const std::int64_t value =
        amountFor(*account, species == species_code::payroll ? draw(m_random, payrollAmounts)
                                                             : draw(m_random, payableAmounts));
    const std::int64_t supplier = m_random.between(1, m_suppliers);
    const std::int64_t title = ++m_seq.titlePayable;
    const std::string document = numbered("NF", ++m_seq.document);
    // Early is only drawn when the title is not late, so it applies to 10 percent of the remaining
    // 80, or 8 in 100 overall. Interest and discount thus never occur together.
    const bool late = m_random.percent(20);
    const bool early = !late && m_random.percent(10);
    // A braced list is evaluated from left to right, so the random draws inside it keep a fixed
    // order, which repeatable output relies on. Moving a column that draws changes the rows of a
    // given seed. A late title gets a due date before the payment date, the others the same day or
    // up to a few days after.
    emit(m_t.tituloPagar,
         {integer(title), integer(account->company), integer(localCompany(account->company)),
          integer(supplier), integer(species), document, integer(m_random.between(1, 3)),
          date.plusDays(-m_random.between(5, 60)),
          date.plusDays(late ? -m_random.between(1, 20) : m_random.between(0, 5)), money(value),
          std::string(pickOrigin(m_random, payableOrigins)), std::string("P")});

    // One to three cost allocations that add up to the title's value.
    static constexpr int allocationWeights[] = {60, 30, 10};
    // The position drawn is 0, 1 or 2, hence the added one.
    const int allocations = 1 + static_cast<int>(m_random.weighted(allocationWeights));
    std::int64_t remaining = value;
    for (int i = 0; i < allocations; ++i) {
        std::int64_t part = remaining;
        // Each part but the last takes 20 to 60 percent of what is left, and the last takes the
        // rest, so rounding loses nothing. For 10000 in three parts, 40 percent takes 4000, 50
        // percent of 6000 takes 3000, and 3000 remain. A remainder of one or two cents is not
        // split.
        if (i + 1 < allocations && remaining > 2)
            part = std::max<std::int64_t>(1, remaining * m_random.between(20, 60) / 100);
        remaining -= part;
        const std::optional<std::int64_t> item =
            species == species_code::payroll   ? pickCode(m_random, payrollItems)
            : species == species_code::payable ? pickCode(m_random, supplierItems)
                                               : pickCode(m_random, expenseItems);
        emit(m_t.custo, {integer(++m_seq.cost), integer(title), optional(item), money(part)});
        // Stops early when a tiny remainder was taken whole; otherwise the next round would write
        // a cost of zero.
        if (remaining == 0)
            break;
    }

    // Rates are in thousandths: 0.5 to 3 percent interest, 1 to 5 percent discount. A late title
    // of 100000 cents at 20 pays 2000 interest, so 102000 leave the account.
    const std::int64_t interest = late ? value * m_random.between(5, 30) / 1000 : 0;
    const std::int64_t discount = early ? value * m_random.between(10, 50) / 1000 : 0;
    const std::int64_t net = value + interest - discount;
    // The movement has no item of its own; the items of a payment are in the title's cost rows.
    // The net amount is booked, not the title's value.
    const std::int64_t movement = writeMovement(
        *account, date, net, species, history_code::payment, std::nullopt, std::nullopt, document,
        "PAGTO " + document + " FORNECEDOR " + std::to_string(supplier));
    emit(m_t.pagamento, {integer(++m_seq.payment), integer(title), integer(movement), date,
                         money(value), money(interest), money(discount), money(net)});

    // This title takes its own number and document but has no costs, payment or movement, so the
    // balance is untouched. It repeats the paid title's species and value.
    if (m_random.percent(10)) {
        // A title still open, due later.
        emit(m_t.tituloPagar,
             {integer(++m_seq.titlePayable), integer(account->company), integer(account->company),
              integer(m_random.between(1, m_suppliers)), integer(species),
              numbered("NF", ++m_seq.document), integer(1), date,
              date.plusDays(m_random.between(10, 90)), money(value),
              std::string(pickOrigin(m_random, payableOrigins)), std::string("A")});
    }
    return 1;
}

// The incoming counterpart of writePayment: title, movement, then the receipt that joins them. The
// item stands on the title itself, so there are no cost rows.
int ErpGenerator::writeReceipt(Date date, int day)
{
    Account* account = pickAccount(day, false);
    if (!account)
        return 1;
    const int species =
        m_random.percent(80) ? species_code::receivable : species_code::promissoryNote;
    const std::int64_t value = amountFor(*account, draw(m_random, receivableAmounts));
    const std::int64_t customer = m_random.between(1, m_customers);
    const std::int64_t title = ++m_seq.titleReceivable;
    const std::string document = numbered("DP", ++m_seq.document);
    // As with payments, the two exclude each other: 15 in 100 are late, and 10 percent of the
    // other 85 are early.
    const bool late = m_random.percent(15);
    const bool early = !late && m_random.percent(10);
    emit(m_t.tituloReceber,
         {integer(title), integer(account->company), integer(localCompany(account->company)),
          integer(customer), integer(species), document, integer(m_random.between(1, 4)),
          date.plusDays(-m_random.between(10, 90)),
          date.plusDays(late ? -m_random.between(1, 30) : m_random.between(0, 3)), money(value),
          std::string(pickOrigin(m_random, receivableOrigins)),
          optional(pickCode(m_random, receivableItems)), std::string("P")});
    // Interest of 0.5 to 4 percent or a discount of 1 to 3: a late title of 250000 cents at 12
    // thousandths earns 3000 and credits 253000.
    const std::int64_t interest = late ? value * m_random.between(5, 40) / 1000 : 0;
    const std::int64_t discount = early ? value * m_random.between(10, 30) / 1000 : 0;
    const std::int64_t net = value + interest - discount;
    const std::int64_t movement = writeMovement(
        *account, date, net, species, history_code::receipt, std::nullopt, std::nullopt, document,
        "RECEB " + document + " CLIENTE " + std::to_string(customer));
    emit(m_t.recebimento, {integer(++m_seq.receipt), integer(title), integer(movement), date,
                           money(value), money(interest), money(discount), money(net)});
    return 1;
}

// Writes a cheque deposited today, its movement, and the row linking the two. Only
// national-currency accounts are drawn, so the amount needs no scaling by amountFor.
int ErpGenerator::writeCheque(Date date, int day)
{
    Account* account = pickAccount(day, true);
    if (!account)
        return 1;
    const std::int64_t value = draw(m_random, chequeAmounts);
    const std::int64_t customer = m_random.between(1, m_customers);
    const std::int64_t cheque = ++m_seq.cheque;
    // The printed number is random and may repeat; rows refer to a cheque by its sequence instead.
    const std::string number = numbered("CH", m_random.between(1, 999999));
    const std::int64_t drawnOn = catalogue::banks[m_random.below(std::size(catalogue::banks))].code;
    emit(m_t.cheque,
         {integer(cheque), integer(account->company), integer(localCompany(account->company)),
          integer(customer), optional(pickCode(m_random, chequeItems)), number, integer(drawnOn),
          date.plusDays(-m_random.between(10, 90)), date, money(value), std::string("L")});
    const std::int64_t movement = writeMovement(
        *account, date, value, species_code::cheque, history_code::cheque, std::nullopt,
        std::nullopt, number, "DEP CHEQUE PRÉ " + number + " CLIENTE " + std::to_string(customer));
    emit(m_t.movimentoCheque,
         {integer(++m_seq.chequeMovement), integer(cheque), integer(movement), date, money(value)});

    // Only the cheque row is written, without a movement, so the balance does not change. It keeps
    // the bank drawn above but draws a new customer, number and amount.
    if (m_random.percent(10)) {
        // A cheque still in the drawer, good for a later day.
        emit(m_t.cheque,
             {integer(++m_seq.cheque), integer(account->company), integer(account->company),
              integer(m_random.between(1, m_customers)), optional(pickCode(m_random, chequeItems)),
              numbered("CH", m_random.between(1, 999999)), integer(drawnOn), date,
              date.plusDays(m_random.between(5, 60)), money(draw(m_random, chequeAmounts)),
              std::string("A")});
    }
    return 1;
}

// Writes a single movement without a title or cheque behind it, so the item goes directly on the
// movement. It also stands in for transfers that find no second account.
int ErpGenerator::writePlainLine(Date date, int day)
{
    struct Kind
    {
        int species, history, weight;
        AmountRange amount;
        WeightedCode items[3];
        const char* text;
    };
    // Entries with fewer than three items are padded with {0, 0}, which adds no weight and would
    // mean no item anyway.
    static constexpr Kind kinds[] = {
        {species_code::bankFee,
         history_code::bankFee,
         25,
         {500, 15000, 1},
         {{6001, 80}, {6003, 12}, {0, 8}},
         "TARIFA BANCÁRIA"},
        {species_code::yield,
         history_code::yield,
         10,
         {1000, 200000, 1},
         {{2001, 90}, {0, 10}, {0, 0}},
         "RENDIMENTO APLICAÇÃO"},
        {species_code::deposit,
         history_code::deposit,
         35,
         {20000, 3000000, 1},
         {{1003, 60}, {0, 40}, {0, 0}},
         "DEPÓSITO EM DINHEIRO"},
        {species_code::taxes,
         history_code::taxes,
         20,
         {5000, 800000, 1},
         {{7001, 40}, {7002, 35}, {7003, 25}},
         "GUIA DE RECOLHIMENTO"},
        {species_code::payroll,
         history_code::payroll,
         10,
         {100000, 3000000, 1},
         {{4001, 70}, {4002, 30}, {0, 0}},
         "FOLHA DE PAGAMENTO"},
    };
    // The position drawn here selects the entry in kinds, so both lists need the same length and
    // order when a kind is added.
    static constexpr int weights[] = {25, 10, 35, 20, 10};
    const Kind& kind = kinds[m_random.weighted(weights)];

    // Yields go to investment accounts when there are any.
    Account* account = nullptr;
    // The remaining 40 percent of yields, and those of a run without investment accounts, use the
    // ordinary pick below.
    if (kind.history == history_code::yield && m_random.percent(60)) {
        std::vector<Account*> investments;
        for (Account& a : m_accounts)
            if (!a.cashFlow)
                investments.push_back(&a);
        if (!investments.empty())
            account = investments[m_random.below(investments.size())];
    }
    if (!account)
        account = pickAccount(day, false);
    if (!account)
        return 1;
    const std::int64_t value =
        amountFor(*account, m_random.between(kind.amount.low, kind.amount.high));
    const auto item = pickCode(m_random, kind.items);
    writeMovement(*account, date, value, kind.species, kind.history, item, std::nullopt,
                  numbered("DOC", ++m_seq.document), kind.text);
    return 1;
}

// Moves money between two accounts of one company as a debit and a credit with the same amount,
// item and document. Both accounts are in national currency, so one figure fits both. Returns 2,
// or the count of the plain line written when no pair exists.
int ErpGenerator::writeTransfer(Date date, int day)
{
    Account* from = pickAccount(day, true);
    Account* to = from ? pickOtherAccount(*from, day, true) : nullptr;
    if (!to)
        return writePlainLine(date, day);
    const std::int64_t value = draw(m_random, transferAmounts);
    const std::optional<std::int64_t> item =
        m_random.percent(70) ? std::optional<std::int64_t>(9501) : std::nullopt;
    const std::string document = numbered("TRF", ++m_seq.document);
    // The debit is written first because the credit stores its sequence as counterpart; the
    // debit's own counterpart stays empty.
    const std::int64_t debit =
        writeMovement(*from, date, value, species_code::transferOut, history_code::transfer, item,
                      std::nullopt, document, "TRANSF. PARA CONTA " + std::to_string(to->sequence));
    writeMovement(*to, date, value, species_code::transferIn, history_code::transferCredit, item,
                  debit, document, "TRANSF. DA CONTA " + std::to_string(from->sequence));
    return 2;
}

// Writes one side only, with no counterpart account: an application debits the account, a
// redemption credits it, each with half the draws. Amounts run from 500.00 to 50,000.00.
int ErpGenerator::writeAutomaticTransfer(Date date, int day)
{
    Account* account = pickAccount(day, true);
    if (!account)
        return 1;
    const bool application = m_random.percent(50);
    const std::int64_t value = m_random.between(50000, 5000000);
    writeMovement(*account, date, value,
                  application ? species_code::transferOut : species_code::transferIn,
                  application ? history_code::application : history_code::redemption,
                  application ? 8001 : 8002, std::nullopt, numbered("AUT", ++m_seq.document),
                  application ? "APLICAÇÃO AUTOMÁTICA" : "RESGATE AUTOMÁTICO");
    return 1;
}

// Works like writeTransfer but looks for an account outside the company. When no other company has
// a usable one, a plain line is written instead.
int ErpGenerator::writeIntercompanyTransfer(Date date, int day)
{
    Account* from = pickAccount(day, true);
    Account* to = from ? pickOtherAccount(*from, day, false) : nullptr;
    if (!to)
        return writePlainLine(date, day);
    const std::int64_t value = draw(m_random, transferAmounts);
    const std::optional<std::int64_t> item =
        m_random.percent(60) ? std::optional<std::int64_t>(9502) : std::nullopt;
    const std::string document = numbered("TRE", ++m_seq.document);
    const std::int64_t debit = writeMovement(
        *from, date, value, species_code::transferOut, history_code::intercompany, item,
        std::nullopt, document, "TRANSF. PARA EMPRESA " + std::to_string(to->company));
    writeMovement(*to, date, value, species_code::transferIn, history_code::transferCredit, item,
                  debit, document, "TRANSF. DA EMPRESA " + std::to_string(from->company));
    return 2;
}

// End of day: automatic redemptions cover low balances, automatic applications take the
// excess of high ones, and an account closing tomorrow is emptied into another account.
void ErpGenerator::writeTreasury(Date date, int day)
{
    constexpr std::int64_t low = 500000, refill = 5000000;    // 5,000.00 and 50,000.00
    constexpr std::int64_t high = 100000000, keep = 50000000; // 1 million and 500,000.00
    // A closing transfer also changes another account's balance. If that account comes later in
    // the list, its limits are checked with the new balance; if it came earlier, it is not checked
    // again today.
    for (Account& account : m_accounts) {
        if (!account.active && day >= account.closedFromDay)
            continue;
        // This is the last day pickAccount may still use the account, and the day's sources have
        // already run. With closedFromDay 50 the transfer is made on day 49.
        if (!account.active && day == account.closedFromDay - 1) {
            Account* other = pickOtherAccount(account, day, true);
            const std::int64_t balance = account.balanceCents;
            if (!other || balance == 0)
                continue;
            // An overdrawn account is settled in the opposite direction: at -30000 the other
            // account pays in 300.00. Either way the value is positive and the closing account
            // stands at zero after both movements.
            Account& from = balance > 0 ? account : *other;
            Account& to = balance > 0 ? *other : account;
            const std::int64_t value = balance > 0 ? balance : -balance;
            const std::string document = numbered("ENC", ++m_seq.document);
            const std::int64_t debit =
                writeMovement(from, date, value, species_code::transferOut, history_code::transfer,
                              9501, std::nullopt, document,
                              "ENCERRAMENTO DA CONTA " + std::to_string(account.sequence));
            writeMovement(to, date, value, species_code::transferIn, history_code::transferCredit,
                          9501, debit, document,
                          "ENCERRAMENTO DA CONTA " + std::to_string(account.sequence));
            // Skips the limits below; the emptied account would otherwise count as low and be
            // refilled at once.
            continue;
        }
        if (account.balanceCents < low) {
            // Rounds up to whole thousands (100000 cents), so the balance ends at or above the
            // refill level. At 123456 cents, 4876544 are needed and 4900000 are booked, leaving
            // 5023456.
            const std::int64_t value = (refill - account.balanceCents + 99999) / 100000 * 100000;
            writeMovement(account, date, value, species_code::transferIn, history_code::redemption,
                          8002, std::nullopt, numbered("AUT", ++m_seq.document),
                          "RESGATE AUTOMÁTICO");
        } else if (account.balanceCents > high) {
            // Rounds down, so at least the amount to keep remains. From 123456789 cents the excess
            // is 73456789, of which 73400000 leave and 50056789 stay.
            const std::int64_t value = (account.balanceCents - keep) / 100000 * 100000;
            writeMovement(account, date, value, species_code::transferOut,
                          history_code::application, 8001, std::nullopt,
                          numbered("AUT", ++m_seq.document), "APLICAÇÃO AUTOMÁTICA");
        }
    }
}

// Writes a closing balance only for accounts that moved, even if their movements cancelled out;
// the others get no row for the day.
void ErpGenerator::writeDailyBalances(Date date)
{
    for (Account& account : m_accounts) {
        if (!account.moved)
            continue;
        emit(m_t.saldo, {integer(account.sequence), date, money(account.balanceCents)});
        // Cleared for the next day; otherwise the account would get a row on every later day.
        account.moved = false;
    }
}

} // namespace talus::erp
