/*
 * Lists the rows of one query in a grid and prints the same rows as a report. The constructor
 * wires everything before it opens the query: opening resets the model, and the model's reset
 * refreshes the footer. Grid and report share Q_Inconsistencia, so printing moves the current row
 * of the query behind the grid. FormCreate runs last and prepares the header texts, which
 * RelatorioBeforePrint later copies into the report.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "errors/ErrorStatements.h"
#include "errors/InconsistenciaModel.h"
#include "platform/app/FormatSettings.h"
#include "platform/app/Guard.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "session/U_Funcoes.h"

#include "ui_U_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace talus::errors {

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {
// Five widths for six columns: the last one, Descricao, has none because it stretches over the
// remaining space.
constexpr int kColumnWidths[] = {76, 74, 69, 126, 146};

// Throws rather than returning null, so a label missing from the layout is reported by name.
report::Element& element(report::Report& report, QStringView name)
{
    report::Element* found = report.findElement(name);
    if (!found)
        throw report::ReportError(QStringLiteral("Report element '%1' not found").arg(name));
    return *found;
}
} // namespace

// Q_Relatorio keeps a pointer to Q_Inconsistencia, so the query must stay declared before it in
// the class.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent, DeferCreate{}), Q_Inconsistencia(QStringLiteral("Data_Base")),
      Q_Relatorio(QStringLiteral("Q_Relatorio"), &Q_Inconsistencia, {QStringLiteral("DATA")}),
      ui(std::make_unique<Ui::TF_ProcessarContabilizacaoInconsistencia>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    ToolButton1 = ui->ToolButton1;
    B_Imprime = ui->B_Imprime;
    cxGrid1 = ui->cxGrid1;
    cxGrid1DBTableView1 = ui->cxGrid1DBTableView1;
    cxGrid1DBTableView1Footer = ui->cxGrid1DBTableView1Footer;
    addToolBarItem(ToolButton1);
    addToolBarItem(B_Imprime);
    setBorderIcons(true, true);
    auto* clientLayout = new QVBoxLayout(ClientArea);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(cxGrid1);

    DS_Inconsistencia = new InconsistenciaModel(&Q_Inconsistencia, this);
    // The header has no sections until the model is set, so the widths can only be applied after
    // this.
    cxGrid1DBTableView1->setModel(DS_Inconsistencia);
    QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        header->resizeSection(column, kColumnWidths[column]);
    header->setStretchLastSection(true);
    // Keeps the footer as wide as the first column while the user drags it.
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (column == 0)
            updateFooter();
    });
    // Must be connected before the query opens below, or the first row count would not reach the
    // footer.
    connect(DS_Inconsistencia, &QAbstractItemModel::modelReset, this,
            &TF_ProcessarContabilizacaoInconsistencia::updateFooter);

    Relatorio = report::Report::load(
        ErrorStatements::resource(QStringLiteral("U_ProcessarContabilizacaoInconsistencia.json")));
    Relatorio->setPipeline(&Q_Relatorio);
    Relatorio->setBeforePrint([this] { RelatorioBeforePrint(this); });

    app::bindGuarded(B_Imprime, &QToolButton::clicked, this,
                     [this](bool) { B_ImprimeClick(B_Imprime); });

    ErrorStatements::load(Q_Inconsistencia, QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia.open();
    // Called from the constructor, so this class's FormCreate runs even if a derived class
    // overrides it.
    FormCreate(this);
}

// Members are destroyed before the QObject base deletes its children, so view and model both
// outlive Q_Inconsistencia for a moment.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    runFormDestroy();
    // The view lets go of the model before the query it reads goes away.
    cxGrid1DBTableView1->setModel(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = session::NomeEmpresa(session::EmpresaAtual().toDouble());
    const app::FormatSettings& format = app::FormatSettings::current();
    const QString from = format.dateToText(session::DataHoraServidor().date());
    const QString to = format.dateToText(session::DataHoraServidor().date());
    sPeriodoContabil = from + QStringLiteral(" a ") + to;
}

void TF_ProcessarContabilizacaoInconsistencia::changeEvent(QEvent* event)
{
    TF_Single_Form5::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ui->retranslateUi(this);
    // Follows retranslateUi, which can write the form's own label texts over the count.
    updateFooter();
    // The captions are translated inside the model, which does not notice a language change
    // itself; the signal makes the view fetch them again.
    emit DS_Inconsistencia->headerDataChanged(Qt::Horizontal, 0,
                                              DS_Inconsistencia->columnCount() - 1);
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    // Both labels are found by name in the loaded layout, so renaming one there makes printing
    // fail with a ReportError.
    element(*Relatorio, u"pplbEmpresa").setText(sEmpresaContabil);
    element(*Relatorio, u"pplbPeriodo").setText(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    Relatorio->setDeviceType(QStringLiteral("Printer"));
    Relatorio->print();
}

// Adds the frame because the first column starts inside it: a 76-pixel column in a one-pixel frame
// gives 77. With the query closed the count is 0.
void TF_ProcessarContabilizacaoInconsistencia::updateFooter()
{
    cxGrid1DBTableView1Footer->setText(
        InconsistenciaModel::totalText(DS_Inconsistencia->rowCount()));
    // Under the first column, as wide as it.
    cxGrid1DBTableView1Footer->setFixedWidth(
        cxGrid1DBTableView1->horizontalHeader()->sectionSize(0) +
        cxGrid1DBTableView1->frameWidth());
}

} // namespace talus::errors
