#include "host/ReportBatchRunner.h"

#include "entry/LibraryEntry.h"
#include "framework/ReportExporter.h"
#include "host/BatchOutputs.h"
#include "host/ErpConnection.h"
#include "host/LibraryMessages.h"
#include "host/ProgressLine.h"
#include "platform/app/Error.h"
#include "platform/app/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/report/Report.h"
#include "platform/xlsx/PendingFiles.h"
#include "platform/xlsx/ReplacementSet.h"
#include "platform/xlsx/XlsxError.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/reconciliation/CashFlowReconciliation.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationReport.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationWorkbook.h"
#include "session/U_Datamodule_Library.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <memory>

// Resources of a static library need an explicit initialisation outside any namespace.
static void initHostResources()
{
    Q_INIT_RESOURCE(host);
}

namespace talus::host {

namespace {

// Every message on a line of its own, after the progress line if one is shown.
void say(const QString& text)
{
    ProgressLine::standardError().say(text);
}

// What the libraries said on the way to a failure, under its message.
void sayDetail(const QString& detail)
{
    QStringList parts;
    if (!detail.isEmpty())
        parts << detail;
    if (const QString said = LibraryMessages::take(); !said.isEmpty())
        parts << said;
    if (!parts.isEmpty())
        say(QStringLiteral("  ") + QCoreApplication::translate("ReportBatch", "detalhe:") + u' ' +
            parts.join(QStringLiteral("; ")));
}

QString detailOf(const std::exception& error)
{
    if (const auto* failed = dynamic_cast<const app::Error*>(&error))
        return failed->detail();
    if (const auto* failed = dynamic_cast<const xlsx::Error*>(&error))
        return failed->detail();
    return {};
}

// Messages of the form and its exports on standard error; nobody is there to answer, so
// questions get No, print dialogs are cancelled and no file is chosen.
class BatchDialogService : public dialogs::DialogService
{
public:
    dialogs::Answer message(dialogs::MessageKind kind, const QString& text,
                            dialogs::Buttons buttons, const QString& title) override
    {
        const QString heading = title.isEmpty() ? defaultTitle(kind) : title;
        say(heading + QStringLiteral(": ") +
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        return buttons == dialogs::Buttons::YesNo ? dialogs::Answer::No : dialogs::Answer::Ok;
    }
    void setClipboardText(const QString&) override {}
    bool printDialog(QPrinter&, QWidget*) override { return false; }
    QString saveFileName(QWidget*, const QString&) override { return {}; }
};

// The session rows and current company the plug-in expects from its host.
void prepareSession(const ReportBatchOptions& options)
{
    db::Query company(QStringLiteral("HostDatabase"));
    company.loadStatement(QStringLiteral(":/host/sql"), QStringLiteral("SetEmpresa"));
    company.paramByName(QStringLiteral("empresa")).setAsInteger(options.defaultCompany);
    company.execSQL();
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("SERVER NAME"), options.database},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(options.defaultCompany)},
        {QStringLiteral("LANGUAGE"), QString::number(options.language)},
    };
    db::Query insert(QStringLiteral("HostDatabase"));
    insert.loadStatement(QStringLiteral(":/host/sql"), QStringLiteral("InsereParametroSessao"));
    int position = 0;
    for (const auto& [name, value] : rows) {
        insert.paramByName(QStringLiteral("name")).setAsString(QStringLiteral("*BDE*") + name);
        insert.paramByName(QStringLiteral("c_value")).setAsString(value);
        insert.paramByName(QStringLiteral("n_value")).setAsInteger(++position);
        insert.execSQL();
    }
}

// The fortnight read and the page made, on one line, when someone watches the terminal.
void showProgress(reports::CashFlowRun& run)
{
    if (!ProgressLine::standardError().isActive())
        return;
    auto line = std::make_shared<std::pair<QString, QString>>();
    const auto show = [line] {
        ProgressLine::standardError().show(line->first + QStringLiteral("  ") + line->second);
    };
    run.setFortnightProgress([line, show](int quinzena, int count) {
        line->first = QCoreApplication::translate("ReportBatch", "Quinzena %1 de %2")
                          .arg(quinzena + 1)
                          .arg(count);
        show();
    });
    run.report().setProgressHandler([line, show](int page) {
        line->second = QCoreApplication::translate("ReportBatch", "Página %1").arg(page);
        show();
    });
}

// The request the options make; a date not given is the form's default.
reports::CashFlowRequest requestOf(const ReportBatchOptions& options)
{
    const QDate today = QDate::currentDate();
    reports::CashFlowRequest request;
    request.localCompany = options.localCompany;
    request.companies = options.companies;
    request.species = options.species;
    request.start = options.start.value_or(today);
    request.end = options.end.value_or(today.addDays(30));
    request.base = options.base.value_or(today);
    request.analytic = options.analytic;
    request.dayColumns = options.dayColumns;
    return request;
}

bool isPdfName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

// The reconciliation of every day of the run's period, as a workbook or a printed report.
void writeReconciliation(reports::CashFlowRun& run, const QString& target, const QString& file)
{
    const QList<reports::ReconciliationDay> days = reports::CashFlowReconciliation::days(run);
    if (!isPdfName(target)) {
        reports::ReconciliationWorkbook::write(days, file);
        return;
    }
    const reports::CashFlowParameters parameters = run.parameters();
    reports::ReconciliationReport printed(
        days, reports::ReconciliationReport::caption(
                  parameters.dataInicial, parameters.dataFinal,
                  run.companiesListed() ? std::optional(run.companiesCaption()) : std::nullopt));
    printed.writePdf(file);
}

// All or nothing: each output is written under a temporary name beside it, and all are put
// in place only once every one is complete.
void writeOutputs(reports::CashFlowRun& run, const ReportBatchOptions& options)
{
    using xlsx::ReplacementFile;
    framework::ReportExporter exporter;
    exporter.setUnattended(true);
    xlsx::ReplacementSet files;
    const QString pdf = options.pdf.isEmpty()
                            ? QString()
                            : files.stage(options.pdf, &ReplacementFile::isCompletePdf);
    const QString xlsx = options.xlsx.isEmpty()
                             ? QString()
                             : files.stage(options.xlsx, &ReplacementFile::isCompleteXlsx);
    using Format = reports::CashPositionChart::Format;
    const Format chartFormat = reports::CashPositionChart::formatOf(options.chart);
    const QString chart = options.chart.isEmpty()
                              ? QString()
                              : files.stage(options.chart, chartFormat == Format::Pdf
                                                               ? &ReplacementFile::isCompletePdf
                                                               : &ReplacementFile::isCompletePng);
    const QString reconciliation =
        options.reconciliation.isEmpty()
            ? QString()
            : files.stage(options.reconciliation, isPdfName(options.reconciliation)
                                                      ? &ReplacementFile::isCompletePdf
                                                      : &ReplacementFile::isCompleteXlsx);
    const QString printedSheet =
        options.printedSheet.isEmpty()
            ? QString()
            : files.stage(options.printedSheet, &ReplacementFile::isCompleteXlsx);
    try {
        if (!pdf.isEmpty())
            run.writePdf(exporter, pdf);
        if (!xlsx.isEmpty())
            run.writeRows(exporter, xlsx);
        if (!chart.isEmpty()) {
            // The chart names the period and the companies, as the preview's does.
            const reports::CashFlowParameters parameters = run.parameters();
            reports::CashPositionChart::write(
                run.cashPosition(), chart, chartFormat,
                {parameters.dataInicial, parameters.dataFinal,
                 run.companiesListed() ? run.companiesCaption() : QString()});
        }
        if (!reconciliation.isEmpty())
            writeReconciliation(run, options.reconciliation, reconciliation);
        if (!printedSheet.isEmpty())
            run.writePrintedSheet(printedSheet);
    } catch (const app::SilentAbort&) {
        throw;
    } catch (const std::exception& error) {
        // The writers name the temporaries they wrote; the user knows the targets.
        throw app::Error(files.explain(QString::fromUtf8(error.what())),
                         files.explain(detailOf(error)));
    }
    files.commitAll();
    dialogs::service().information(
        QCoreApplication::translate("ReportBatch", "Relatório exportado com sucesso"));
}

int runReport(const ReportBatchOptions& options)
{
    const BatchOutputs outputs(options);
    QString refusal;
    if (const BatchOutputs::Verdict verdict = outputs.check(refusal);
        verdict != BatchOutputs::Verdict::Free) {
        say(refusal);
        return verdict == BatchOutputs::Verdict::Conflict ? 2 : 1;
    }
    reports::CashFlowRun run(requestOf(options));
    showProgress(run);
    const auto clearProgress = [] { ProgressLine::standardError().end(); };
    try {
        if (const std::optional<reports::CashFlowRefusal> refused = run.start()) {
            dialogs::service().message(refused->kind, refused->message, dialogs::Buttons::Ok,
                                       QString());
            return 1;
        }
        writeOutputs(run, options);
    } catch (const app::SilentAbort&) {
        // Nothing more to say: what was not written is named below.
    } catch (const std::exception& error) {
        clearProgress();
        dialogs::service().error(QString::fromUtf8(error.what()));
        sayDetail(detailOf(error));
        return 1;
    }
    clearProgress();
    // A run that ended without an error may still have written nothing (a cancelled page).
    const QString missing = outputs.notWritten();
    if (!missing.isEmpty()) {
        say(missing);
        return 1;
    }
    return 0;
}
} // namespace

int ReportBatchRunner::run()
{
    initHostResources();
    xlsx::PendingFiles::removeOnSignals();
    // A file size limit makes a write fail (EFBIG) and the run report it, not end it unexplained.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only what is said during the run can explain its failure.
    (void)LibraryMessages::take();
    dialogs::setService(std::make_unique<BatchDialogService>());
    entry::StartUp();
    // Messages before the session's rows are read (a database that does not open) already
    // speak the session's language.
    session::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(m_options.language);
    struct Unload
    {
        ~Unload() { entry::Unload(); }
    } unload;
    int status = 1;
    try {
        db::Database database(QStringLiteral("HostDatabase"));
        database.params().setValue(QStringLiteral("SERVER NAME"), m_options.database);
        database.setAfterConnect(enableErpRole);
        database.open();
        prepareSession(m_options);
        entry::DBSync(database.handle());
        status = runReport(m_options);
        entry::LibExit();
        database.close();
    } catch (const std::exception& e) {
        say(QString::fromUtf8(e.what()));
        sayDetail(detailOf(e));
        return 1;
    }
    return status;
}

} // namespace talus::host
