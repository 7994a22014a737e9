/*
 * Lets the user choose an export format and a target path, then hands the writing to a hidden
 * TF_Print_Form5 or to the opener's callback. The constructor moves the designed panel into the
 * base's client area and ends with FormCreate, which builds that hidden form. What the opener sets
 * (query, report, callback) is read only when the dialog shows and when the save button is
 * clicked. The position in the format list picks the branch, so the order of its entries matters.
 */
#include "framework/U_RelatorioExportar.h"

#include "framework/C_Print_Form5.h"
#include "framework/FormTexts.h"
#include "platform/app/Error.h"
#include "platform/app/Guard.h"
#include "platform/dialogs/DialogService.h"

#include "ui_U_RelatorioExportar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace talus::framework {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

namespace {
QString text(const char* source)
{
    return QCoreApplication::translate("TF_RelatorioExportar", source);
}

// Zero-based, so it is the third entry. FormShow appends it only when the list holds exactly two,
// which is what makes this index right.
constexpr int kPrintedSheet = 2; // the format list's item "Relatório como impresso"
} // namespace

bool TF_RelatorioExportar::SaveDialog::Execute(QWidget* parent)
{
    const QString chosen = dialogs::service().saveFileName(parent, DefaultExt);
    // An empty name means the user cancelled; FileName then keeps the earlier choice.
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent)
    : TF_Consult_Form5(parent, DeferCreate{}), ui(std::make_unique<Ui::TF_RelatorioExportar>())
{
    ui->setupUi(this);
    // Kept because retranslateLevel needs it on each language change.
    m_levelTitle = windowTitle();
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    cxComboFormaExportar = ui->cxComboFormaExportar;
    caminho = ui->caminho;
    b_arquivo = ui->b_arquivo;
    Label11 = ui->Label11;
    Label1 = ui->Label1;
    auto* clientLayout = new QVBoxLayout(ClientArea);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(ui->Panel_Exportar);

    retranslateTexts();
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    app::bindGuarded(b_arquivo, &QToolButton::clicked, this,
                     [this](bool) { b_arquivoClick(b_arquivo); });
    // Comes last because the overrides use the widgets set above. Called from this constructor, it
    // reaches this class's FormCreate, which a virtual call in the base constructor could not.
    FormCreate(this);
}

TF_RelatorioExportar::~TF_RelatorioExportar()
{
    // Must run in this destructor: the members still exist here, while a base destructor would no
    // longer reach this class's overrides.
    runFormDestroy();
    // Another dialog may have taken the global since, so it is cleared only when it still points
    // here.
    if (F_RelatorioExportar == this)
        F_RelatorioExportar = nullptr;
}

void TF_RelatorioExportar::changeEvent(QEvent* event)
{
    TF_Consult_Form5::changeEvent(event); // the base's texts, B_Localiza's among them
    if (event->type() != QEvent::LanguageChange)
        return;
    retranslateLevel(*ui, this, m_levelTitle);
    retranslateTexts();
}

void TF_RelatorioExportar::retranslateTexts()
{
    // The base's search button saves here.
    B_Localiza->setText(text("&Salvar"));
    B_Localiza->setToolTip(text("Salvar"));
    // The entry exists only once FormShow has added it; the constructor's call normally finds two
    // entries and skips this.
    if (cxComboFormaExportar->count() > kPrintedSheet)
        cxComboFormaExportar->setItemText(kPrintedSheet, text("Relatório como impresso"));
}

void TF_RelatorioExportar::FormCreate(QObject* sender)
{
    TF_Consult_Form5::FormCreate(sender);
    m_exportInstance = std::make_unique<TF_Print_Form5>(this); // never shown
    F_Print_Form5 = m_exportInstance.get();
}

void TF_RelatorioExportar::FormShow(QObject* sender)
{
    TF_Consult_Form5::FormShow(sender);
    // Testing for exactly two entries keeps a second show from adding a duplicate: the first takes
    // the count from 2 to 3, the next finds 3.
    if (RelatorioComoImpresso && cxComboFormaExportar->count() == kPrintedSheet)
        cxComboFormaExportar->addItem(text("Relatório como impresso"));
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject* sender)
{
    TF_Consult_Form5::FormDestroy(sender);
    // From here on B_LocalizaClick returns at its null check instead of exporting.
    m_exportInstance.reset(); // clears F_Print_Form5 as it goes
}

void TF_RelatorioExportar::b_arquivoClick(QObject*)
{
    if (SaveDialog1.Execute(this))
        caminho->setText(SaveDialog1.FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* sender)
{
    TF_Consult_Form5::B_LocalizaClick(sender);
    if (caminho->text().isEmpty()) {
        dialogs::service().information(
            text("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    if (!m_exportInstance)
        return;
    // Each branch checks its own source: the first needs the query, the last the report, and the
    // middle one runs only with a callback set.
    if (cxComboFormaExportar->currentIndex() == 0) {
        if (!Q_Registro)
            throw app::Error(text("Não há dados para exportar."));
        m_exportInstance->exportar_excel2(*Q_Registro, caminho->text());
    } else if (cxComboFormaExportar->currentIndex() == kPrintedSheet && RelatorioComoImpresso) {
        QString fileName = caminho->text();
        // "vendas" becomes "vendas.xlsx", while "vendas.XLSX" stays as typed.
        if (!fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
            fileName += QStringLiteral(".xlsx");
        RelatorioComoImpresso(fileName);
    } else {
        if (!ppRelatorio)
            throw app::Error(text("Não há relatório para exportar."));
        m_exportInstance->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    }
}

} // namespace talus::framework
