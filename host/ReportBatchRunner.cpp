#include "host/ReportBatchRunner.h"

#include "entry/LibraryEntry.h"
#include "framework/ReportExporter.h"
#include "host/BatchOutputs.h"
#include "host/ErpConnection.h"
#include "platform/app/Application.h"
#include "platform/app/Guard.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/NullableDateEdit.h"
#include "reports/cash_flow_realized/U_RFluxoCaixaDiarioRealizado.h"
#include "session/U_Datamodule_Library.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QToolButton>

#include <cstdio>
#include <memory>
#include <unistd.h>

// Resources of a static library need an explicit initialisation outside any namespace.
static void initHostResources()
{
    Q_INIT_RESOURCE(host);
}

namespace talus::host {

namespace {
using reports::TF_RFluxoCaixaDiarioRealizado;

void say(const QString& text)
{
    QTextStream(stderr) << text << Qt::endl;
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
void showProgress(TF_RFluxoCaixaDiarioRealizado& form)
{
    if (!isatty(fileno(stderr)))
        return;
    auto line = std::make_shared<std::pair<QString, QString>>();
    const auto show = [line] {
        QTextStream(stderr) << "\r" << line->first << "  " << line->second << "\x1b[K" << Qt::flush;
    };
    form.setFortnightProgress([line, show](int quinzena, int count) {
        line->first = QStringLiteral("Quinzena %1 de %2").arg(quinzena + 1).arg(count);
        show();
    });
    form.ppReport().setProgressHandler([line, show](int page) {
        line->second = QStringLiteral("Página %1").arg(page);
        show();
    });
}

// Fills the form as a person would, each field's exit check included; false when one failed.
bool fillForm(TF_RFluxoCaixaDiarioRealizado& form, const ReportBatchOptions& options)
{
    const quint64 failures = app::routedExceptionCount();
    app::guarded(&form, [&] { form.FormShow(&form); });
    if (app::routedExceptionCount() != failures)
        return false;
    if (!form.setLocalCompanyKey(options.localCompany)) {
        say(QCoreApplication::translate("ReportBatch", "Empresa Local %1 não está na lista.")
                .arg(options.localCompany));
        return false;
    }
    form.mmEmpresa->setPlainText(options.companies.join(u'\n'));
    form.mmEmpresaExit(form.mmEmpresa);
    form.edEspecie->setText(options.species);
    app::guarded(form.edEspecie, [&] { form.edEspecieExit(form.edEspecie); });
    if (app::routedExceptionCount() != failures)
        return false;
    const std::pair<reports::NullableDateEdit*, std::optional<QDate>> dates[] = {
        {form.AdrockDateTimeEdit1, options.start},
        {form.AdrockDateTimeEdit3, options.end},
        {form.AdrockDateTimeEdit2, options.base}};
    for (const auto& [field, date] : dates) {
        if (date)
            field->setDate(*date);
    }
    form.setFormatIndex(options.analytic ? 1 : 0);
    if (!options.analytic)
        form.cbVisualizaValoresPorData->setChecked(options.dayColumns);
    return true;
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
    auto form = std::make_unique<TF_RFluxoCaixaDiarioRealizado>();
    reports::F_RFluxoCaixaDiarioRealizado = form.get();
    if (!fillForm(*form, options))
        return 1;
    form->exporter().setUnattended(true);
    form->setFileOutput(TF_RFluxoCaixaDiarioRealizado::FileOutput{options.pdf, options.xlsx});
    form->setChartOutput(options.chart);
    showProgress(*form);
    const quint64 failures = app::routedExceptionCount();
    form->findChild<QToolButton*>(QStringLiteral("B_Visualiza"))->click();
    if (isatty(fileno(stderr)))
        QTextStream(stderr) << "\r\x1b[K" << Qt::flush;
    if (app::routedExceptionCount() != failures)
        return 1;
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
        // Errors the form would show in the error form go to standard error instead.
        QObject owner;
        app::Application::instance()->setOnException(
            &owner, [](QObject*, const std::exception& error) {
                dialogs::service().error(QString::fromUtf8(error.what()));
            });
        status = runReport(m_options);
        entry::LibExit();
        database.close();
    } catch (const std::exception& e) {
        say(QString::fromUtf8(e.what()));
        return 1;
    }
    return status;
}

} // namespace talus::host
