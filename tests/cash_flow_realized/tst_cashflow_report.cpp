#include "../queries/ErpFixture.h"
#include "FormHarness.h"

#include "platform/db/Query.h"
#include "platform/report/NumberFormat.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "reports/cash_flow_realized/layout/CashFlowLayout.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using talus::dialogs::MessageKind;
using talus::report::Page;
using talus::report::PageItem;
using talus::reports::CashFlowQueries;
using talus::reports::TF_RFluxoCaixaDiarioRealizado;

namespace {
// A 40-day period, 01/03 to 09/04/2025, with movements in each of its three fortnights: a
// receipt, a bank debit of 1,234.50, a credit and a debit that cancel out on one day, and two
// accounts (one in dollars) for the bank block.
QString periodRows()
{
    return realAndDollarAccounts() +
           receipt(1, iso2025(3, 1), QStringLiteral("1000.00"), QStringLiteral("R"),
                   QStringLiteral("101")) +
           accountLine(2, 900, iso2025(3, 3), QStringLiteral("1234.50"), 2, QStringLiteral("201")) +
           accountLine(3, 900, iso2025(3, 4), QStringLiteral("100.00"), 1, QStringLiteral("202")) +
           accountLine(4, 900, iso2025(3, 4), QStringLiteral("100.00"), 2, QStringLiteral("202")) +
           receipt(5, iso2025(3, 20), QStringLiteral("500.00"), QStringLiteral("R"),
                   QStringLiteral("102")) +
           payment(6, iso2025(4, 5), QStringLiteral("250.00"), QStringLiteral("250.00"),
                   QStringLiteral("P"), {QStringLiteral("203:250.00")});
}

// A tiny picture of one colour, as a company logo column holds it.
QByteArray logo(const QColor& colour)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void setLogo(const QByteArray& png)
{
    talus::db::Query query;
    query.sql().append(QStringLiteral("update talus_fis.empresa set logotipo = :logo"
                                      " where codigo_empresa = 1"));
    query.paramByName(QStringLiteral("logo")).setValue(png);
    query.execSQL();
}

// Texts of an element over the pages, in print order.
QStringList textsOf(const talus::report::Report& report, const QString& element)
{
    QStringList texts;
    for (const Page& page : report.pages()) {
        for (const PageItem* item : page.itemsOf(element))
            texts.append(item->text);
    }
    return texts;
}

// The text of the element's item on the page whose item of rowElement reads rowText, on the
// same line.
QString onLineOf(const Page& page, const QString& rowText, const QString& element)
{
    const PageItem* row = page.findText(rowText);
    if (!row)
        return QStringLiteral("(no line %1)").arg(rowText);
    for (const PageItem* item : page.itemsOf(element)) {
        if (std::abs(item->rect.center().y() - row->rect.center().y()) < 1.5)
            return item->text;
    }
    return QStringLiteral("(no %1 on that line)").arg(element);
}

QString pdfText(const QString& file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

const QString kAmount = QStringLiteral("#,0.00;(#,0.00)");
} // namespace

// The report as the engine lays it out (page model) and as it lands in a PDF, on a small
// fixture: fortnights and their captions, amounts in the workstation's locale, the two formats
// and orientations, the logo, and the bank and final balance blocks.
class TestCashFlowReport : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ErpFixture> m_erp;
    std::unique_ptr<FormHarness> m_harness;
    std::unique_ptr<TF_RFluxoCaixaDiarioRealizado> m_form;
    QTemporaryDir m_dir;
    int m_files = 0;

    // Previews the form's report in the given format and writes its pages to a PDF; the
    // report's pages stay cached.
    QString run(int format, bool dayColumns = true)
    {
        m_form->setFormatIndex(format);
        if (format == 0)
            m_form->cbVisualizaValoresPorData->setChecked(dayColumns);
        const QString file = m_dir.filePath(QStringLiteral("report%1.pdf").arg(++m_files));
        if (FormHarness::previewAndClose(*m_form))
            m_form->ppReport().writePdf(file);
        return file;
    }

    const talus::report::Report& report() { return m_form->ppReport(); }

    // The ERP database of the given rows, company 1 current; no form may be open.
    void useFixture(const QString& rows)
    {
        m_erp.reset();
        m_erp = std::make_unique<ErpFixture>(rows);
        talus::db::Query company;
        company.sql().append(QStringLiteral("select pkg_talus_set_empresa(1)"));
        company.open();
    }

    // A fresh form on the 40-day period.
    void newForm()
    {
        m_form.reset();
        m_form = m_harness->showForm();
        m_form->AdrockDateTimeEdit1->setDate(date2025(3, 1));
        m_form->AdrockDateTimeEdit3->setDate(date2025(4, 9));
        m_form->AdrockDateTimeEdit2->setDate(date2025(4, 9));
    }

private slots:
    void initTestCase() { useFixture(periodRows()); }

    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_harness = std::make_unique<FormHarness>();
        newForm();
    }

    void cleanup()
    {
        QCOMPARE(m_harness->errors, QStringList());
        m_form.reset();
        m_harness.reset();
        QLocale::setDefault(QLocale::c());
    }

    void cleanupTestCase() { m_erp.reset(); }

    // Every amount the layout file prints (a formatted field or sum) and every day caption is
    // in the table of day column elements: an element renamed in the file would otherwise
    // lose its drill-down and its day column option without a word.
    void everyAmountOfTheLayoutHasARole()
    {
        QFile file(QStringLiteral(TALUS_SOURCE_DIR "/forms/U_RFluxoCaixaDiarioRealizado.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList amounts;
        QStringList captions;
        const std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& value) {
            if (value.isArray()) {
                for (const QJsonValue& each : value.toArray())
                    walk(each);
                return;
            }
            const QJsonObject object = value.toObject();
            const QString name = object.value(QLatin1String("name")).toString();
            const QString type = object.value(QLatin1String("type")).toString();
            if ((type == QLatin1String("dbText") || type == QLatin1String("sum")) &&
                object.contains(QLatin1String("format")))
                amounts << name;
            else if (name.startsWith(QLatin1String("lbData")))
                captions << name;
            for (const QJsonValue& each : object)
                walk(each);
        };
        walk(QJsonDocument::fromJson(file.readAll()).object());
        QCOMPARE(captions.size(), 15);
        QVERIFY(amounts.size() >= 8 * 16);
        using talus::reports::CashFlowLayout;
        for (const QString& name : amounts) {
            const auto column = CashFlowLayout::dayColumnElement(name);
            QVERIFY2(column && column->role != CashFlowLayout::Role::Caption, qPrintable(name));
        }
        for (const QString& name : captions) {
            const auto column = CashFlowLayout::dayColumnElement(name);
            QVERIFY2(column && column->role == CashFlowLayout::Role::Caption, qPrintable(name));
        }
        // And no name outside the layout's pattern passes for one.
        for (const char* other : {"Data0", "Data16", "Data01", "lbDataTotal", "DataX", "P_DATA"})
            QVERIFY2(!CashFlowLayout::dayColumnElement(QString::fromLatin1(other)), other);
    }

    void fortnightsStartNewPagesWithTheirDates()
    {
        run(1);
        QStringList firstDays;
        QStringList lastDays;
        for (const Page& page : report().pages()) {
            firstDays.append(page.findElement(QStringLiteral("lbData1"))->text);
            lastDays.append(page.findElement(QStringLiteral("lbData15"))->text);
        }
        QCOMPARE(firstDays, QStringList({QStringLiteral("01/03/2025"), QStringLiteral("16/03/2025"),
                                         QStringLiteral("31/03/2025")}));
        // All fifteen captions of the last fortnight, past the end of the period too.
        QCOMPARE(lastDays, QStringList({QStringLiteral("15/03/2025"), QStringLiteral("30/03/2025"),
                                        QStringLiteral("14/04/2025")}));
        // Each fortnight closes with its own balances on its own page.
        for (const Page& page : report().pages()) {
            QCOMPARE(page.bandCount(QStringLiteral("ppGroupFooterBandQUEBRA")), 1);
            QVERIFY(page.findText(QStringLiteral("Saldo Final")));
        }
    }

    void amountsInTheWorkstationsLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("receipt");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("(1,234.50)") << QStringLiteral("1,000.00");
        QTest::newRow("Portuguese") << QLocale(QLocale::Portuguese, QLocale::Brazil)
                                    << QStringLiteral("(1.234,50)") << QStringLiteral("1.000,00");
    }

    void amountsInTheWorkstationsLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, debit);
        QFETCH(QString, receipt);
        QLocale::setDefault(locale);
        const QString pdf = run(1);
        const Page& first = report().pages().front();
        QCOMPARE(onLineOf(first, QStringLiteral("Fornecedores"), QStringLiteral("Data3")), debit);
        QCOMPARE(onLineOf(first, QStringLiteral("Fornecedores"), QStringLiteral("TOTAL")), debit);
        QCOMPARE(onLineOf(first, QStringLiteral("Vendas"), QStringLiteral("Data1")), receipt);
        // Nothing moved on the other days, and a day that nets to zero prints nothing.
        QCOMPARE(onLineOf(first, QStringLiteral("Fornecedores"), QStringLiteral("Data2")),
                 QString());
        QCOMPARE(onLineOf(first, QStringLiteral("Salários"), QStringLiteral("Data4")), QString());
        QCOMPARE(onLineOf(first, QStringLiteral("Salários"), QStringLiteral("TOTAL")), QString());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(debit), qPrintable(text));
        QVERIFY(text.contains(receipt));
    }

    void formatsAndOrientation_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("dayColumns");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("itemLines");
        QTest::newRow("analytic") << 1 << true
                                  << QStringLiteral("Fluxo de Caixa Realizado Analítico") << true
                                  << true;
        QTest::newRow("synthetic with day columns")
            << 0 << true << QStringLiteral("Fluxo de Caixa Realizado Sintético") << true << false;
        QTest::newRow("synthetic, totals only")
            << 0 << false << QStringLiteral("Fluxo de Caixa Realizado Sintético") << false << false;
    }

    void formatsAndOrientation()
    {
        QFETCH(int, format);
        QFETCH(bool, dayColumns);
        QFETCH(QString, title);
        QFETCH(bool, landscape);
        QFETCH(bool, itemLines);
        const QString pdf = run(format, dayColumns);
        const Page& page = report().pages().front();
        QCOMPARE(page.size.width() > page.size.height(), landscape);
        QCOMPARE(page.findElement(QStringLiteral("ppLbl_TipoRelatorioAnalitico"))->text, title);
        QCOMPARE(page.bandCount(QStringLiteral("ppDetailBand1")) > 0, itemLines);
        QCOMPARE(page.bandCount(QStringLiteral("ppGroupHeaderBandDESCRICAO_GRUPO")) > 0, itemLines);
        // Synthetic: one line per item group, with its description.
        QCOMPARE(page.findElement(QStringLiteral("DESCRICAO_GRUPO_Rodape")) != nullptr, !itemLines);
        QCOMPARE(page.findElement(QStringLiteral("lbData1")) != nullptr, dayColumns);
        QCOMPARE(page.findElement(QStringLiteral("DetailData3")) != nullptr, dayColumns);
        QCOMPARE(page.findElement(QStringLiteral("Shape1")) != nullptr, dayColumns && itemLines);
        // Without day columns each page names the days its totals cover, the last one up to
        // the period's end.
        QStringList periods;
        for (const Page& each : report().pages()) {
            if (const PageItem* period = each.findElement(QStringLiteral("lbPeriodoQuinzena")))
                periods << period->text;
        }
        QCOMPARE(periods, dayColumns ? QStringList()
                                     : QStringList({QStringLiteral("de 01/03/2025 a 15/03/2025"),
                                                    QStringLiteral("de 16/03/2025 a 30/03/2025"),
                                                    QStringLiteral("de 31/03/2025 a 09/04/2025")}));
        // The total column and the title keep to the right margin (12 mm) in both orientations.
        const double right = page.size.width() - 12;
        for (const char* element :
             {"DetailDataTotal", "ppLbl_TipoRelatorioAnalitico", "SaldoFinalDataTotal"}) {
            const double edge = page.findElement(QString::fromLatin1(element))->rect.right();
            QVERIFY2(edge <= right + 0.01 && edge > right - 0.5, element);
        }
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(60000));
        const QString pageSize =
            landscape ? QStringLiteral("842 x 595") : QStringLiteral("595 x 842");
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput()).contains(pageSize),
                 qPrintable(pageSize));
        QVERIFY(pdfText(pdf).contains(title));
    }

    void headerTexts()
    {
        m_form->edEspecie->setText(QStringLiteral("1"));
        m_form->edEspecieExit(m_form->edEspecie);
        m_form->setLocalCompanyKey(1);
        m_form->AdrockDateTimeEdit2->setDate(date2025(4, 2));
        const QString pdf = run(1);
        const Page& page = report().pages().front();
        auto text = [&](const char* element) {
            return page.findElement(QString::fromLatin1(element))->text;
        };
        QCOMPARE(text("Lbl_DescricaoEmpresaLocalAnalitico"),
                 QStringLiteral("( 01) Alfa Comércio Ltda"));
        QCOMPARE(text("Lbl_DataBaseAnalitico"), QStringLiteral("02/04/2025"));
        QCOMPARE(text("ppLBL_EspecieAnalitico"), QStringLiteral("Duplicata"));
        QCOMPARE(text("ppLbl_DescricaoEmpresaAnalitico"), QStringLiteral("<Todas>"));
        QCOMPARE(text("P_DATA_INICIAL"), QStringLiteral("01/03/2025"));
        QCOMPARE(text("P_DATA_FINAL"), QStringLiteral("09/04/2025"));
        QCOMPARE(text("ppNomeUsuarioAnalitico"), QStringLiteral("Usuário: TALUS"));
        QCOMPARE(textsOf(report(), QStringLiteral("ppSystemVariable2")).last(),
                 QStringLiteral("Página %1 de %1").arg(report().pageCount()));
        const QString all = pdfText(pdf);
        QVERIFY(all.contains(QStringLiteral("Usuário: TALUS")));
        QVERIFY(all.contains(QStringLiteral("QUORVANT Software")));
    }

    void logoLoadedOncePerForm()
    {
        setLogo(logo(Qt::red));
        run(1);
        const PageItem* image =
            report().pages().front().findElement(QStringLiteral("ppImageAnalitico"));
        QVERIFY(image);
        QCOMPARE(image->image.pixelColor(0, 0), QColor(Qt::red));
        // The company's logo changes: this form keeps the one it loaded.
        setLogo(logo(Qt::blue));
        run(1);
        image = report().pages().front().findElement(QStringLiteral("ppImageAnalitico"));
        QCOMPARE(image->image.pixelColor(0, 0), QColor(Qt::red));
        // A new form loads it afresh.
        newForm();
        run(1);
        image = report().pages().front().findElement(QStringLiteral("ppImageAnalitico"));
        QCOMPARE(image->image.pixelColor(0, 0), QColor(Qt::blue));
        setLogo(QByteArray());
    }

    void bankAndFinalBalanceBlocks()
    {
        const QString pdf = run(1);
        QCOMPARE(report().pageCount(), 3);
        talus::reports::CashFlowParameters parameters;
        parameters.especie = QStringLiteral("0");
        parameters.dataInicial = date2025(3, 1);
        parameters.dataFinal = date2025(4, 9);
        parameters.dataBase = date2025(4, 9);
        const QLocale locale;
        const talus::report::NumberFormat amount(kAmount);
        auto formatted = [&](talus::db::Query& query, const QString& column) {
            return amount.format(query.fieldByName(column).asFloat(), locale, true);
        };
        const QString pdfAll = pdfText(pdf);
        for (int quinzena = 0; quinzena < 3; ++quinzena) {
            const Page& page = report().pages().at(size_t(quinzena));
            talus::db::Query saldo;
            CashFlowQueries::openSaldo(saldo, parameters, quinzena);
            QCOMPARE(saldo.recordCount(), 2);
            // The last fortnight ends on 09/04, its tenth day: the statement still gives
            // balances for the five days after, the report prints none.
            const int days = quinzena < 2 ? 15 : 10;
            QCOMPARE(talus::reports::CashFlowCalendar(parameters.dataInicial, parameters.dataFinal)
                         .daysInPeriod(quinzena),
                     days);
            for (saldo.first(); !saldo.eof(); saldo.next()) {
                const QString name = saldo.fieldByName(QStringLiteral("DESCRICAO")).asString();
                QVERIFY(
                    page.findText(saldo.fieldByName(QStringLiteral("NUMERO_CONTA")).asString()));
                QVERIFY(!saldo.fieldByName(QStringLiteral("DATA_15")).isNull());
                for (int k = 1; k <= 15; ++k) {
                    QCOMPARE(onLineOf(page, name, QStringLiteral("BancoData%1").arg(k)),
                             k > days ? QString()
                                      : formatted(saldo, QStringLiteral("DATA_%1").arg(k)));
                }
                // An account's total is its opening balance, not fifteen balances added.
                QCOMPARE(onLineOf(page, name, QStringLiteral("BancoDataTotal")),
                         formatted(saldo, QStringLiteral("DATA_1")));
            }
            talus::db::Query saldoFinal;
            CashFlowQueries::openSaldoFinal(saldoFinal, parameters, quinzena);
            QCOMPARE(saldoFinal.recordCount(), 1);
            for (int k = 1; k <= 15; ++k) {
                const QString expected = formatted(saldoFinal, QStringLiteral("DATA_%1").arg(k));
                QCOMPARE(onLineOf(page, QStringLiteral("Saldo Final"),
                                  QStringLiteral("SaldoFinalData%1").arg(k)),
                         k > days ? QString() : expected);
                if (k <= days)
                    QVERIFY2(pdfAll.contains(expected), qPrintable(expected));
            }
            // "Saldo Final"'s total is the final balance of the last day in the period.
            QCOMPARE(onLineOf(page, QStringLiteral("Saldo Final"),
                              QStringLiteral("SaldoFinalDataTotal")),
                     formatted(saldoFinal, QStringLiteral("DATA_%1").arg(days)));
            // The bank total line sums the accounts' lines; its total is their opening balance.
            double day1 = 0;
            for (saldo.first(); !saldo.eof(); saldo.next())
                day1 += saldo.fieldByName(QStringLiteral("DATA_1")).asFloat();
            QCOMPARE(page.findElement(QStringLiteral("SaldoData1"))->text,
                     amount.format(day1, locale, true));
            QCOMPARE(page.findElement(QStringLiteral("SaldoDataTotal"))->text,
                     amount.format(day1, locale, true));
            QCOMPARE(
                page.findElement(QStringLiteral("SaldoData%1").arg(days + 1)) == nullptr ||
                    page.findElement(QStringLiteral("SaldoData%1").arg(days + 1))->text.isEmpty(),
                true);
        }
        QVERIFY(pdfAll.contains(QStringLiteral("Banco")));
        QVERIFY(pdfAll.contains(QStringLiteral("12345-6")));
    }

    void subtotalsRestartPerGroup()
    {
        run(1);
        const Page& first = report().pages().front();
        // Fortnight 0: inflows 1,000.00 received on day 1; outflows 1,234.50 on day 3.
        QCOMPARE(textsOf(report(), QStringLiteral("OrigemDataTotal")).mid(0, 2),
                 QStringList({QStringLiteral("1,000.00"), QStringLiteral("(1,234.50)")}));
        QCOMPARE(first.findElement(QStringLiteral("SaldoMovimentoDataTotal"))->text,
                 QStringLiteral("(234.50)"));
        // The next fortnight starts from zero.
        QCOMPARE(
            report().pages().at(1).findElement(QStringLiteral("SaldoMovimentoDataTotal"))->text,
            QStringLiteral("500.00"));
        QCOMPARE(
            report().pages().at(2).findElement(QStringLiteral("SaldoMovimentoDataTotal"))->text,
            QStringLiteral("(250.00)"));
    }

    // (Last: it swaps the fixture.) Two accounts in an index worth 5.9154, 1.00 each: every line
    // shows 5.92, and the block's total line adds the balances as they are, 11.8308, so it
    // shows 11.83 as the final balance does, not 5.92 + 5.92; its total is that opening
    // balance, not fifteen of them.
    void bankTotalAddsTheUnroundedBalances()
    {
        m_form.reset();
        useFixture(QStringLiteral("INSERT INTO cotacao_indice VALUES (2, '%1', 5.9154);")
                       .arg(iso2025(3, 1)) +
                   account(1, 1, QStringLiteral("1"), QStringLiteral("NULL"),
                           QStringLiteral("Euro A"), QStringLiteral("1.00"), 2) +
                   account(2, 1, QStringLiteral("2"), QStringLiteral("NULL"),
                           QStringLiteral("Euro B"), QStringLiteral("1.00"), 2) +
                   receipt(3, iso2025(3, 2), QStringLiteral("10.00"), QStringLiteral("R"),
                           QStringLiteral("101")));
        newForm();
        m_form->AdrockDateTimeEdit3->setDate(date2025(3, 15));
        m_form->AdrockDateTimeEdit2->setDate(date2025(3, 15));
        run(1);
        const Page& page = report().pages().front();
        QCOMPARE(onLineOf(page, QStringLiteral("Euro A"), QStringLiteral("BancoData1")),
                 QStringLiteral("5.92"));
        QCOMPARE(onLineOf(page, QStringLiteral("Euro B"), QStringLiteral("BancoData1")),
                 QStringLiteral("5.92"));
        QCOMPARE(page.findElement(QStringLiteral("SaldoData1"))->text, QStringLiteral("11.83"));
        QCOMPARE(page.findElement(QStringLiteral("SaldoDataTotal"))->text, QStringLiteral("11.83"));
        QCOMPARE(page.findElement(QStringLiteral("SaldoFinalData1"))->text,
                 QStringLiteral("11.83"));
        QCOMPARE(page.findElement(QStringLiteral("SaldoFinalData2"))->text,
                 QStringLiteral("21.83"));

        m_form.reset();
        useFixture(periodRows());
    }
};

QTEST_MAIN(TestCashFlowReport)
#include "tst_cashflow_report.moc"
