/*
 * Checks a listing form for accounting inconsistencies, from its header texts and grid to its
 * printed PDF, on one demo database that the fixture holds for the whole run. A test puts its rows
 * or current company into the database first and builds the form afterwards, because the form has
 * its texts and rows as soon as it is constructed. The checks then read the form's widgets, grid
 * model and report pages. After each test the table is emptied and company 77 is set again, so no
 * test depends on rows left by another.
 */
#include "ErrorsFixture.h"

#include "errors/InconsistenciaModel.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/report/Report.h"

#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace talus;
using errors::InconsistenciaModel;
using errors::TF_ProcessarContabilizacaoInconsistencia;

namespace {
// Three hundred characters of words, with an empty line in it, ending in a word of its own.
QString longDescription()
{
    QString text;
    // Each word takes ten characters, so the loop stops after 28 words at exactly 280. The two
    // line breaks and the ten-character ending bring the text to 292, which is over the 250
    // characters the grid shows.
    for (int i = 1; text.size() < 280; ++i)
        text += QStringLiteral("palavra%1 ").arg(i, 2, 10, QLatin1Char('0'));
    // Position 120 comes right after the twelfth word and its space, so the empty line falls
    // between two words and splits none.
    text.insert(120, QStringLiteral("\n\n"));
    return text + QStringLiteral("fimdotexto");
}

QString cell(const QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}
} // namespace

// The accounting inconsistency listing on a generated demo database.
class TestInconsistencia : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<testing::ErrorsFixture> f;

    void record(int company, const QString& date, int key, const QString& species,
                const QString& document, const QString& description)
    {
        db::Query insert(QStringLiteral("Host"));
        insert.sql().append(QStringLiteral(
            "insert into main.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie,"
            " documento, descricao_erro) values (:empresa, :data, :chave, :especie, :documento,"
            " :descricao)"));
        // Bound parameters let accented and multi-line descriptions go in without quoting. Dates
        // are passed as ISO text, such as 2026-01-05, which the grid shows as 05/01/2026.
        insert.paramByName(QStringLiteral("empresa")).setAsInteger(company);
        insert.paramByName(QStringLiteral("data")).setAsString(date);
        insert.paramByName(QStringLiteral("chave")).setAsInteger(key);
        insert.paramByName(QStringLiteral("especie")).setAsString(species);
        insert.paramByName(QStringLiteral("documento")).setAsString(document);
        insert.paramByName(QStringLiteral("descricao")).setAsString(description);
        insert.execSQL();
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<testing::ErrorsFixture>();
        // Fixes the day that fills both ends of the period in the form's header, so it can be
        // compared with a constant. It has to be set before a form is built.
        qputenv("TALUS_FAKE_SERVER_TIME", "2026-12-13 10:20:30");
        f->exec(QStringLiteral("insert or replace into main.empresa (codigo_empresa, razao_social)"
                               " values (77, 'Comércio São joão ltda')"));
        f->exec(QStringLiteral("select pkg_talus_set_empresa(77)"));
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup()
    {
        // Qt Test runs cleanup after each data row as well as after each plain test, so every row
        // of footerCount starts with an empty table.
        f->exec(QStringLiteral("delete from main.inconsistencia_contabilizacao"));
        // headerTexts leaves the current company null or 0 in some rows, while the printed report
        // expects the name of company 77.
        f->exec(QStringLiteral("select pkg_talus_set_empresa(77)"));
    }

    void headerTexts_data()
    {
        // The company is held as text because it is pasted into the SQL, where one row needs the
        // word null.
        QTest::addColumn<QString>("setCompany");
        QTest::addColumn<QString>("company");
        // Capitals apply to the ASCII letters alone: é and ã stay lower case, so joão becomes
        // JOãO.
        QTest::newRow("current company in capitals")
            << QStringLiteral("77") << QStringLiteral("COMéRCIO SãO JOãO LTDA");
        QTest::newRow("no current company") << QStringLiteral("null") << QStringLiteral("<Todas>");
        QTest::newRow("company 0") << QStringLiteral("0") << QStringLiteral("<Todas>");
    }

    void headerTexts()
    {
        QFETCH(QString, setCompany);
        QFETCH(QString, company);
        f->exec(QStringLiteral("select pkg_talus_set_empresa(%1)").arg(setCompany));
        TF_ProcessarContabilizacaoInconsistencia form;
        QCOMPARE(form.sEmpresaContabil, company);
        QCOMPARE(form.sPeriodoContabil, QStringLiteral("13/12/2026 a 13/12/2026"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        QCOMPARE(form.B_Imprime->text(), QStringLiteral("&Imprime"));
        QCOMPARE(form.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
    }

    void gridListsByDateThenSpecies()
    {
        const QString description = longDescription();
        QVERIFY(description.size() > 250);
        // The rows go in with the latest date first and REC before DUP, so insertion order cannot
        // pass for the expected DUP, REC, NF.
        record(2, QStringLiteral("2026-01-07"), 30, QStringLiteral("NF"), QStringLiteral("900"),
               QStringLiteral("Conta de estoque ausente"));
        record(1, QStringLiteral("2026-01-05"), 12, QStringLiteral("REC"), QStringLiteral("77-A"),
               description);
        record(1, QStringLiteral("2026-01-05"), 11, QStringLiteral("DUP"), QStringLiteral("41"),
               QStringLiteral("Histórico padrão não cadastrado"));

        TF_ProcessarContabilizacaoInconsistencia form;
        const QTableView* view = form.cxGrid1DBTableView1;
        QCOMPARE(view->model()->rowCount(), 3);
        const QStringList captions = {QStringLiteral("Empresa"),   QStringLiteral("Data"),
                                      QStringLiteral("Chave"),     QStringLiteral("Espécie"),
                                      QStringLiteral("Documento"), QStringLiteral("Descrição")};
        for (int column = 0; column < captions.size(); ++column) {
            QCOMPARE(view->model()->headerData(column, Qt::Horizontal).toString(),
                     captions.at(column));
            QCOMPARE(
                view->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                int(Qt::AlignCenter));
        }
        QCOMPARE(view->horizontalHeader()->sectionSize(0), 76);
        QCOMPARE(view->horizontalHeader()->sectionSize(4), 146);

        QCOMPARE(cell(view, 0, 1), QStringLiteral("05/01/2026"));
        QCOMPARE(cell(view, 0, 3), QStringLiteral("DUP"));
        QCOMPARE(cell(view, 1, 3), QStringLiteral("REC"));
        QCOMPARE(cell(view, 1, 0), QStringLiteral("1"));
        QCOMPARE(cell(view, 1, 2), QStringLiteral("12"));
        QCOMPARE(cell(view, 1, 4), QStringLiteral("77-A"));
        // The grid shows the first 250 of the 292 characters; the printed report test checks that
        // paper gets them all.
        QCOMPARE(cell(view, 1, 5), description.left(250));
        QCOMPARE(cell(view, 2, 1), QStringLiteral("07/01/2026"));
        QCOMPARE(form.cxGrid1DBTableView1Footer->text(), QStringLiteral("Total:3"));
    }

    void footerCount_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("footer");
        QTest::newRow("none") << 0 << QStringLiteral("Total:0");
        QTest::newRow("under a thousand") << 999 << QStringLiteral("Total:999");
        QTest::newRow("thousands separated") << 1234 << QStringLiteral("Total:1.234");
    }

    void footerCount()
    {
        QFETCH(int, rows);
        QFETCH(QString, footer);
        // The recursive query counts from 1 up to the wanted number of rows. Its first row exists
        // even when that number is 0, so the final condition %1 > 0 is what leaves the table empty
        // then. A single arg call fills both places.
        f->exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n"
                               " where i < %1) insert into main.inconsistencia_contabilizacao"
                               " (codigo_empresa, data, chave, especie, documento, descricao_erro)"
                               " select 1, '2026-01-05', i, 'NF', i, 'x' from n where %1 > 0")
                    .arg(rows));
        TF_ProcessarContabilizacaoInconsistencia form;
        QCOMPARE(form.cxGrid1DBTableView1->model()->rowCount(), rows);
        QCOMPARE(form.cxGrid1DBTableView1Footer->text(), footer);
        // Calls the formatter directly to reach a second thousands separator without inserting
        // over a million rows.
        QCOMPARE(InconsistenciaModel::totalText(1234567), QStringLiteral("Total:1.234.567"));
    }

    void printedReportHasTheWholeDescription()
    {
        const QString description = longDescription();
        record(1, QStringLiteral("2026-01-05"), 12, QStringLiteral("REC"), QStringLiteral("77-A"),
               description);
        record(3, QStringLiteral("2026-01-06"), 13, QStringLiteral("NF"), QStringLiteral("88"),
               QStringLiteral("Conta de estoque ausente"));
        TF_ProcessarContabilizacaoInconsistencia form;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("inconsistencias.pdf"));
        int dialogs = 0;
        // Takes the place of the print dialog: it sends the output to a file and returns true to
        // go on with printing. It captures locals by reference, so it must not run after this test
        // returns.
        form.Relatorio->setPrintDialogHandler([&](QPrinter& printer) {
            ++dialogs;
            printer.setOutputFileName(file); // what "print to file" leaves in the printer
            return true;
        });

        form.B_Imprime->click();

        QCOMPARE(dialogs, 1);
        QCOMPARE(form.Relatorio->deviceType(), QStringLiteral("Printer"));
        QCOMPARE(form.Relatorio->pageCount(), 1);
        const report::Page& page = form.Relatorio->pages().front();
        QCOMPARE(page.findElement(QStringLiteral("pplbEmpresa"))->text,
                 QStringLiteral("COMéRCIO SãO JOãO LTDA"));
        QCOMPARE(page.findElement(QStringLiteral("pplbPeriodo"))->text,
                 QStringLiteral("13/12/2026 a 13/12/2026"));
        QCOMPARE(page.findElement(QStringLiteral("ppDBText2"))->text, QStringLiteral("05/01/2026"));
        // The whole description over several lines, its empty line kept; the band grew with it.
        const report::PageBand* first = page.findBand(QStringLiteral("ppDetailBand1"));
        QVERIFY(first);
        QStringList memo;
        // Both records print items named ppDBMemo1. Keeping those that start above the bottom of
        // the first band leaves out the text of the second record.
        for (const report::PageItem* item : page.itemsOf(QStringLiteral("ppDBMemo1"))) {
            if (item->rect.top() < first->top + first->height)
                memo += item->text;
        }
        const QString printed = memo.join(u'\n');
        QVERIFY2(printed.contains(QLatin1String("fimdotexto")), qPrintable(printed));
        QVERIFY2(printed.contains(QLatin1String("\n\n")), qPrintable(printed));
        // Wrapping puts line breaks where the source has spaces, so both sides are reduced to
        // single spaces before they are compared.
        QVERIFY2(printed.simplified() == description.simplified(),
                 qPrintable(printed + QStringLiteral("\n---\n") + description));
        QVERIFY(first->height > 3.7 * 3);

        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // Gives false when pdftotext cannot be started or takes longer than 30 seconds, so the
        // test needs that program on the path.
        QVERIFY(text.waitForFinished(30000));
        const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(pdf.contains(QStringLiteral("Relação Inconsistências Contabilização")),
                 qPrintable(pdf));
        // Looks for the last word again, this time in the file itself, since the checks above read
        // the report's pages in memory.
        QVERIFY(pdf.contains(QLatin1String("fimdotexto")));
        QVERIFY(pdf.contains(QLatin1String("Talus - Sistemas Corporativos - RB")));
    }
};

// Creates the QApplication that the widgets need and runs the private slots in order of
// declaration. The moc include follows because a class with Q_OBJECT is defined in this source
// file.
QTEST_MAIN(TestInconsistencia)
#include "tst_inconsistencia.moc"
