#include "../queries/ErpFixture.h"
#include "../xlsx/XlsxReadBack.h"

#include "framework/ReportExporter.h"
#include "platform/app/Application.h"
#include "platform/db/Query.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowRun.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using talus::dialogs::MessageKind;
using talus::reports::CashFlowField;
using talus::reports::CashFlowRefusal;
using talus::reports::CashFlowRequest;
using talus::reports::CashFlowRun;

Q_DECLARE_METATYPE(CashFlowField)
Q_DECLARE_METATYPE(CashFlowRequest)

namespace {
QString runRows()
{
    return QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social, uf)"
                          " VALUES (5, 'Épsilon Logística', 'SC');\n"
                          "INSERT INTO usuario_empresa VALUES ('TALUS', 5), ('OUTRO', 5);\n") +
           account(900, 1, QStringLiteral("12345"), QStringLiteral("6"),
                   QStringLiteral("Conta Movimento"), QStringLiteral("1000.00")) +
           receipt(1, day(3), QStringLiteral("1000.00"), QStringLiteral("R"),
                   QStringLiteral("101")) +
           receipt(2, day(20), QStringLiteral("80.00"), QStringLiteral("R"), QStringLiteral("102"),
                   5, 5) +
           receipt(3, day(25), QStringLiteral("300.00"), QStringLiteral("R"),
                   QStringLiteral("101"));
}

// Makes the library's connection read as another database user.
void connectAs(const QString& user)
{
    talus::db::Query query;
    query.sql() = QStringList{QStringLiteral("select talus_set_user(:usuario)")};
    query.paramByName(QStringLiteral("usuario")).setAsString(user);
    query.execSQL();
}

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
} // namespace

// The report's run without any window: what a request is refused for, each refusal naming its
// field, and what a run that starts gives its outputs.
class TestCashFlowRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_application = std::make_unique<talus::app::Application>();
        talus::dialogs::setService(std::make_unique<talus::dialogs::ScriptedDialogService>());
        m_erp = std::make_unique<ErpFixture>(runRows());
    }
    void cleanupTestCase()
    {
        m_erp.reset();
        m_application.reset();
    }

    void refusals_data()
    {
        QTest::addColumn<CashFlowRequest>("request");
        QTest::addColumn<CashFlowField>("field");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        CashFlowRequest r = march2025();
        r.start = QDate();
        QTest::newRow("no start") << r << CashFlowField::Start << 0
                                  << QStringLiteral(
                                         "ATENÇÃO: É necessário informar a data inicial");
        r = march2025();
        r.end = march(0);
        QTest::newRow("end before start")
            << r << CashFlowField::Start << 0
            << QStringLiteral("ATENÇÃO: A data final deve ser maior ou igual a data inicial");
        r = march2025();
        r.species = QStringLiteral("x1");
        QTest::newRow("species not a code")
            << r << CashFlowField::Species << 0
            << QStringLiteral("Espécie: \"x1\" não é um código numérico.");
        r.species = QStringLiteral("99");
        QTest::newRow("unknown species")
            << r << CashFlowField::Species << 0 << QStringLiteral("Espécie inválida !");
        r = march2025();
        r.localCompany = 77;
        QTest::newRow("local company not in the list")
            << r << CashFlowField::LocalCompany << 0
            << QStringLiteral("Empresa Local 77 não está na lista.");
        r = march2025();
        r.companies = QStringList{QStringLiteral("1"), QString(), QStringLiteral("3")};
        QTest::newRow("company not permitted, third line")
            << r << CashFlowField::Companies << 3 << QStringLiteral("Empresa (3) não cadastrada!");
        r.companies = QStringList{QStringLiteral("1"), QStringLiteral("um")};
        QTest::newRow("company line not a code")
            << r << CashFlowField::Companies << 2
            << QStringLiteral("Empresa: a linha 2 (\"um\") não é um código numérico.");
        r = march2025();
        r.start = r.end = r.base = QDate(2025, 1, 10);
        QTest::newRow("nothing to print")
            << r << CashFlowField::None << 0
            << QStringLiteral(
                   "Não existem dados para serem impressos com os parâmetros informados.!");
    }

    void refusals()
    {
        QFETCH(CashFlowRequest, request);
        QFETCH(CashFlowField, field);
        QFETCH(int, line);
        QFETCH(QString, message);
        CashFlowRun run(request);
        const std::optional<CashFlowRefusal> refused = run.start();
        QVERIFY(refused);
        QCOMPARE(refused->field, field);
        QCOMPARE(refused->line, line);
        QCOMPARE(refused->message, message);
        QVERIFY(!run.table().isOpen());
    }

    // A run that starts gives its header texts, its rows and its outputs; the chosen companies
    // are its own, whatever another run recorded since.
    void startedRunWritesItsOutputs()
    {
        CashFlowRequest request = march2025();
        request.companies = QStringList{QStringLiteral("5")};
        CashFlowRun run(request);
        QVERIFY(!run.start());
        QCOMPARE(run.companiesCaption(), QStringLiteral("( 05) Épsilon Logística"));
        QCOMPARE(run.speciesCaption(), QStringLiteral("< Todas >"));
        QVERIFY(run.table().isOpen());
        ErpFixture::recordCompanies({1});
        const std::vector<talus::reports::CashPositionDay> days = run.cashPosition();
        // Company 5 received 80.00 on the 20th, in the second fortnight; company 1's 1,000.00
        // of the 3rd, in the first, is not its.
        QCOMPARE(int(days.size()), 15);
        QCOMPARE(days.front().date, march(16));
        qint64 inflows = 0;
        for (const auto& each : days)
            inflows += each.inflows;
        QCOMPARE(inflows, qint64(8000));
        QTemporaryDir dir;
        talus::framework::ReportExporter exporter;
        exporter.setUnattended(true);
        run.writePdf(exporter, dir.filePath(QStringLiteral("r.pdf")));
        run.writeRows(exporter, dir.filePath(QStringLiteral("r.xlsx")));
        run.writeChart(dir.filePath(QStringLiteral("r.png")));
        QVERIFY(run.report().pageCount() > 0);
        for (const char* file : {"r.pdf", "r.xlsx", "r.png"})
            QVERIFY2(QFileInfo(dir.filePath(QString::fromLatin1(file))).size() > 0, file);
        run.finish();
        QVERIFY(!run.table().isOpen());
    }

    // The fortnights after the first are read ahead on a second connection: it reads as the
    // session's user does, whose companies are not all the database's.
    void laterFortnightsReadAsTheSessionsUser()
    {
        connectAs(QStringLiteral("OUTRO"));
        const auto restore = qScopeGuard([] { connectAs(QStringLiteral("TALUS")); });
        CashFlowRun run(march2025());
        QVERIFY(!run.start());
        run.fetchAll();
        // OUTRO sees company 5 only: its 80.00 of the 20th, not company 1's 300.00 of the 25th
        // in the same fortnight nor the 1,000.00 of the 3rd.
        qint64 inflows = 0;
        for (const auto& each : run.cashPosition())
            inflows += each.inflows;
        QCOMPARE(inflows, qint64(8000));
    }

    // "Relatório como impresso", read back by a reader we did not write: a dated column per
    // day of the period, and every figure the pages print, no more, no fewer.
    void printedSheetHoldsThePrintedFigures()
    {
        CashFlowRun run(march2025());
        QVERIFY(!run.start());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("impresso.xlsx"));
        run.writePrintedSheet(file);
        QVERIFY(run.report().generate());
        // A printed figure in cents: "1.234,56", "1,234.56" and "(80,00)" alike.
        const auto cents = [](QString text) {
            const bool negative = text.startsWith(u'(') || text.startsWith(u'-');
            text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            return (negative ? -1 : 1) * text.toLongLong();
        };
        static const QRegularExpression figure(QStringLiteral(
            "^(Data|DetailData|GrupoData|OrigemData|SaldoMovimentoData|BancoData|SaldoData|"
            "SaldoFinalData)[0-9]+$"));
        QList<qint64> printed;
        for (const talus::report::Page& page : run.report().pages()) {
            for (const talus::report::PageItem& item : page.items) {
                if (item.kind == talus::report::PageItem::Kind::Text && !item.text.isEmpty() &&
                    figure.match(item.element).hasMatch())
                    printed.append(cents(item.text));
            }
        }
        const QList<talus::tests::ReadSheet> sheets = talus::tests::readXlsx(file);
        QCOMPARE(sheets.size(), 1);
        const talus::tests::ReadSheet& sheet = sheets.first();
        QList<qint64> written;
        for (auto cell = sheet.cells.cbegin(); cell != sheet.cells.cend(); ++cell) {
            const auto [row, column] = cell.key();
            if (row == 1 && column > 1) {
                QCOMPARE(cell->type, QStringLiteral("date"));
                QCOMPARE(cell->value.toDateTime().date(), march(column - 1));
            } else if (row > 1 && column > 1) {
                QCOMPARE(cell->format, QStringLiteral("#,##0.00;(#,##0.00)"));
                written.append(qRound64(cell->value.toDouble() * 100));
            }
        }
        QCOMPARE(sheet.has(1, 32), true);
        QCOMPARE(sheet.has(1, 33), false);
        std::sort(printed.begin(), printed.end());
        std::sort(written.begin(), written.end());
        QVERIFY(!printed.isEmpty());
        QCOMPARE(written, printed);
    }

private:
    std::unique_ptr<talus::app::Application> m_application;
    std::unique_ptr<ErpFixture> m_erp;
};

QTEST_MAIN(TestCashFlowRun)
#include "tst_cashflow_run.moc"
