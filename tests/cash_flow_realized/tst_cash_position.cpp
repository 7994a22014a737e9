/*
 * Checks the cash position chart from its arithmetic up to the window a user opens. The early
 * tests feed hand-made days to the series and chart functions and compare ticks, weeks, bars and
 * titles with worked figures. One test runs the real report on a fixture database and compares the
 * chart's days with the printed pages, and the last moves the mouse over a live window. Amounts in
 * a day are whole cents, while the plotted values are in currency units. The database, the default
 * locale and the form harness are set up once and shared by the tests.
 */
#include "../queries/ErpFixture.h"
#include "FormHarness.h"

#include "framework/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/report/NumberFormat.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/chart/CashPositionChart.h"
#include "reports/cash_flow_realized/chart/CashPositionSeries.h"
#include "reports/cash_flow_realized/chart/CashPositionWindow.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using talus::report::Page;
using talus::reports::CashPositionChart;
using talus::reports::CashPositionDay;
using talus::reports::CashPositionSeries;
using talus::reports::TF_RFluxoCaixaDiarioRealizado;

namespace {
// Three fortnights from 01/03 to 09/04/2025; one day with a credit and a debit of the same
// item (they net to zero), one with an inflow and an outflow of different items.
QString periodRows()
{
    // In accountLine the argument after the amount sets the direction: 2 is an outflow, as with
    // the 80.25 that the chart test expects as -8025 cents. On 04/03 the two lines of 100.00
    // differ only in it and share item 202, so they cancel, while on 20/03 500.00 and 80.25 belong
    // to different items and both remain.
    return realAndDollarAccounts() +
           receipt(1, iso2025(3, 1), QStringLiteral("1000.00"), QStringLiteral("R"),
                   QStringLiteral("101")) +
           accountLine(2, 900, iso2025(3, 3), QStringLiteral("1234.50"), 2, QStringLiteral("201")) +
           accountLine(3, 900, iso2025(3, 4), QStringLiteral("100.00"), 1, QStringLiteral("202")) +
           accountLine(4, 900, iso2025(3, 4), QStringLiteral("100.00"), 2, QStringLiteral("202")) +
           receipt(5, iso2025(3, 20), QStringLiteral("500.00"), QStringLiteral("R"),
                   QStringLiteral("102")) +
           accountLine(7, 900, iso2025(3, 20), QStringLiteral("80.25"), 2, QStringLiteral("201")) +
           payment(6, iso2025(4, 5), QStringLiteral("250.00"), QStringLiteral("250.00"),
                   QStringLiteral("P"), {QStringLiteral("203:250.00")});
}

// Consecutive days from first, each with an inflow, an outflow and a balance of its own.
std::vector<CashPositionDay> daysFrom(const QDate& first, int count)
{
    // Amounts are in cents: day 0 gets 1000 in, 500 out and a balance of 100000, day 1 gets 2000,
    // 500 and 100001. Since inflows grow by day, a sum over the wrong days gives a different
    // total.
    std::vector<CashPositionDay> days;
    for (int i = 0; i < count; ++i)
        days.push_back(CashPositionDay{first.addDays(i), 1000 * (i + 1), -500, 100000 + i});
    return days;
}

QString amount(qint64 cents)
{
    // The second section of the format puts negative amounts in parentheses, so -8025 cents
    // becomes (80.25). QLocale() is the default locale, which initTestCase must have set before
    // this is called.
    return talus::report::formatNumber(cents / 100.0, u"#,0.00;(#,0.00)", QLocale(), true);
}
} // namespace

// The cash position chart: its figures from the report's own rows and final balances, the
// window the preview opens, and the files it writes.
class TestCashPosition : public QObject
{
    Q_OBJECT
private:
    // Declared before the harness so that, if cleanup does not run, the harness is still destroyed
    // first.
    std::unique_ptr<ErpFixture> m_erp;
    std::unique_ptr<FormHarness> m_harness;

private slots:
    void initTestCase()
    {
        m_erp = std::make_unique<ErpFixture>(periodRows());
        // This query runs on the fixture's database, so the fixture has to be built first.
        talus::db::Query company;
        company.sql().append(QStringLiteral("select pkg_talus_set_empresa(1)"));
        company.open();
        // The expected texts below, such as 500.00 and (80.25), are written with a decimal point,
        // so the locale must not depend on the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_harness = std::make_unique<FormHarness>();
    }

    void cleanupTestCase()
    {
        // No test clears the harness, so this catches an error reported during any of them. It has
        // to be read before the harness is destroyed.
        QCOMPARE(m_harness->errors, QStringList());
        m_harness.reset();
        m_erp.reset();
        QLocale::setDefault(QLocale::c());
    }

    void seriesOfRowsAndBalances()
    {
        // An amount is placed by a fortnight index from 0 and a day within it from 1. Fortnight 1,
        // day 2 is therefore 15 + 1 = 16 days after 01/03, which is 17/03. Positive amounts add to
        // the inflows and negative ones to the outflows, without netting: 1000.00 and -200.50 stay
        // 100000 and -20050 cents.
        CashPositionSeries series(date2025(3, 1), date2025(3, 20));
        series.addAmount(0, 1, 1000.0);
        series.addAmount(0, 1, -200.5);
        series.addAmount(0, 1, std::nullopt); // a day without amount
        series.addAmount(1, 2, -0.1);
        series.addAmount(1, 6, 7.0); // 21/03: after the period
        // Fortnights stay on this list until their final balances are set; the period of 20 days
        // touches two of them.
        QCOMPARE(series.unbalancedFortnights(), QList<int>({0, 1}));
        for (int k = 1; k <= 15; ++k)
            series.setFinalBalance(0, k, 5000.0 + k);
        // A fortnight without final balances yet has no days.
        QCOMPARE(series.days().size(), size_t(15));
        QCOMPARE(series.unbalancedFortnights(), QList<int>({1}));
        // All 15 balances are set although only five days of this fortnight lie in the period;
        // days() drops the rest. The values 0.3 and -0.1 have no exact binary form, so they also
        // check that amounts become exactly 30 and -10 cents.
        for (int k = 1; k <= 15; ++k)
            series.setFinalBalance(1, k, 0.3);
        const std::vector<CashPositionDay> days = series.days();
        QCOMPARE(days.size(), size_t(20)); // 01/03 .. 20/03, not past the end
        QCOMPARE(days.front().date, date2025(3, 1));
        QCOMPARE(days.front().inflows, 100000);
        QCOMPARE(days.front().outflows, -20050);
        QCOMPARE(days.front().movement(), 79950);
        QCOMPARE(days.front().finalBalance, 500100);
        QCOMPARE(days.at(16).date, date2025(3, 17));
        QCOMPARE(days.at(16).outflows, -10);
        QCOMPARE(days.at(16).finalBalance, 30);
        QCOMPARE(days.back().date, date2025(3, 20));
    }

    void amountTicks_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QList<double>>("ticks");
        // The ticks go outward to whole steps: with a step of 2000 the top value 9000 is covered
        // by 10000.
        QTest::newRow("positive") << 0.0 << 9000.0
                                  << QList<double>{0, 2000, 4000, 6000, 8000, 10000};
        // The low end goes outward too, from -1234.5 to -5000, and zero stays one of the ticks.
        QTest::newRow("around zero")
            << -1234.5 << 20000.0 << QList<double>{-5000, 0, 5000, 10000, 15000, 20000};
        // A range without height is widened to -1 .. 1, so the axis still has a span to draw.
        QTest::newRow("flat") << 0.0 << 0.0 << QList<double>{-1, -0.5, 0, 0.5, 1};
    }

    void amountTicks()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QList<double>, ticks);
        QCOMPARE(CashPositionSeries::ticks(low, high), ticks);
    }

    // Date labels on the months' first days; a short period on fixed days of the month.
    void dateTicks_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("labelled");
        // 31 + 28 + 31 + 30 days make 120, so the period ends on 30/04 and 01/05 gets no label.
        QTest::newRow("four months from the 1st")
            << date2025(1, 1) << 120
            << QStringList{u"01/01"_qs, u"01/02"_qs, u"01/03"_qs, u"01/04"_qs};
        // The start on the 17th gets no label of its own; the first one waits for the next month's
        // first day. The 90 days end on 16/04.
        QTest::newRow("three months from the 17th")
            << date2025(1, 17) << 90 << QStringList{u"01/02"_qs, u"01/03"_qs, u"01/04"_qs};
        // The 40 days end on 09/04. The 31st is not labelled, which would crowd the label of 01/04
        // next to it.
        QTest::newRow("forty days: 1st, 11th, 21st")
            << date2025(3, 1) << 40
            << QStringList{u"01/03"_qs, u"11/03"_qs, u"21/03"_qs, u"01/04"_qs};
        // The labels keep to fixed days of the month and do not count from the start: a period
        // from the 3rd to the 17th gets the 6th, 11th and 16th, not the 3rd, 8th and 13th.
        QTest::newRow("a fortnight: every fifth day") << date2025(3, 3) << 15
                                                      << QStringList{u"06/03"_qs, u"11/03"_qs,
                                                                     u"16/03"_qs};
        QTest::newRow("three days: each") << date2025(3, 12) << 3
                                          << QStringList{u"12/03"_qs, u"13/03"_qs, u"14/03"_qs};
        // 365 + 366 + 365 days, 2024 being a leap year, reach 31/12/2025. That is twelve quarters,
        // hence twelve labels.
        QTest::newRow("three years: every third month")
            << QDate(2023, 1, 1) << 1096
            << QStringList{u"01/01"_qs, u"01/04"_qs, u"01/07"_qs, u"01/10"_qs, u"01/01"_qs,
                           u"01/04"_qs, u"01/07"_qs, u"01/10"_qs, u"01/01"_qs, u"01/04"_qs,
                           u"01/07"_qs, u"01/10"_qs};
    }
    void dateTicks()
    {
        QFETCH(QDate, first);
        QFETCH(int, count);
        QFETCH(QStringList, labelled);
        const std::vector<CashPositionDay> days = daysFrom(first, count);
        QStringList seen;
        // The ticks are positions in the list of days, not dates, so each is looked up to get its
        // label.
        for (const int i : CashPositionSeries::dateTicks(days))
            seen << days[size_t(i)].date.toString(u"dd/MM"_qs);
        QCOMPARE(seen, labelled);
    }

    // Calendar weeks, Monday to Sunday, cut by the period's ends.
    void weeks()
    {
        // Thursday 27/02 .. Tuesday 11/03/2025.
        const std::vector<CashPositionDay> days = daysFrom(date2025(2, 27), 13);
        const std::vector<talus::reports::CashPositionWeek> weeks =
            CashPositionSeries::weeks(days);
        QCOMPARE(weeks.size(), size_t(3));
        // Thursday to Sunday are days 0 to 3. Their outflows are 4 * -500 = -2000, and both day
        // bounds are inclusive.
        QCOMPARE(weeks[0], (talus::reports::CashPositionWeek{0, 3, 1000 + 2000 + 3000 + 4000,
                                                             -2000}));
        QCOMPARE(weeks[1].firstDay, 4); // Monday 03/03
        QCOMPARE(weeks[1].lastDay, 10);
        QCOMPARE(weeks[1].outflows, -3500);
        // The last week is cut on Tuesday: days 11 and 12 have inflows of 12000 and 13000, and two
        // outflows of 500 make -1000.
        QCOMPARE(weeks[2], (talus::reports::CashPositionWeek{11, 12, 12000 + 13000, -1000}));
    }

    void nearestDay_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("day"); // -1: none
        // Days sit at whole x values and own half a unit on each side, so 3.49 still belongs to
        // day 3 and 3.51 to day 4. Positions beyond the ends, such as -0.4 and 9.45 with ten days,
        // give the first and the last day.
        QTest::newRow("on a day") << 3.0 << 10 << 3;
        QTest::newRow("just short of the next") << 3.49 << 10 << 3;
        QTest::newRow("past the middle") << 3.51 << 10 << 4;
        QTest::newRow("left of the first") << -0.4 << 10 << 0;
        QTest::newRow("right of the last") << 9.45 << 10 << 9;
        QTest::newRow("no days") << 0.0 << 0 << -1;
    }
    void nearestDay()
    {
        QFETCH(double, x);
        QFETCH(int, count);
        QFETCH(int, day);
        // With no days there is no nearest one and the result is empty; -1 stands for that because
        // it cannot be a day's index.
        QCOMPARE(CashPositionSeries::nearestDay(x, count).value_or(-1), day);
    }

    // Up to 90 days a bar a day; longer periods a bar a week, the balance line still daily.
    void barsByWeekAfterNinetyDays_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("weekly");
        QTest::newRow("90 days") << 90 << false;
        QTest::newRow("91 days") << 91 << true;
    }
    void barsByWeekAfterNinetyDays()
    {
        QFETCH(int, count);
        QFETCH(bool, weekly);
        const std::vector<CashPositionDay> days = daysFrom(date2025(1, 1), count);
        const std::unique_ptr<QChart> chart = CashPositionChart::build(days);
        QList<QAreaSeries*> areas;
        QList<QStackedBarSeries*> bars;
        QLineSeries* line = nullptr;
        // The series are sorted by type because the two layouts use different ones: stacked bars
        // for days, areas for weeks. The balance line is expected in both.
        for (QAbstractSeries* series : chart->series()) {
            if (auto* area = qobject_cast<QAreaSeries*>(series))
                areas << area;
            else if (auto* bar = qobject_cast<QStackedBarSeries*>(series))
                bars << bar;
            else if (auto* balance = qobject_cast<QLineSeries*>(series))
                line = balance;
        }
        QVERIFY(line);
        QCOMPARE(line->count(), count);
        // The weekly layout needs two areas, one for inflows and one for outflows, where the daily
        // one holds both as sets of a single stacked series.
        QCOMPARE(areas.size(), weekly ? 2 : 0);
        QCOMPARE(bars.size(), weekly ? 0 : 1);
        if (!weekly)
            return;
        // Each week's bar spans its days at the week's sum: 1/1/2025 is a Wednesday, its
        // week ends on Sunday 5/1.
        const QList<QPointF> outline = areas[0]->upperSeries()->points();
        // Each week adds four points to the outline. The 91 days make a first week of 5 days, 12
        // full weeks and a last one of 2 days, so 14 weeks and 56 points.
        QCOMPARE(outline.size(), int(CashPositionSeries::weeks(days).size()) * 4);
        QCOMPARE(outline[1].y(), (1000 + 2000 + 3000 + 4000 + 5000) / 100.0);
        // Points 1 and 2 are the top corners of the first week, whose days 0 to 4 cover -0.5 to
        // 4.5 on the axis. Point 4 opens the second week. The strict comparisons demand a gap
        // between the two bars.
        QVERIFY(outline[1].x() > -0.5 && outline[2].x() < 4.5 && outline[4].x() > 4.5);
    }

    // What the saved chart shows names the period and the companies.
    void titleNamesPeriodAndCompanies_data()
    {
        QTest::addColumn<QStringList>("companies"); // none: not said; one empty: all
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("all companies")
            << QStringList{QString()} << u"Período: 01/03/2025 a 31/03/2025 - Empresas: <Todas>"_qs;
        QTest::newRow("listed companies")
            << QStringList{u"1 - 2"_qs} << u"Período: 01/03/2025 a 31/03/2025 - Empresas: 1 - 2"_qs;
        QTest::newRow("companies not said, period of the days")
            << QStringList{} << u"Período: 03/03/2025 a 05/03/2025"_qs;
    }
    void titleNamesPeriodAndCompanies()
    {
        QFETCH(QStringList, companies);
        QFETCH(QString, subtitle);
        const std::vector<CashPositionDay> days = daysFrom(date2025(3, 3), 3);
        talus::reports::CashPositionCaption caption;
        if (!companies.isEmpty()) {
            // The caption's period deliberately differs from the days', 03/03 to 05/03, so the
            // expected subtitle shows which one is used. Without a caption the subtitle falls back
            // to the first and last day.
            caption = {date2025(3, 1), date2025(3, 31), companies.first()};
        }
        QCOMPARE(CashPositionChart::subtitle(days, caption), subtitle);
        const std::unique_ptr<QChart> chart = CashPositionChart::build(days, caption);
        // The title is compared in escaped form because chart titles can hold HTML, where a bare
        // <Todas> would be taken for a tag and not shown.
        QVERIFY(chart->title().contains(subtitle.toHtmlEscaped()));
    }

    // The chart the preview's "Gráfico" opens holds, day by day, the final balances and net
    // movements the report printed.
    void previewChartMatchesTheReport()
    {
        auto form = m_harness->showForm();
        form->AdrockDateTimeEdit1->setDate(date2025(3, 1));
        form->AdrockDateTimeEdit3->setDate(date2025(4, 9));
        form->AdrockDateTimeEdit2->setDate(date2025(4, 9));
        form->setFormatIndex(1);
        // Filled once the chart window has been read. Until then its emptiness tells the timer to
        // open the chart, and afterwards to close the preview.
        std::vector<CashPositionDay> shown;
        QString tip;
        QTimer poll;
        poll.setInterval(10);
        // The click on B_Visualiza does not return while the preview is open, so this timer does
        // the work in steps: wait for finished pages, open the chart, copy its days and close it,
        // then close the preview.
        connect(&poll, &QTimer::timeout, [&] {
            talus::reports::CashPositionWindow* chart = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* found = qobject_cast<talus::reports::CashPositionWindow*>(window))
                    chart = found;
            }
            // The chart is looked for before the preview, which may still be visible behind it. In
            // the other order, a tick with the chart open would press the button again.
            if (chart && chart->isVisible()) {
                shown = chart->days();
                chart->close();
                return;
            }
            talus::framework::TF_Preview* preview = talus::framework::F_Preview;
            if (!preview || !preview->isVisible() || form->ppReport().pageCount() == 0 ||
                form->ppReport().isGenerating())
                return;
            if (shown.empty()) {
                // Later: the chart window runs its own loop, where this timer must fire again.
                auto* button = preview->findChild<QToolButton*>(QStringLiteral("B_Grafico"));
                QTimer::singleShot(0, button, &QToolButton::click);
            } else
                preview->close();
        });
        poll.start();
        clickToolButton(*form, QStringLiteral("B_Visualiza"));
        poll.stop();

        const talus::report::Report& report = form->ppReport();
        // The 40 days fill pages of 15, 15 and 10.
        QCOMPARE(report.pageCount(), 3);
        // Every day of the period, 01/03 .. 09/04.
        QCOMPARE(shown.size(), size_t(40));
        for (const CashPositionDay& day : shown) {
            // For 20/03 the offset is 19, so its figures are on page 19 / 15 = 1, the second,
            // under number 19 % 15 + 1 = 5.
            const int offset = int(date2025(3, 1).daysTo(day.date));
            const Page& page = report.pages().at(size_t(offset / 15));
            const int k = offset % 15 + 1;
            // Both sides are compared as printed text, so the chart's cents must match what the
            // reader of the report sees, parentheses included.
            QCOMPARE(amount(day.finalBalance),
                     page.findElement(QStringLiteral("SaldoFinalData%1").arg(k))->text);
            QCOMPARE(amount(day.movement()),
                     page.findElement(QStringLiteral("SaldoMovimentoData%1").arg(k))->text);
        }
        // 20/03: 500.00 in, 80.25 out.
        const CashPositionDay& day20 = shown.at(19);
        QCOMPARE(day20.inflows, 50000);
        QCOMPARE(day20.outflows, -8025);
        QCOMPARE(
            CashPositionChart::dayTip(day20).split(u'\n'),
            QStringList({QStringLiteral("20/03/2025"), QStringLiteral("Entradas: 500.00"),
                         QStringLiteral("Saídas: (80.25)"), QStringLiteral("Movimento: 419.75"),
                         QStringLiteral("Saldo Final: ") + amount(day20.finalBalance)}));
    }

    // The chart's series: bars above and below zero, the balance line, one point per day.
    void chartSeries()
    {
        std::vector<CashPositionDay> days(3);
        for (int i = 0; i < 3; ++i) {
            days[size_t(i)].date = date2025(3, i + 1);
            days[size_t(i)].inflows = 1000 * (i + 1);
            days[size_t(i)].outflows = -500;
            days[size_t(i)].finalBalance = 100000 + i;
        }
        const std::unique_ptr<QChart> chart = CashPositionChart::build(days);
        // The series are taken by position, bars first and the line second; the hover test also
        // counts on the line being at 1. A missing or different series gives a null pointer, which
        // the check below catches before it is used.
        auto* bars = qobject_cast<QStackedBarSeries*>(chart->series().value(0));
        auto* line = qobject_cast<QLineSeries*>(chart->series().value(1));
        QVERIFY(bars && line);
        // Set 0 holds the inflows and set 1 the outflows, both in currency units: the third day's
        // 3000 cents are plotted as 30.0, and an outflow of 500 as -5.0.
        QCOMPARE(bars->barSets().value(0)->at(2), 30.0);
        QCOMPARE(bars->barSets().value(1)->at(0), -5.0);
        QCOMPARE(line->count(), 3);
        // The x value is the day's index and not its date, and the balance of 100001 cents becomes
        // 1000.01.
        QCOMPARE(line->at(1), QPointF(1, 1000.01));
        // Bars and line share one horizontal axis, so a day's bar and its balance point line up.
        QVERIFY(chart->axes(Qt::Horizontal).size() == 1);
    }

    // The pointer anywhere in the plot shows the figures of the day nearest to it: on a bar,
    // on the balance line, or over empty plot.
    void hoverShowsTheDaysFigures_data()
    {
        // The points follow from the amounts set in the test. The second day's inflow is 5000.00,
        // so 2500 is halfway up its bar, and the fourth day's balance is 2000.00 + 3 * 3000.00 =
        // 11000.00.
        QTest::addColumn<QPointF>("at"); // in the chart's values: day index, amount
        QTest::addColumn<int>("day");
        QTest::newRow("inflow bar of the second day") << QPointF(1, 2500) << 1;
        QTest::newRow("balance line on the fourth day") << QPointF(3, 11000) << 3;
        QTest::newRow("empty plot a third of a day past the third") << QPointF(2.3, 9000) << 2;
        QTest::newRow("below zero, nearer the fifth day") << QPointF(3.6, -500) << 4;
    }

    void hoverShowsTheDaysFigures()
    {
        QFETCH(QPointF, at);
        QFETCH(int, day);
        std::vector<CashPositionDay> days(5);
        for (int i = 0; i < 5; ++i) {
            days[size_t(i)].date = date2025(3, i + 1);
            days[size_t(i)].inflows = 400000 + 100000 * i;
            days[size_t(i)].outflows = -100000;
            days[size_t(i)].finalBalance = 200000 + 300000 * i;
        }
        talus::reports::CashPositionWindow window(days);
        window.resize(1000, 600);
        window.show();
        // Mapping values to pixels needs the chart laid out at its real size, so nothing is
        // measured before the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* view = window.findChild<QChartView*>();
        QVERIFY(view);
        QChart* chart = view->chart();
        // The value is converted in stages, from chart values to chart coordinates, then to the
        // scene and to the view's pixels, where mouse events are given. The balance line is passed
        // to say whose axes apply.
        const QPointF inChart = chart->mapToPosition(at, chart->series().value(1));
        QVERIFY(chart->plotArea().contains(inChart));
        const QPoint point = view->mapFromScene(chart->mapToScene(inChart));
        // The tool tip is shared by the whole application, so one left showing could pass for the
        // tip under test.
        QToolTip::hideText();
        // From outside the plot, where no tip shows, onto the point, as a pointer travels.
        QTest::mouseMove(view->viewport(), QPoint(2, 2));
        QVERIFY(!QToolTip::isVisible());
        QTest::mouseMove(view->viewport(), point);
        // The tip may come only after events are processed, so this retries for a while instead of
        // checking once.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), CashPositionChart::dayTip(days[size_t(day)]));
        QToolTip::hideText();
    }
};

// Starts a QApplication for the widgets and runs the slots. The include after it brings in the
// code moc generates for a class declared in a source file.
QTEST_MAIN(TestCashPosition)
#include "tst_cash_position.moc"
