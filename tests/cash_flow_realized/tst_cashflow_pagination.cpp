#include "../common/DemoDatabase.h"
#include "FormHarness.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"

#include <QTemporaryDir>
#include <QTest>

using talus::report::Page;
using talus::report::PageBand;
using talus::reports::TF_RFluxoCaixaDiarioRealizado;

namespace {
// The band printed lowest on the page, the page's own header and footer aside.
const PageBand* lastBodyBand(const Page& page)
{
    const PageBand* last = nullptr;
    for (const PageBand& band : page.bands) {
        if (band.name == QLatin1String("ppHeaderBand1") ||
            band.name == QLatin1String("ppFooterBand1"))
            continue;
        if (!last || band.top + band.height >= last->top + last->height)
            last = &band;
    }
    return last;
}
} // namespace

// How the demo's whole period breaks into pages: no page ends with a group's title while
// its lines start on the next one.
class TestCashFlowPagination : public QObject
{
    Q_OBJECT
private slots:
    void noPageEndsWithAGroupHeader()
    {
        talus::testing::DemoDatabase demo;
        talus::db::Database database(QStringLiteral("Data_Base"));
        database.params().setValue(QStringLiteral("SERVER NAME"), demo.path());
        database.open();
        talus::db::Query company;
        company.sql().append(QStringLiteral("select pkg_talus_set_empresa(1)"));
        company.open();
        company.close();

        FormHarness harness;
        auto form = harness.showForm();
        // The demo's 120 days, analytic.
        form->AdrockDateTimeEdit1->setDate(QDate(2026, 1, 1));
        form->AdrockDateTimeEdit3->setDate(QDate(2026, 4, 30));
        form->AdrockDateTimeEdit2->setDate(QDate(2026, 4, 30));
        form->setFormatIndex(1);
        QVERIFY(FormHarness::previewAndClose(*form));
        QCOMPARE(harness.errors, QStringList());

        const std::vector<Page>& pages = form->ppReport().pages();
        QVERIFY(pages.size() > 20);
        QStringList orphans;
        for (const Page& page : pages) {
            const PageBand* last = lastBodyBand(page);
            QVERIFY(last);
            if (last->name.startsWith(QLatin1String("ppGroupHeaderBand")))
                orphans.append(QStringLiteral("page %1: %2").arg(page.number).arg(last->name));
        }
        QVERIFY2(orphans.isEmpty(), qPrintable(orphans.join(QStringLiteral("; "))));
        form.reset();
    }
};

QTEST_MAIN(TestCashFlowPagination)
#include "tst_cashflow_pagination.moc"
