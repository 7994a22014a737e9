#include "../common/DemoDatabase.h"
#include "../queries/ErpFixture.h"
#include "FormHarness.h"

#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/drilldown/TF_DetalheMovimentos.h"
#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationModel.h"
#include "reports/cash_flow_realized/reconciliation/TF_Conciliacao.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"

#include <QApplication>
#include <QLocale>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <optional>

using talus::reports::CashFlowReconciliation;
using talus::reports::CashFlowRequest;
using talus::reports::CashFlowRun;
using talus::reports::ReconciliationCause;
using talus::reports::ReconciliationCauses;
using talus::reports::ReconciliationDay;
using talus::reports::ReconciliationItem;

Q_DECLARE_METATYPE(CashFlowRequest)
Q_DECLARE_METATYPE(ReconciliationCause)

namespace {

CashFlowRequest march2025()
{
    CashFlowRequest request;
    request.species = QStringLiteral("0");
    request.start = march(1);
    request.end = march(31);
    request.base = march(31);
    request.analytic = true;
    return request;
}

qint64 cents(double value)
{
    return std::llround(value * 100.0);
}

// Every day's causes add up to its difference, to the cent: nothing is left unexplained.
void verifyExplained(const QList<ReconciliationDay>& days)
{
    for (const ReconciliationDay& day : days) {
        QVERIFY2(!day.hasUnexplained(),
                 qPrintable(QStringLiteral("%1: difference %2, causes %3")
                                .arg(day.data.toString(Qt::ISODate))
                                .arg(day.diferenca(), 0, 'f', 4)
                                .arg(day.explicado(), 0, 'f', 4)));
    }
}

// A day's next opening balance is the following day's own opening (the report's final balance
// of a day with no movement and no cause is its opening).
const ReconciliationDay& dayOf(const QList<ReconciliationDay>& days, const QDate& date)
{
    for (const ReconciliationDay& day : days) {
        if (day.data == date)
            return day;
    }
    static const ReconciliationDay none;
    return none;
}

} // namespace

// Why the report's final balance of a day is not the next day's opening balance: each cause
// made to happen on a small fixture, found on its day with its amount, its rows adding up to
// it, and every day of the period explained to the cent.
class TestReconciliation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_harness = std::make_unique<FormHarness>(); }
    void cleanupTestCase()
    {
        QCOMPARE(m_harness->errors, QStringList());
        m_harness.reset();
    }

    void eachCause_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<CashFlowRequest>("request");
        QTest::addColumn<ReconciliationCause>("cause");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<double>("amount");

        const QString accounts = realAndDollarAccounts();
        const CashFlowRequest all = march2025();
        // 100.00 dollars at 5.00, then 5.10 from the 6th: the block's opening rises by 10.00
        // overnight without a movement.
        QTest::newRow("foreign currency, index changes overnight")
            << accounts + QStringLiteral("INSERT INTO cotacao_indice VALUES (2, '2025-03-06', 5.10);\n")
            << all << ReconciliationCause::VariacaoIndice << march(5) << 10.0;
        // A dollar movement of 20.00 is 20.00 in the report and 102.00 in the block.
        QTest::newRow("foreign currency movement converted by the block")
            << accounts +
                   QStringLiteral("INSERT INTO cotacao_indice VALUES (2, '2025-03-06', 5.10);\n") +
                   accountLine(1, 901, day(10), QStringLiteral("20.00"), 1)
            << all << ReconciliationCause::VariacaoIndice << march(10) << 82.0;
        QTest::newRow("inactive account")
            << accounts +
                   account(903, 1, QStringLiteral("903"), QStringLiteral("NULL"),
                           QStringLiteral("Conta Inativa"), QStringLiteral("0.00"), 1, 1,
                           QStringLiteral("N")) +
                   accountLine(2, 903, day(4), QStringLiteral("50.00"), 1)
            << all << ReconciliationCause::ContasForaDoBloco << march(4) << -50.0;
        QTest::newRow("account outside the cash flow, a debit")
            << accounts +
                   account(904, 1, QStringLiteral("904"), QStringLiteral("NULL"),
                           QStringLiteral("Conta Fora"), QStringLiteral("0.00"), 1, 0) +
                   accountLine(2, 904, day(4), QStringLiteral("30.00"), 2, QStringLiteral("201"))
            << all << ReconciliationCause::ContasForaDoBloco << march(4) << 30.0;
        QTest::newRow("movement without item")
            << accounts + bankLine(3, day(6), QStringLiteral("70.00"), 1, QStringLiteral("NULL"))
            << all << ReconciliationCause::SemItem << march(6) << 70.0;
        QTest::newRow("item outside the cash flow")
            << accounts + bankLine(4, day(7), QStringLiteral("40.00"), 2, QStringLiteral("209"))
            << all << ReconciliationCause::ForaDoFluxo << march(7) << -40.0;
        CashFlowRequest companyOne = all;
        companyOne.companies = QStringList{QStringLiteral("1")};
        QTest::newRow("company not chosen, on a chosen company's account")
            << accounts +
                   bankLine(5, day(8), QStringLiteral("25.00"), 1, QStringLiteral("101"), 1, 2)
            << companyOne << ReconciliationCause::OutrasEmpresas << march(8) << 25.0;
        CashFlowRequest credits = all;
        credits.species = QStringLiteral("1");
        QTest::newRow("species filter")
            << accounts + bankLine(6, day(9), QStringLiteral("15.00"), 2, QStringLiteral("201"))
            << credits << ReconciliationCause::OutrasEspecies << march(9) << -15.0;
        CashFlowRequest base20 = all;
        base20.base = march(20);
        QTest::newRow("movement after the base date")
            << accounts + bankLine(7, day(25), QStringLiteral("60.00"), 1, QStringLiteral("101"))
            << base20 << ReconciliationCause::AposDataBase << march(25) << 60.0;
        QTest::newRow("stored balance broken")
            << accounts + bankLine(8, day(12), QStringLiteral("10.00"), 1, QStringLiteral("101")) +
                   QStringLiteral("UPDATE saldo_conta_corrente SET saldo = saldo + 7"
                                  " WHERE sequencial_conta_corrente = 900"
                                  " AND data = '2025-03-12';\n")
            << all << ReconciliationCause::SaldoInconsistente << march(12) << 7.0;
        QTest::newRow("allocation cents")
            << accounts + payment(9, day(13), QStringLiteral("100.00"),
                                  QStringLiteral("300.00"), QStringLiteral("P"),
                                  {QStringLiteral("201:100.00"), QStringLiteral("202:100.00"),
                                   QStringLiteral("203:100.00")})
            << all << ReconciliationCause::Rateio << march(13) << -0.01;
        CashFlowRequest localOne = all;
        localOne.localCompany = 1;
        QTest::newRow("receipt of another local company")
            << accounts + receipt(10, day(14), QStringLiteral("80.00"), QStringLiteral("R"),
                                  QStringLiteral("101"), 1, 2)
            << localOne << ReconciliationCause::EmpresaLocal << march(14) << 80.0;
        QTest::newRow("settlement other than its movement")
            << accounts +
                   payment(11, day(15), QStringLiteral("90.00"), QStringLiteral("90.00"),
                           QStringLiteral("P"), {QStringLiteral("201:90.00")}) +
                   QStringLiteral("UPDATE movimento_bancario SET valor = 95.00"
                                  " WHERE sequencial_movimento_bancario = 11;\n")
            << all << ReconciliationCause::Liquidacao << march(15) << -5.0;
        QTest::newRow("negative amount dropped by the report")
            << accounts + bankLine(12, day(16), QStringLiteral("-5.00"), 1, QStringLiteral("101"))
            << all << ReconciliationCause::Descartados << march(16) << -5.0;
    }

    void eachCause()
    {
        QFETCH(QString, rows);
        QFETCH(CashFlowRequest, request);
        QFETCH(ReconciliationCause, cause);
        QFETCH(QDate, day);
        QFETCH(double, amount);
        // Every case has one movement the report prints, so that the run starts.
        ErpFixture erp(rows + bankLine(99, ::day(2), QStringLiteral("1.00"), 1,
                                       QStringLiteral("101")));
        CashFlowRun run(request);
        QVERIFY(!run.start());
        const QList<ReconciliationDay> days = CashFlowReconciliation::days(run);
        QCOMPARE(days.size(), 31);
        verifyExplained(days);
        const ReconciliationDay& line = dayOf(days, day);
        QCOMPARE(cents(line.cause(cause)), cents(amount));
        QCOMPARE(cents(line.diferenca()), cents(line.explicado()));
        // The cause's rows add up to its amount, on the day and over the period.
        double sum = 0;
        const QList<ReconciliationItem> items = CashFlowReconciliation::items(run, cause, day);
        QVERIFY(!items.isEmpty());
        for (const ReconciliationItem& item : items) {
            QCOMPARE(item.causa, cause);
            QCOMPARE(item.data, day);
            QVERIFY(!item.motivo.isEmpty());
            sum += item.valor;
        }
        QCOMPARE(cents(sum), cents(amount));
        double periodSum = 0;
        for (const ReconciliationItem& item : CashFlowReconciliation::items(run, cause, {}))
            periodSum += item.valor;
        QCOMPARE(cents(periodSum), cents(CashFlowReconciliation::total(days).cause(cause)));
    }

    // Rows without item carry the running sum of the earlier ones into the report when the
    // catalogue lists their code: the cause is what the balances count less what is printed.
    void itemsWithoutCodeListedInTheCatalogue()
    {
        ErpFixture erp(
            QStringLiteral("INSERT INTO empenho (codigo_empenho, codigo_grupo_empenho, descricao,"
                           " fluxo_caixa) VALUES (1000000, 20, 'Sem empenho', 1);\n") +
            realAndDollarAccounts() +
            bankLine(1, day(2), QStringLiteral("100.00"), 1, QStringLiteral("NULL")) +
            bankLine(2, day(9), QStringLiteral("40.00"), 2, QStringLiteral("NULL")) +
            bankLine(3, day(17), QStringLiteral("7.00"), 1, QStringLiteral("NULL")) +
            bankLine(4, day(18), QStringLiteral("70.00"), 1, QStringLiteral("101")));
        CashFlowRun run(march2025());
        QVERIFY(!run.start());
        const QList<ReconciliationDay> days = CashFlowReconciliation::days(run);
        verifyExplained(days);
        // The 9th prints the 100.00 of the 2nd (its running sum), not its own -40.00.
        QCOMPARE(cents(dayOf(days, march(9)).cause(ReconciliationCause::SemItem)), -14000);
    }

    // The demo ERP: every day of its 120 explained, the causes it holds found.
    void demoDatabaseExplained()
    {
        talus::testing::DemoDatabase demo;
        talus::db::Database database(QStringLiteral("Data_Base"));
        database.params().setValue(QStringLiteral("SERVER NAME"), demo.path());
        database.open();
        CashFlowRequest request;
        request.species = QStringLiteral("0");
        request.start = QDate(2026, 1, 1);
        request.end = QDate(2026, 4, 30);
        request.base = request.end;
        request.analytic = true;
        CashFlowRun run(request);
        QVERIFY(!run.start());
        const QList<ReconciliationDay> days = CashFlowReconciliation::days(run);
        QCOMPARE(days.size(), 120);
        verifyExplained(days);
        int differing = 0;
        for (const ReconciliationDay& day : days)
            differing += cents(day.diferenca()) != 0 ? 1 : 0;
        QVERIFY(differing > 0);
    }

    // "Conciliação" in the preview's tool bar: a line per day and the total; a double-click on
    // a cause's amount lists its rows, whose footer is that amount.
    void previewWindowListsACausesRows()
    {
        ErpFixture erp(realAndDollarAccounts() +
                       bankLine(1, day(2), QStringLiteral("1.00"), 1, QStringLiteral("101")) +
                       bankLine(2, day(6), QStringLiteral("70.00"), 1, QStringLiteral("NULL")) +
                       bankLine(3, day(6), QStringLiteral("0.55"), 2, QStringLiteral("NULL")));
        auto form = m_harness->showForm();
        form->AdrockDateTimeEdit1->setDate(march(1));
        form->AdrockDateTimeEdit3->setDate(march(31));
        form->AdrockDateTimeEdit2->setDate(march(31));
        form->setFormatIndex(1);
        int lines = -1;
        bool standsOut = true;
        double clicked = 0;
        std::optional<double> listed;
        QString title;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* list = qobject_cast<talus::reports::TF_DetalheMovimentos*>(window);
                if (list && list->isVisible()) {
                    listed = list->total();
                    list->close();
                    return;
                }
            }
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* found = qobject_cast<talus::reports::TF_Conciliacao*>(window);
                if (!found || !found->isVisible())
                    continue;
                const talus::reports::ReconciliationModel& model = found->model();
                if (listed) {
                    found->close();
                    return;
                }
                lines = model.rowCount();
                title = found->windowTitle();
                standsOut = false;
                for (int r = 0; r < lines; ++r)
                    standsOut = standsOut || (model.index(r, 0).data(Qt::BackgroundRole).isValid() &&
                                              !model.isTotal(r));
                const int row = int(march(1).daysTo(march(6)));
                const int column = talus::reports::ReconciliationModel::FirstCause +
                                   ReconciliationCauses::index(ReconciliationCause::SemItem);
                clicked = model.amount(row, column);
                // Later: the list runs its own loop, where this timer fires again.
                QTimer::singleShot(0, found, [found, row, column] {
                    found->DBGrid1DblClick(found->model().index(row, column));
                });
                poll.stop();
                QTimer::singleShot(50, &poll, qOverload<>(&QTimer::start));
                return;
            }
            talus::framework::TF_Preview* preview = talus::framework::F_Preview;
            if (!preview || !preview->isVisible() || form->ppReport().pageCount() == 0 ||
                form->ppReport().isGenerating())
                return;
            if (lines < 0) {
                auto* button = preview->findChild<QToolButton*>(QStringLiteral("B_Conciliacao"));
                QVERIFY(button);
                QTimer::singleShot(0, button, &QToolButton::click);
                lines = 0;
            } else if (listed)
                preview->close();
        });
        poll.start();
        clickToolButton(*form, QStringLiteral("B_Visualiza"));
        poll.stop();
        QCOMPARE(m_harness->errors, QStringList());
        QCOMPARE(title, QStringLiteral("Conciliação"));
        QCOMPARE(lines, 32); // 31 days and the total
        QVERIFY(!standsOut);
        QCOMPARE(cents(clicked), qint64(6945));
        QVERIFY(listed);
        QCOMPARE(cents(*listed), cents(clicked));
    }

    // A line whose causes leave a rest stands out; the others do not.
    void unexplainedLineStandsOut()
    {
        ReconciliationDay explained;
        explained.data = march(1);
        explained.saldoFinal = 100;
        explained.saldoAberturaSeguinte = 110;
        explained.causas[size_t(ReconciliationCauses::index(ReconciliationCause::SemItem))] = 10;
        ReconciliationDay rest = explained;
        rest.data = march(2);
        rest.saldoAberturaSeguinte = 110.02;
        // The session's language sets the default locale; here Portuguese.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
        talus::reports::ReconciliationModel model;
        model.setDays({explained, rest});
        using M = talus::reports::ReconciliationModel;
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(!model.index(0, M::Data).data(Qt::BackgroundRole).isValid());
        QVERIFY(model.index(1, M::Data).data(Qt::BackgroundRole).isValid());
        QCOMPARE(model.index(1, M::NaoExplicado).data().toString(), QStringLiteral("0,02"));
        QCOMPARE(model.index(0, M::NaoExplicado).data().toString(), QString());
        QCOMPARE(model.index(2, M::Data).data().toString(), QStringLiteral("Total"));
        QCOMPARE(model.index(2, M::FirstCause + ReconciliationCauses::index(
                                                    ReconciliationCause::SemItem))
                     .data()
                     .toString(),
                 QStringLiteral("20,00"));
    }

private:
    std::unique_ptr<FormHarness> m_harness;
};

QTEST_MAIN(TestReconciliation)
#include "tst_reconciliation.moc"
