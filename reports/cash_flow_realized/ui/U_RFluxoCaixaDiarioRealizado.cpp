/*
 * Collects the report's parameters, checks them and runs a CashFlowRun whose report goes to the
 * preview, the printer or the export dialog. The three buttons meet in runReport, which checks the
 * dates, builds a run from request(), starts it and calls the output step; a refusal on the way
 * shows its box, focuses its field and ends the action. The last run stays in m_run, where the
 * report events, cashPosition and the preview tools find it. Captions such as "< Todas >" follow
 * the fields' state and are set again when the language changes.
 */
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"

#include "framework/RunWaitCursor.h"
#include "platform/app/Guard.h"
#include "platform/app/SilentAbort.h"
#include "platform/dialogs/DialogService.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowChecks.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "reports/cash_flow_realized/layout/CashFlowLayout.h"
#include "reports/cash_flow_realized/ui/CashFlowPreviewTools.h"
#include "reports/cash_flow_realized/ui/CashFlowSearch.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "session/U_Funcoes.h"

#include "ui_U_RFluxoCaixaDiarioRealizado.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace talus::reports {

TF_RFluxoCaixaDiarioRealizado* F_RFluxoCaixaDiarioRealizado = nullptr;

namespace {
constexpr int kF3 = 114; // the key code the form's handlers compare with

QString fieldText(db::Query& query, const QString& name)
{
    return query.fieldByName(name).asString();
}

// Focus that leaves the window (another window, a menu) is no exit from the field, nor is a
// focus change that an exit check undid by taking the focus back.
bool isExit(const QObject* field, const QEvent* event)
{
    if (event->type() != QEvent::FocusOut || QApplication::focusWidget() == field)
        return false;
    // The cast holds because the test above let only FocusOut through, and Qt delivers that type
    // as a QFocusEvent.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
} // namespace

// The order matters: setupUi creates the widgets, the member pointers are then set, bindHandlers
// dereferences them, and FormCreate comes last because the base wraps the button handlers there.
TF_RFluxoCaixaDiarioRealizado::TF_RFluxoCaixaDiarioRealizado(QWidget* parent)
    : TF_Print_Form5(parent, DeferCreate{}),
      ui(std::make_unique<Ui::TF_RFluxoCaixaDiarioRealizado>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_RFluxoCaixaDiarioRealizado"));
    auto* clientLayout = new QVBoxLayout(ClientArea);
    clientLayout->setContentsMargins(8, 6, 8, 4);
    clientLayout->addWidget(ui->Panel_Client);

    DBLookupComboBox2 = ui->DBLookupComboBox2;
    mmEmpresa = ui->mmEmpresa;
    btnEmpresa = ui->btnEmpresa;
    lblEmpresa = ui->lblEmpresa;
    edEspecie = ui->edEspecie;
    SpeedButton2 = ui->SpeedButton2;
    Label9 = ui->Label9;
    AdrockDateTimeEdit1 = ui->AdrockDateTimeEdit1;
    AdrockDateTimeEdit3 = ui->AdrockDateTimeEdit3;
    AdrockDateTimeEdit2 = ui->AdrockDateTimeEdit2;
    cbVisualizaValoresPorData = ui->cbVisualizaValoresPorData;
    GroupBox1 = ui->GroupBox1;
    AdrockRadioGroup1 = ui->AdrockRadioGroup1;
    m_sintetico = ui->rbSintetico;
    m_analitico = ui->rbAnalitico;
    // The group makes the two buttons exclusive, so checking one unchecks the other. Its ids, 0
    // and 1, equal the values formatIndex returns.
    auto* formats = new QButtonGroup(this);
    formats->addButton(m_sintetico, 0);
    formats->addButton(m_analitico, 1);

    m_layout = CashFlowLayout::load();
    bindHandlers();
    FormCreate(this);
}

TF_RFluxoCaixaDiarioRealizado::~TF_RFluxoCaixaDiarioRealizado()
{
    // The test keeps the global pointer intact when it already names another window than the one
    // being destroyed.
    if (F_RFluxoCaixaDiarioRealizado == this)
        F_RFluxoCaixaDiarioRealizado = nullptr;
}

void TF_RFluxoCaixaDiarioRealizado::bindHandlers()
{
    // Both buttons run the same handler; the base form's guard wraps them in FormCreate.
    B_VisualizaOnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_ImprimeOnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    app::bindGuarded(btnEmpresa, &QToolButton::clicked, this,
                     [this](bool) { btnEmpresaClick(btnEmpresa); });
    app::bindGuarded(SpeedButton2, &QToolButton::clicked, this,
                     [this](bool) { SpeedButton2Click(SpeedButton2); });
    // A change of format toggles both buttons, one off and one on; reacting only to the checked
    // one runs the handler once per change.
    app::bindGuarded(m_sintetico, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            AdrockRadioGroup1PropertiesChange(AdrockRadioGroup1);
    });
    app::bindGuarded(m_analitico, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            AdrockRadioGroup1PropertiesChange(AdrockRadioGroup1);
    });
    // The base form's hidden "Exportar": the report's rows, its PDF or the report as printed.
    B_Exportar->setVisible(true);
    app::bindGuarded(B_Exportar, &QToolButton::clicked, this,
                     [this](bool) { B_ExportarClick(B_Exportar); });
    mmEmpresa->installEventFilter(this);
    edEspecie->installEventFilter(this);
}

bool TF_RFluxoCaixaDiarioRealizado::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mmEmpresa || watched == edEspecie) {
        const bool memo = watched == mmEmpresa;
        if (isExit(watched, event)) {
            app::guarded(watched, [&] {
                if (memo)
                    mmEmpresaExit(watched);
                else
                    edEspecieExit(watched);
            });
        } else if (event->type() == QEvent::KeyPress) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            // F3 is turned into the code the key handlers compare with, and other keys become 0
            // and go on to the base filter untouched.
            int key = keyEvent->key() == Qt::Key_F3 ? kF3 : 0;
            if (key) {
                app::guarded(watched, [&] {
                    if (memo)
                        mmEmpresaKeyDown(watched, key, keyEvent->modifiers());
                    else
                        edEspecieKeyDown(watched, key, keyEvent->modifiers());
                });
                // F3 is consumed here, so the field itself does not see it. An exit, in contrast,
                // falls through to the base filter after its check.
                return true;
            }
        }
    }
    return TF_Print_Form5::eventFilter(watched, event);
}

void TF_RFluxoCaixaDiarioRealizado::FormCreate(QObject* Sender)
{
    TF_Print_Form5::FormCreate(Sender);
}

void TF_RFluxoCaixaDiarioRealizado::FormShow(QObject* Sender)
{
    TF_Print_Form5::FormShow(Sender);
    CashFlowQueries::openEmpresaLocal(Q_EmpresaLocal);
    DBLookupComboBox2->clear();
    // Each item carries its company code as data, the key that findData and currentData use later.
    // The list must be filled before nameAllCompanies and setLocalCompanyKey look for key 0.
    for (Q_EmpresaLocal.first(); !Q_EmpresaLocal.eof(); Q_EmpresaLocal.next()) {
        DBLookupComboBox2->addItem(
            fieldText(Q_EmpresaLocal, QStringLiteral("RAZAO_SOCIAL")),
            qint32(Q_EmpresaLocal.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger()));
    }
    nameAllCompanies();
    mmEmpresa->clear();
    showCompaniesCaption();
    // The result is ignored: if the statement gave no row with key 0, the current item simply
    // stays selected.
    setLocalCompanyKey(0);
    const QDate today = QDate::currentDate();
    AdrockDateTimeEdit1->setDate(today);
    AdrockDateTimeEdit2->setDate(today);
    AdrockDateTimeEdit3->setDate(today);
    // The period ends 30 days after today, across month ends: opened on 10/03/2026, the form
    // proposes 09/04/2026.
    AdrockDateTimeEdit3->setDate(AdrockDateTimeEdit3->date().addDays(30));
    setFormatIndex(0);
    // Called directly because setFormatIndex emits no toggled signal when "Sintético" is already
    // checked, and the day columns box would keep its old state.
    AdrockRadioGroup1PropertiesChange(AdrockRadioGroup1);
    edEspecie->setText(QStringLiteral("0"));
    // Setting the text causes no focus exit, so the check is run by hand to fill Label9 and
    // m_allSpecies. It stands last because a refusal ends the method.
    edEspecieExit(edEspecie);
}

void TF_RFluxoCaixaDiarioRealizado::FormKeyPress(QObject* Sender, QChar& Key)
{
    if (Key == QChar(13) && focusWidget() == mmEmpresa)
        return;
    TF_Print_Form5::FormKeyPress(Sender, Key);
}

void TF_RFluxoCaixaDiarioRealizado::mmEmpresaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // Going through click() gives the key the same guarded handler as the mouse, and does nothing
    // while the button is disabled.
    if (Key == kF3)
        btnEmpresa->click();
}

void TF_RFluxoCaixaDiarioRealizado::btnEmpresaClick(QObject*)
{
    mmEmpresa->setFocus();
    const QVariant codigo = CashFlowSearch::searchCompany();
    if (codigo.isNull())
        return;
    // The code goes on a line of its own, so picking 3 and then 7 leaves two lines, which
    // request() splits into two entries. Earlier entries are kept.
    mmEmpresa->appendPlainText(codigo.toString());
    mmEmpresa->setFocus();
    // The focus stays in the memo, so no exit event will refresh the caption; the call does it.
    mmEmpresaExit(mmEmpresa);
}

void TF_RFluxoCaixaDiarioRealizado::mmEmpresaExit(QObject*)
{
    showCompaniesCaption();
}

void TF_RFluxoCaixaDiarioRealizado::showCompaniesCaption()
{
    // Blank lines and spaces count as no list, the same test request() uses, so the caption and
    // the request agree on when all companies are meant.
    const bool listed = !mmEmpresa->toPlainText().trimmed().isEmpty();
    lblEmpresa->setText(listed ? QString() : tr("<Todas>"));
}

void TF_RFluxoCaixaDiarioRealizado::showSpeciesCaption(const QString& description)
{
    Label9->setText(m_allSpecies ? tr("< Todas >") : description);
}

void TF_RFluxoCaixaDiarioRealizado::changeEvent(QEvent* event)
{
    TF_Print_Form5::changeEvent(event); // the base's texts; the caption stays ours
    if (event->type() == QEvent::LanguageChange)
        retranslateForm();
}

void TF_RFluxoCaixaDiarioRealizado::retranslateForm()
{
    // The description is saved first because retranslateUi can overwrite Label9 with the
    // designer's text. When m_allSpecies is set, showSpeciesCaption ignores the saved text and
    // translates "< Todas >" anew.
    const QString species = Label9->text();
    ui->retranslateUi(this);
    showCompaniesCaption();
    showSpeciesCaption(species);
    nameAllCompanies();
}

void TF_RFluxoCaixaDiarioRealizado::nameAllCompanies()
{
    // "All" comes from the statement in Portuguese; the other items are the companies' names.
    const int all = DBLookupComboBox2->findData(qint32(0));
    if (all >= 0)
        DBLookupComboBox2->setItemText(all, tr("<Todas>"));
}

void TF_RFluxoCaixaDiarioRealizado::edEspecieKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == kF3)
        SpeedButton2->click();
}

void TF_RFluxoCaixaDiarioRealizado::SpeedButton2Click(QObject*)
{
    edEspecie->setFocus();
    const QVariant codigo = CashFlowSearch::searchSpecies();
    if (codigo.isNull())
        return;
    edEspecie->setText(codigo.toString());
    edEspecieExit(edEspecie);
}

void TF_RFluxoCaixaDiarioRealizado::edEspecieExit(QObject*)
{
    // The check yields either a refusal or the description. A refusal clears the flag and the
    // caption before its box opens, so no description of an earlier species stays beside the
    // refused code.
    const auto species = CashFlowChecks::species(edEspecie->text());
    if (const auto* refused = std::get_if<CashFlowRefusal>(&species)) {
        m_allSpecies = false;
        Label9->clear();
        showRefusal(*refused);
        // Control must not pass this point: std::get<QString> below would throw on a variant that
        // holds a refusal.
        app::abortSilently();
    }
    // The flag is set before the caption, since showSpeciesCaption reads it to choose between "<
    // Todas >" and the description.
    m_allSpecies = CashFlowChecks::allSpecies(edEspecie->text());
    showSpeciesCaption(std::get<QString>(species));
}

void TF_RFluxoCaixaDiarioRealizado::AdrockRadioGroup1PropertiesChange(QObject*)
{
    // "Analítico" ticks the box and locks it; "Sintético" unticks and unlocks it. A tick the user
    // made under "Sintético" is therefore lost after switching to "Analítico" and back.
    const bool analitico = formatIndex() == 1;
    cbVisualizaValoresPorData->setChecked(analitico);
    cbVisualizaValoresPorData->setEnabled(!analitico);
}

int TF_RFluxoCaixaDiarioRealizado::formatIndex() const
{
    return m_analitico->isChecked() ? 1 : 0;
}

void TF_RFluxoCaixaDiarioRealizado::setFormatIndex(int index)
{
    (index == 1 ? m_analitico : m_sintetico)->setChecked(true);
}

qint32 TF_RFluxoCaixaDiarioRealizado::localCompanyKey() const
{
    // With no item selected, currentData is an invalid variant and toInt gives 0, the same key as
    // "<Todas>".
    return DBLookupComboBox2->currentData().toInt();
}

bool TF_RFluxoCaixaDiarioRealizado::setLocalCompanyKey(qint32 key)
{
    const int index = DBLookupComboBox2->findData(key);
    if (index < 0)
        return false;
    DBLookupComboBox2->setCurrentIndex(index);
    return true;
}

bool TF_RFluxoCaixaDiarioRealizado::ValidaDatas(NullableDateEdit* DataInicial,
                                                NullableDateEdit* DataFinal)
{
    if (const auto refused = CashFlowChecks::period(DataInicial->date(), DataFinal->date())) {
        showRefusal(*refused);
        return false;
    }
    return true;
}

// Must run before ValidaDatas: date() returns the same invalid value for "31/02/2026" as for an
// empty field, so only here can the two be told apart. The first bad field, in the order start,
// end, base, ends the action.
void TF_RFluxoCaixaDiarioRealizado::checkDatesExist()
{
    const std::pair<NullableDateEdit*, QString> fields[] = {
        {AdrockDateTimeEdit1, tr("ATENÇÃO: A data inicial informada (%1) não existe.")},
        {AdrockDateTimeEdit3, tr("ATENÇÃO: A data final informada (%1) não existe.")},
        {AdrockDateTimeEdit2, tr("ATENÇÃO: A data base informada (%1) não existe.")}};
    for (const auto& [field, message] : fields) {
        if (!field->holdsImpossibleDate())
            continue;
        // displayText keeps the mask's blanks, so an unfinished date is quoted as the user sees
        // it, for example "12/__/2026".
        dialogs::service().warning(message.arg(field->displayText()));
        field->setFocus();
        app::abortSilently();
    }
}

void TF_RFluxoCaixaDiarioRealizado::showRefusal(const CashFlowRefusal& refusal)
{
    if (refusal.kind == dialogs::MessageKind::Error)
        dialogs::service().error(refusal.message);
    else
        dialogs::service().warning(refusal.message);
    switch (refusal.field) {
    case CashFlowField::Start:
        AdrockDateTimeEdit1->setFocus();
        break;
    case CashFlowField::End:
        AdrockDateTimeEdit3->setFocus();
        break;
    case CashFlowField::Base:
        AdrockDateTimeEdit2->setFocus();
        break;
    case CashFlowField::Species:
        edEspecie->setFocus();
        break;
    case CashFlowField::LocalCompany:
        DBLookupComboBox2->setFocus();
        break;
    case CashFlowField::Companies:
        mmEmpresa->setFocus();
        if (refusal.line > 0)
            mmEmpresa->setTextCursor(
                QTextCursor(mmEmpresa->document()->findBlockByNumber(refusal.line - 1)));
        break;
    case CashFlowField::None:
        break;
    }
}

CashFlowRequest TF_RFluxoCaixaDiarioRealizado::request() const
{
    CashFlowRequest r;
    r.localCompany = localCompanyKey();
    const QString companies = mmEmpresa->toPlainText();
    // A blank memo leaves the list empty. Otherwise the split keeps empty lines, so "3", an empty
    // line and "7" give three entries and each entry's position matches its text block.
    if (!companies.trimmed().isEmpty())
        r.companies = companies.split(u'\n');
    r.species = edEspecie->text();
    r.start = AdrockDateTimeEdit1->date();
    r.end = AdrockDateTimeEdit3->date();
    r.base = AdrockDateTimeEdit2->date();
    r.analytic = formatIndex() == 1;
    r.dayColumns = cbVisualizaValoresPorData->isChecked();
    return r;
}

report::Report& TF_RFluxoCaixaDiarioRealizado::ppReport()
{
    return m_run ? m_run->report() : *m_layout;
}

void TF_RFluxoCaixaDiarioRealizado::B_VisualizaClick(QObject* Sender)
{
    // From the click until the first page shows (the preview takes it away then).
    framework::RunWaitCursor::begin();
    // The destructor ends the wait on every way out, including a refusal that aborts inside
    // runReport.
    struct EndWait
    {
        ~EndWait() { framework::RunWaitCursor::end(); }
    } endWait;
    TF_Print_Form5::B_VisualizaClick(Sender);
    runReport([this, Sender] { writeOutput(Sender); });
}

void TF_RFluxoCaixaDiarioRealizado::B_ExportarClick(QObject*)
{
    // The fields' exit checks run first, as for the other buttons.
    if (QWidget* active = focusWidget())
        active->clearFocus();
    runReport([this] {
        // The local copy shares ownership, so the export callback below keeps this run alive even
        // if m_run comes to point to another.
        const std::shared_ptr<CashFlowRun> run = m_run;
        run->fetchAll();
        db::Query rows;
        run->table().toQuery(rows);
        setPrintedSheetExport(
            [run](const QString& fileName) { run->writePrintedSheet(fileName); });
        // The callback is dropped when the export ends or fails; left in place, it would hold this
        // run and offer its sheet to a later export.
        const auto forget = qScopeGuard([this] { setPrintedSheetExport({}); });
        exportar_relatorio(&rows, &run->report(), int(rows.fieldCount()));
    });
}

void TF_RFluxoCaixaDiarioRealizado::runReport(const std::function<void()>& output)
{
    checkDatesExist();
    if (!ValidaDatas(AdrockDateTimeEdit1, AdrockDateTimeEdit3))
        app::abortSilently();
    // A new click replaces the previous run; whoever still shares the old one keeps it alive.
    m_run = std::make_shared<CashFlowRun>(request());
    // The form loads the company's logo once; each run prints it.
    m_run->setLogoSource([this]() -> std::unique_ptr<QImage> {
        if (ppImageAnaliticoTag == 0) {
            // Marked before loading, so a missing logo or a failed load is not tried again for
            // this form.
            ppImageAnaliticoTag = 1;
            m_logo = session::LogotipoEmpresa();
        }
        // The run receives its own copy, because it takes ownership and m_logo must remain for the
        // next run.
        return m_logo ? std::make_unique<QImage>(*m_logo) : nullptr;
    });
    // The report's rows live for this run only, whichever way it ends.
    struct FinishRun
    {
        CashFlowRun& run;
        ~FinishRun() { run.finish(); }
    } finishRun{*m_run};
    const std::optional<CashFlowRefusal> refused = m_run->start();
    // Both values are taken before the refusal is examined, so they describe the latest run even
    // when it was refused.
    EmpresasCabecalho = m_run->companiesCaption();
    Empresa = m_run->companiesListed() ? 1 : 0;
    if (refused) {
        showRefusal(*refused);
        app::abortSilently();
    }
    output();
}

void TF_RFluxoCaixaDiarioRealizado::writeOutput(QObject* Sender)
{
    report::Report& report = m_run->report();
    // Only B_Visualiza previews; any other sender prints. The device type is set before the output
    // starts.
    if (Sender == B_Visualiza) {
        report.setDeviceType(QStringLiteral("Screen"));
        Preview(this, report);
    } else {
        report.setDeviceType(QStringLiteral("Printer"));
        report.print();
    }
}

std::vector<CashPositionDay> TF_RFluxoCaixaDiarioRealizado::cashPosition()
{
    if (!m_run)
        return {};
    return m_run->cashPosition();
}

void TF_RFluxoCaixaDiarioRealizado::PreparePreview(framework::TF_Preview& window)
{
    // The tools get the shared pointer, so they work on the run being previewed and not on
    // whatever m_run holds later.
    CashFlowPreviewTools::install(window, *this, m_run);
}

void TF_RFluxoCaixaDiarioRealizado::ppReportBeforePrint(QObject*)
{
    // No run exists before the first click; the event then does nothing.
    if (m_run)
        m_run->beforePrint();
}

void TF_RFluxoCaixaDiarioRealizado::ppGroupHeaderBand3BeforePrint(QObject*)
{
    if (m_run)
        m_run->fortnightHeader();
}

} // namespace talus::reports
