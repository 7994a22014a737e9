#include "reports/cash_flow_realized/U_RFluxoCaixaDiarioRealizado.h"

#include "framework/RunWaitCursor.h"
#include "platform/app/Error.h"
#include "platform/app/FormatSettings.h"
#include "platform/app/Guard.h"
#include "platform/app/SilentAbort.h"
#include "platform/dialogs/DialogService.h"
#include "platform/report/Element.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/BalanceLines.h"
#include "reports/cash_flow_realized/CashFlowDrillDown.h"
#include "reports/cash_flow_realized/CashFlowLayout.h"
#include "reports/cash_flow_realized/CashFlowPreviewTools.h"
#include "reports/cash_flow_realized/CashFlowQueries.h"
#include "reports/cash_flow_realized/CashFlowSearch.h"
#include "reports/cash_flow_realized/CashPositionChart.h"
#include "reports/cash_flow_realized/FinalBalance.h"
#include "reports/cash_flow_realized/NullableDateEdit.h"
#include "session/U_Funcoes.h"

#include "ui_U_RFluxoCaixaDiarioRealizado.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace talus::reports {

TF_RFluxoCaixaDiarioRealizado* F_RFluxoCaixaDiarioRealizado = nullptr;

namespace {
constexpr int kF3 = 114; // the key code the form's handlers compare with

QString fieldText(db::Query& query, const QString& name)
{
    return query.fieldByName(name).asString();
}

// A company or species code as typed: digits, maybe signed, blanks around allowed.
bool isCode(const QString& text)
{
    static const QRegularExpression code(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    return code.match(text).hasMatch();
}

// Focus that leaves the window (another window, a menu) is no exit from the field, nor is a
// focus change that an exit check undid by taking the focus back.
bool isExit(const QObject* field, const QEvent* event)
{
    if (event->type() != QEvent::FocusOut || QApplication::focusWidget() == field)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
} // namespace

TF_RFluxoCaixaDiarioRealizado::TF_RFluxoCaixaDiarioRealizado(QWidget* parent)
    : TF_Print_Form5(parent, DeferCreate{}),
      ui(std::make_unique<Ui::TF_RFluxoCaixaDiarioRealizado>()),
      ppRelatorio(QStringLiteral("ppRelatorio"), &Q_Relatorio,
                  {QStringLiteral("P_DATA_INICIAL"), QStringLiteral("P_DATA_FINAL")}),
      ppBDEPipelineSaldo(QStringLiteral("ppBDEPipelineSaldo"), &Q_Saldo),
      ppBDEPipeline(QStringLiteral("ppBDEPipelineSaldoFinal"), FinalBalance::fields())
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
    auto* formats = new QButtonGroup(this);
    formats->addButton(m_sintetico, 0);
    formats->addButton(m_analitico, 1);

    ppRelatorio.setFetchMore([this] { return m_fortnights.fetchMore(); });
    m_ppReport = CashFlowLayout::load();
    m_ppReport->setPipeline(&ppRelatorio);
    CashFlowLayout::element(*m_ppReport, u"SR_SaldoBanco")
        .childReport()
        ->setPipeline(&ppBDEPipelineSaldo);
    CashFlowLayout::element(*m_ppReport, u"SR_SaldoFinal")
        .childReport()
        ->setPipeline(&ppBDEPipeline);
    m_ppReport->setBeforePrint([this] { ppReportBeforePrint(this); });
    m_ppReport->findGroup(u"ppGroup3")->header().setBeforePrint([this] {
        ppGroupHeaderBand3BeforePrint(this);
    });
    CashFlowDrillDown::tagBands(*m_ppReport, Q_Relatorio, Q_Saldo);
    bindHandlers();
    FormCreate(this);
}

TF_RFluxoCaixaDiarioRealizado::~TF_RFluxoCaixaDiarioRealizado()
{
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
    app::bindGuarded(m_sintetico, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            AdrockRadioGroup1PropertiesChange(AdrockRadioGroup1);
    });
    app::bindGuarded(m_analitico, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            AdrockRadioGroup1PropertiesChange(AdrockRadioGroup1);
    });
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
            int key = keyEvent->key() == Qt::Key_F3 ? kF3 : 0;
            if (key) {
                app::guarded(watched, [&] {
                    if (memo)
                        mmEmpresaKeyDown(watched, key, keyEvent->modifiers());
                    else
                        edEspecieKeyDown(watched, key, keyEvent->modifiers());
                });
                return true;
            }
        }
    }
    return TF_Print_Form5::eventFilter(watched, event);
}

void TF_RFluxoCaixaDiarioRealizado::FormCreate(QObject* Sender)
{
    TF_Print_Form5::FormCreate(Sender);
    Q_Relatorio.close();
}

void TF_RFluxoCaixaDiarioRealizado::FormShow(QObject* Sender)
{
    TF_Print_Form5::FormShow(Sender);
    CashFlowQueries::openEmpresaLocal(Q_EmpresaLocal);
    DBLookupComboBox2->clear();
    for (Q_EmpresaLocal.first(); !Q_EmpresaLocal.eof(); Q_EmpresaLocal.next()) {
        DBLookupComboBox2->addItem(
            fieldText(Q_EmpresaLocal, QStringLiteral("RAZAO_SOCIAL")),
            qint32(Q_EmpresaLocal.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger()));
    }
    mmEmpresa->clear();
    lblEmpresa->setText(QStringLiteral("<Todas>"));
    setLocalCompanyKey(0);
    const QDate today = QDate::currentDate();
    AdrockDateTimeEdit1->setDate(today);
    AdrockDateTimeEdit2->setDate(today);
    AdrockDateTimeEdit3->setDate(today);
    AdrockDateTimeEdit3->setDate(AdrockDateTimeEdit3->date().addDays(30));
    setFormatIndex(0);
    AdrockRadioGroup1PropertiesChange(AdrockRadioGroup1);
    edEspecie->setText(QStringLiteral("0"));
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
    if (Key == kF3)
        btnEmpresa->click();
}

void TF_RFluxoCaixaDiarioRealizado::btnEmpresaClick(QObject*)
{
    mmEmpresa->setFocus();
    const QVariant codigo = CashFlowSearch::searchCompany();
    if (codigo.isNull())
        return;
    mmEmpresa->appendPlainText(codigo.toString());
    mmEmpresa->setFocus();
    mmEmpresaExit(mmEmpresa);
}

void TF_RFluxoCaixaDiarioRealizado::mmEmpresaExit(QObject*)
{
    const bool listed = !mmEmpresa->toPlainText().trimmed().isEmpty();
    lblEmpresa->setText(listed ? QString() : QStringLiteral("<Todas>"));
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
    if (!edEspecie->text().trimmed().isEmpty() && !isCode(edEspecie->text())) {
        // Not all species, as an empty field would be: a code mistyped.
        Label9->clear();
        edEspecie->setFocus();
        throw app::Error(
            QStringLiteral("Espécie: \"%1\" não é um código numérico.").arg(edEspecie->text()));
    }
    bool isNumber = false;
    const int especie = edEspecie->text().toInt(&isNumber);
    if (!isNumber || especie == 0) {
        Label9->setText(QStringLiteral("< Todas >"));
        return;
    }
    const QVariant descricao =
        session::BuscaValor(QStringLiteral("TALUS_FIN.Especie_Titulo"), QStringLiteral("Descricao"),
                            QStringLiteral("codigo_especie"), QString(), edEspecie->text());
    Label9->setText(descricao.toString());
    if (Label9->text().isEmpty()) {
        edEspecie->setFocus();
        throw app::Error(QStringLiteral("Espécie inválida !"));
    }
}

void TF_RFluxoCaixaDiarioRealizado::AdrockRadioGroup1PropertiesChange(QObject*)
{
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
    auto refuse = [](NullableDateEdit* field, const QString& text) {
        dialogs::service().warning(text);
        field->setFocus();
        return false;
    };
    if (!DataInicial->date().isValid())
        return refuse(DataInicial, QStringLiteral("ATENÇÃO: É necessário informar a data inicial"));
    if (!DataFinal->date().isValid())
        return refuse(DataFinal, QStringLiteral("ATENÇÃO: É necessário informar a data final"));
    if (DataFinal->date() < DataInicial->date())
        return refuse(
            DataInicial,
            QStringLiteral("ATENÇÃO: A data final deve ser maior ou igual a data inicial"));
    return true;
}

void TF_RFluxoCaixaDiarioRealizado::checkDatesExist()
{
    const std::pair<NullableDateEdit*, QString> fields[] = {
        {AdrockDateTimeEdit1, QStringLiteral("A data inicial")},
        {AdrockDateTimeEdit3, QStringLiteral("A data final")},
        {AdrockDateTimeEdit2, QStringLiteral("A data base")}};
    for (const auto& [field, name] : fields) {
        if (!field->holdsImpossibleDate())
            continue;
        dialogs::service().warning(QStringLiteral("ATENÇÃO: %1 informada (%2) não existe.")
                                       .arg(name, field->displayText()));
        field->setFocus();
        app::abortSilently();
    }
}

void TF_RFluxoCaixaDiarioRealizado::recordCompanies()
{
    EmpresasCabecalho.clear();
    int count = 0;
    session::ApagaClausulaIn(1);
    if (mmEmpresa->toPlainText().trimmed().isEmpty()) {
        Empresa = 0;
        EmpresasCabecalho = QStringLiteral("<Todas>");
        return;
    }
    Empresa = 1;
    const QStringList lines = mmEmpresa->toPlainText().split(u'\n');
    for (int number = 1; number <= lines.size(); ++number) {
        const QString& line = lines.at(number - 1);
        if (line.trimmed().isEmpty())
            continue;
        if (!isCode(line)) {
            dialogs::service().error(
                QStringLiteral("Empresa: a linha %1 (\"%2\") não é um código numérico.")
                    .arg(number)
                    .arg(line));
            mmEmpresa->setFocus();
            mmEmpresa->setTextCursor(
                QTextCursor(mmEmpresa->document()->findBlockByNumber(number - 1)));
            app::abortSilently();
        }
        CashFlowQueries::openEmpresa(qryEmpresa, line);
        if (qryEmpresa.isEmpty()) {
            dialogs::service().error(QStringLiteral("Empresa (") + line +
                                     QStringLiteral(") não cadastrada!"));
            mmEmpresa->setFocus();
            app::abortSilently();
        }
        const qint32 codigo =
            qint32(qryEmpresa.fieldByName(QStringLiteral("codigo_empresa")).asInteger());
        session::InsereClausulaIn(1, QVariant(codigo));
        if (count > 0)
            EmpresasCabecalho += QStringLiteral(" - ");
        EmpresasCabecalho += QString::number(codigo);
        ++count;
    }
    if (count == 1)
        EmpresasCabecalho = fieldText(qryEmpresa, QStringLiteral("razao_social"));
}

CashFlowParameters TF_RFluxoCaixaDiarioRealizado::parameters() const
{
    CashFlowParameters p;
    p.empresaLocal = localCompanyKey();
    p.codigoEmpresa = Empresa;
    p.especie = edEspecie->text();
    p.dataInicial = AdrockDateTimeEdit1->date();
    p.dataFinal = AdrockDateTimeEdit3->date();
    p.dataBase = AdrockDateTimeEdit2->date();
    return p;
}

void TF_RFluxoCaixaDiarioRealizado::applyLayoutOptions()
{
    CashFlowLayout::applyOptions(*m_ppReport, cbVisualizaValoresPorData->isChecked(),
                                 formatIndex() == 1);
}

void TF_RFluxoCaixaDiarioRealizado::B_VisualizaClick(QObject* Sender)
{
    // From the click until the first page shows (the preview takes it away then).
    framework::RunWaitCursor::begin();
    struct EndWait
    {
        ~EndWait() { framework::RunWaitCursor::end(); }
    } endWait;
    TF_Print_Form5::B_VisualizaClick(Sender);
    checkDatesExist();
    if (!ValidaDatas(AdrockDateTimeEdit1, AdrockDateTimeEdit3))
        app::abortSilently();
    recordCompanies();
    CashFlowLayout::element(*m_ppReport, u"ppLbl_DescricaoEmpresaAnalitico")
        .setText(EmpresasCabecalho);
    // The report rows live for this run only, whichever way it ends.
    struct CloseReportRows
    {
        db::Query& query;
        ~CloseReportRows() { query.close(); }
    } closeRows{Q_Relatorio};
    m_fortnights.open(Q_Relatorio, parameters());
    if (Q_Relatorio.isEmpty()) {
        dialogs::service().warning(QStringLiteral(
            "Não existem dados para serem impressos com os parâmetros informados.!"));
        app::abortSilently();
    }
    applyLayoutOptions();
    writeOutput(Sender);
}

void TF_RFluxoCaixaDiarioRealizado::writeOutput(QObject* Sender)
{
    if (m_fileOutput) {
        exportar_pdf(*m_ppReport, m_fileOutput->pdf);
        if (!m_fileOutput->xlsx.isEmpty()) {
            m_fortnights.fetchAll();
            exportar_excel2(Q_Relatorio, m_fileOutput->xlsx);
        }
        if (!m_chartFile.isEmpty())
            CashPositionChart::write(cashPosition(), m_chartFile);
        return;
    }
    if (Sender == B_Visualiza) {
        m_ppReport->setDeviceType(QStringLiteral("Screen"));
        Preview(this, *m_ppReport);
    } else {
        m_ppReport->setDeviceType(QStringLiteral("Printer"));
        m_ppReport->print();
    }
}

std::vector<CashPositionDay> TF_RFluxoCaixaDiarioRealizado::cashPosition()
{
    // The whole period, also the fortnights the report has not read yet.
    m_fortnights.fetchAll();
    const CashFlowParameters p = parameters();
    return CashPositionSeries::ofReport(
        m_finalBalances.value_or(CashPositionSeries(p.dataInicial, p.dataFinal)), Q_Relatorio, p);
}

void TF_RFluxoCaixaDiarioRealizado::PreparePreview(framework::TF_Preview& window)
{
    CashFlowPreviewTools::install(
        window, *this, {[this] { return parameters(); }, [this] { return cashPosition(); }});
}

void TF_RFluxoCaixaDiarioRealizado::ppReportBeforePrint(QObject*)
{
    m_balancesOf.reset();
    m_finalBalances.emplace(AdrockDateTimeEdit1->date(), AdrockDateTimeEdit3->date());
    const report::Report& report = *m_ppReport;
    const QString formatCaption = (formatIndex() == 1 ? m_analitico : m_sintetico)->text();
    CashFlowLayout::element(report, u"ppLbl_TipoRelatorioAnalitico")
        .setText(CashFlowLayout::title(formatCaption));
    CashFlowLayout::element(report, u"Lbl_DescricaoEmpresaLocalAnalitico")
        .setText(DBLookupComboBox2->currentText());
    CashFlowLayout::element(report, u"Lbl_DataBaseAnalitico")
        .setText(app::FormatSettings::current().dateTimeToText(
            AdrockDateTimeEdit2->date().startOfDay()));
    CashFlowLayout::element(report, u"ppLBL_EspecieAnalitico").setText(Label9->text());
    report::Element& logo = CashFlowLayout::element(report, u"ppImageAnalitico");
    if (logo.isVisible() && ppImageAnaliticoTag == 0) {
        ppImageAnaliticoTag = 1;
        // A company without a logo, or a logo that cannot be read, leaves the image empty.
        if (const std::unique_ptr<QImage> picture = session::LogotipoEmpresa())
            logo.setImage(*picture);
    }
    CashFlowLayout::element(report, u"ppNomeUsuarioAnalitico")
        .setText(QStringLiteral("Usuário: ") + session::UsuarioBanco());
}

void TF_RFluxoCaixaDiarioRealizado::ppGroupHeaderBand3BeforePrint(QObject*)
{
    const int quinzena = int(Q_Relatorio.fieldByName(QStringLiteral("quinzena")).asInteger());
    const app::FormatSettings& format = app::FormatSettings::current();
    const QDate firstDay =
        QDate::fromString(format.dateToText(AdrockDateTimeEdit1->date()), format.shortDateFormat());
    const CashFlowParameters p = parameters();
    const CashFlowCalendar calendar(firstDay, p.dataFinal);
    const QStringList captions = calendar.captions(quinzena);
    for (int k = 1; k <= CashFlowCalendar::Days; ++k)
        CashFlowLayout::element(*m_ppReport, QStringLiteral("lbData%1").arg(k))
            .setText(captions.at(k - 1));
    const int days = calendar.daysInPeriod(quinzena);
    CashFlowLayout::element(*m_ppReport, u"lbPeriodoQuinzena").setText(calendar.period(quinzena));
    // The header prints again on each continuation page of the fortnight: the balances it
    // opened for this fortnight in this run still hold.
    if (m_balancesOf == quinzena)
        return;
    CashFlowQueries::openSaldo(Q_Saldo, p, quinzena);
    BalanceLines::keepPeriod(Q_Saldo, days);
    const QVariantList finalBalance = FinalBalance::row(Q_Relatorio, quinzena, Q_Saldo, days);
    ppBDEPipeline.setRows({finalBalance});
    if (m_finalBalances)
        m_finalBalances->addFinalBalances(quinzena, finalBalance);
    m_balancesOf = quinzena;
}

} // namespace talus::reports
