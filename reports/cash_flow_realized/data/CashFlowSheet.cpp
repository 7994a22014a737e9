/*
 * Turns the fortnight table into lines with one figure per day of the whole period. A first pass
 * over the fortnights adds up each item and account by day and merges their printing order. A
 * second pass walks the merged items, writing headings where a level begins and totals where it
 * ends; the movement, bank and final balance lines close the sheet. Amounts are added as they
 * stand and rounded only when a line is built.
 */
#include "reports/cash_flow_realized/data/CashFlowSheet.h"

#include "platform/report/NumberFormat.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <tuple>

namespace talus::reports {

namespace {
using Line = CashFlowSheet::Line;

// What the report prints for an amount: the cent it rounds to, nothing for none or zero.
std::optional<double> printed(const std::optional<double>& amount)
{
    if (!amount)
        return std::nullopt;
    // Zero is tested after rounding, so 0.004 prints blank just like a missing amount.
    const double cents = report::roundHalfAway(*amount, 2);
    return cents == 0 ? std::nullopt : std::optional<double>(cents);
}

using ItemKey = std::tuple<QString, QString, QString, qint64, QString>;
// The code is part of the key, so items with the same description but different codes keep
// separate lines. The first three parts are the outline levels, which of() compares by position.
ItemKey keyOf(const ReportRow& row)
{
    return {row.descricaoTipo, row.origem, row.descricaoGrupo, row.codigoEmpenho, row.descricao};
}

// Keys in the order they print: each fortnight's sequence merged into the one before, a key
// new to it placed after the key that preceded it there.
template <class Key> class PrintedOrder
{
public:
    // Call before each fortnight. Otherwise a new key that opens the fortnight would land after
    // the last key of the previous one instead of at the front.
    void startSequence() { m_after = -1; }
    // A known key stays where it is and only marks the point after which the next new key goes. If
    // A, C is followed by a sequence A, B, C, then A is found at 0, B is inserted at 1 and C is
    // found at 2, giving A, B, C.
    int place(const Key& key)
    {
        const auto found = std::find(m_keys.begin(), m_keys.end(), key);
        if (found != m_keys.end()) {
            m_after = int(found - m_keys.begin());
            return m_after;
        }
        m_keys.insert(m_keys.begin() + (m_after + 1), key);
        return ++m_after;
    }
    const std::vector<Key>& keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
    int m_after = -1;
};

struct Amounts
{
    std::vector<std::optional<double>> days;
    void add(int day, const std::optional<double>& amount)
    {
        // A missing amount leaves the day untouched, so a day stays blank until something is added
        // to it.
        if (!amount)
            return;
        days[size_t(day)] = days[size_t(day)].value_or(0) + *amount;
    }
};

// The days are taken by value, so rounding changes the line's own copy and not the caller's
// running sums.
Line line(Line::Kind kind, int level, const QString& caption,
          std::vector<std::optional<double>> days)
{
    for (auto& day : days)
        day = printed(day);
    return Line{kind, level, caption, std::move(days)};
}
} // namespace

CashFlowSheet CashFlowSheet::of(const CashFlowTable& table, const QDate& first, const QDate& last)
{
    CashFlowSheet sheet;
    for (QDate day = first; day <= last; day = day.addDays(1))
        sheet.m_days.append(day);
    const size_t dayCount = size_t(sheet.m_days.size());
    const CashFlowCalendar calendar(first, last);
    // Maps a fortnight's column to its place in the whole period. Columns count from 0 but the
    // calendar's days from 1, hence the + 1; a date 15 days after first gets index 15.
    const auto dayIndex = [&](int quinzena, int column) {
        return int(first.daysTo(calendar.date(quinzena, column + 1)));
    };

    PrintedOrder<ItemKey> items;
    PrintedOrder<std::pair<QString, QString>> accounts;
    std::map<ItemKey, Amounts> itemAmounts;
    std::map<std::pair<QString, QString>, Amounts> accountAmounts;
    Amounts movement{std::vector<std::optional<double>>(dayCount)};
    Amounts finalBalance{std::vector<std::optional<double>>(dayCount)};
    for (const int quinzena : table.fortnights()) {
        const int days = calendar.daysInPeriod(quinzena);
        items.startSequence();
        for (const ReportRow& row : table.rowsOf(quinzena)) {
            items.place(keyOf(row));
            // Blank days are created only for a new key; an item that prints in several fortnights
            // keeps adding to the same entry.
            Amounts& amounts =
                itemAmounts.try_emplace(keyOf(row), Amounts{std::vector<std::optional<double>>(dayCount)})
                    .first->second;
            for (int d = 0; d < days; ++d) {
                amounts.add(dayIndex(quinzena, d), row.dias[size_t(d)]);
                movement.add(dayIndex(quinzena, d), row.dias[size_t(d)]);
            }
        }
        const CashFlowTable::Fortnight* fortnight = table.fortnight(quinzena);
        // Without balances read, the fortnight's days stay blank in the bank lines and in the
        // final balance.
        if (!fortnight || !fortnight->balancesRead)
            continue;
        accounts.startSequence();
        for (const BalanceRow& account : fortnight->accounts) {
            const std::pair key{account.numeroConta, account.descricao};
            accounts.place(key);
            Amounts& amounts =
                accountAmounts.try_emplace(key, Amounts{std::vector<std::optional<double>>(dayCount)})
                    .first->second;
            for (int d = 0; d < days; ++d)
                amounts.add(dayIndex(quinzena, d), account.dias[size_t(d)]);
        }
        // Taken from the balance the table already worked out, not derived again from the sums
        // gathered here.
        for (int d = 0; d < days; ++d)
            finalBalance.add(dayIndex(quinzena, d), fortnight->finalBalance.dias[size_t(d)]);
    }

    // Headings where the kind, the origin or the group changes; each ends with its total, as
    // the report's group footers print them.
    const auto text = [](const char* source) {
        return QCoreApplication::translate("CashFlowSheet", source);
    };
    const auto empty = [dayCount] { return std::vector<std::optional<double>>(dayCount); };
    const std::vector<ItemKey>& ordered = items.keys();
    Amounts kindTotal{empty()}, originTotal{empty()}, groupTotal{empty()};
    for (size_t i = 0; i < ordered.size(); ++i) {
        const auto& [tipo, origem, grupo, empenho, descricao] = ordered[i];
        // A change at an outer level counts as a change at every inner one: depth 0 compares the
        // kind, 1 also the origin, 2 also the group. The same group name under another origin thus
        // gets its own heading and total.
        const auto differs = [&](size_t j, int depth) {
            const ItemKey& other = ordered[j];
            return std::get<0>(other) != tipo || (depth > 0 && std::get<1>(other) != origem) ||
                   (depth > 1 && std::get<2>(other) != grupo);
        };
        if (i == 0 || differs(i - 1, 0))
            sheet.m_lines.append(Line{Line::Kind::Heading, 0, tipo, empty()});
        if (i == 0 || differs(i - 1, 1))
            sheet.m_lines.append(Line{Line::Kind::Heading, 1, origem, empty()});
        if (i == 0 || differs(i - 1, 2))
            sheet.m_lines.append(Line{Line::Kind::Heading, 2, grupo, empty()});
        const std::vector<std::optional<double>>& amounts = itemAmounts.at(ordered[i]).days;
        sheet.m_lines.append(line(Line::Kind::Item, 3, descricao, amounts));
        // Totals add unrounded amounts, so they may differ from the sum of the printed figures:
        // two items of 0.004 print blank, yet their total of 0.008 prints 0.01.
        for (size_t d = 0; d < dayCount; ++d) {
            for (Amounts* total : {&kindTotal, &originTotal, &groupTotal})
                total->add(int(d), amounts[d]);
        }
        const bool last = i + 1 == ordered.size();
        // Totals close from the inside out, group before origin before kind, and each is reset so
        // that the next block starts blank.
        if (last || differs(i + 1, 2)) {
            sheet.m_lines.append(line(Line::Kind::GroupTotal, 2, grupo, groupTotal.days));
            groupTotal = Amounts{empty()};
        }
        if (last || differs(i + 1, 1)) {
            sheet.m_lines.append(
                line(Line::Kind::GroupTotal, 1, text("Total %1").arg(origem), originTotal.days));
            originTotal = Amounts{empty()};
        }
        if (last || differs(i + 1, 0)) {
            sheet.m_lines.append(
                line(Line::Kind::GroupTotal, 0, text("Total %1").arg(tipo), kindTotal.days));
            kindTotal = Amounts{empty()};
        }
    }
    // The lines from here on are written even when there are no items or accounts; their figures
    // are then blank.
    sheet.m_lines.append(line(Line::Kind::Movement, 0, text("Saldo Movimento"), movement.days));
    sheet.m_lines.append(Line{Line::Kind::Heading, 0, text("Banco"), empty()});
    Amounts bankTotal{empty()};
    for (const auto& key : accounts.keys()) {
        const std::vector<std::optional<double>>& amounts = accountAmounts.at(key).days;
        sheet.m_lines.append(
            line(Line::Kind::Account, 1, key.first + QStringLiteral("  ") + key.second, amounts));
        for (size_t d = 0; d < dayCount; ++d)
            bankTotal.add(int(d), amounts[d]);
    }
    sheet.m_lines.append(line(Line::Kind::GroupTotal, 0, text("Total Banco"), bankTotal.days));
    sheet.m_lines.append(line(Line::Kind::FinalBalance, 0, text("Saldo Final"), finalBalance.days));
    return sheet;
}

} // namespace talus::reports
