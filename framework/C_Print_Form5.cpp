/*
 * Runs the report parameter window, from its buttons to the preview, print and export services. A
 * button click calls the handler stored in B_VisualizaOnClick or B_ImprimeOnClick; FormCreate
 * moves those handlers aside and puts ExecutaVisualiza and ExecutaImprime in their place, which
 * call them back through the click guard. Derived forms must therefore bind their own handlers
 * before FormCreate runs. Key presses come through an application-wide filter to FormKeyPress, and
 * exports are passed on to the exporter or to the modal export dialog.
 */
#include "framework/C_Print_Form5.h"

#include "framework/DBGrid.h"
#include "framework/KeyCharacter.h"
#include "framework/ReportExporter.h"
#include "framework/ToolBarStyle.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/app/Application.h"
#include "platform/app/Guard.h"
#include "platform/app/ShowModal.h"
#include "platform/dialogs/DialogService.h"

#include "ui_C_Print_Form5.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolButton>

namespace talus::framework {

TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {
constexpr char16_t carriageReturn = 13;

// A null widget gives false, so Enter in a window without a focused field still moves the focus.
bool isMemo(const QWidget* widget)
{
    return qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}
} // namespace

// The other constructor has finished by now, so if FormCreate throws, the destructor still runs.
TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Print_Form5(parent, DeferCreate{})
{
    FormCreate(this);
}

TF_Print_Form5::TF_Print_Form5(QWidget* parent, DeferCreate)
    : QWidget(parent, Qt::Window), PrintDialog1(std::make_unique<QPrinter>()),
      ui(std::make_unique<Ui::TF_Print_Form5>()), m_exporter(std::make_unique<ReportExporter>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_Print_Form5"));
    Panel_ToolBar = ui->Panel_ToolBar;
    Panel_TopToolBar = ui->Panel_TopToolBar;
    ToolBar1 = ui->ToolBar1;
    B_Sair = ui->B_Sair;
    B_Imprime = ui->B_Imprime;
    B_Visualiza = ui->B_Visualiza;
    Bevel_Panel = ui->Bevel_Panel;
    B_Envia = ui->B_Envia;
    B_Exportar = ui->B_Exportar;
    ToolButton1 = ui->ToolButton1;
    ClientArea = ui->ClientArea;
    for (QToolButton* button : {B_Visualiza, B_Imprime, B_Exportar, B_Envia, B_Sair})
        styleSpeedButton(button);
    // Single border with only the system menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_baseCaption = windowTitle();

    // The lambdas call the virtual methods by name, so a derived override is reached without
    // binding anything again.
    B_VisualizaOnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_ImprimeOnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    // The stored handler is looked up at the click, not copied here; that is how the replacement
    // made later by FormCreate takes effect. An empty handler makes the click do nothing.
    app::bindGuarded(B_Visualiza, &QToolButton::clicked, this, [this](bool) {
        if (B_VisualizaOnClick)
            B_VisualizaOnClick(B_Visualiza);
    });
    app::bindGuarded(B_Imprime, &QToolButton::clicked, this, [this](bool) {
        if (B_ImprimeOnClick)
            B_ImprimeOnClick(B_Imprime);
    });
    app::bindGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
    // Key preview: the form sees the keys of its fields before they do.
    qApp->installEventFilter(this);
}

TF_Print_Form5::~TF_Print_Form5()
{
    // The pointer may name another instance, so only the form it refers to clears it.
    if (F_Print_Form5 == this)
        F_Print_Form5 = nullptr;
}

void TF_Print_Form5::FormCreate(QObject*)
{
    app::Application::processMessages();
    if (EventoVisualizaFilho || EventoImprimeFilho)
        return; // the guard is in place already; capturing it again would wrap itself
    // Keep the form's handlers before overwriting them. Reversed, the Evento fields would hold the
    // guarded versions and a click would call itself.
    EventoVisualizaFilho = B_VisualizaOnClick;
    EventoImprimeFilho = B_ImprimeOnClick;
    B_VisualizaOnClick = [this](QObject* sender) { ExecutaVisualiza(sender); };
    B_ImprimeOnClick = [this](QObject* sender) { ExecutaImprime(sender); };
}

// The guard first takes the focus from the field, so its exit check runs, and goes on to the
// form's handler only if no error was routed meanwhile. BotaoClicado() is true while that handler
// runs.
void TF_Print_Form5::ExecutaVisualiza(QObject* sender)
{
    m_clickGuard.click(
        [this] {
            if (QWidget* active = focusWidget())
                active->clearFocus();
        },
        [&] {
            if (EventoVisualizaFilho)
                EventoVisualizaFilho(sender);
        });
}

// Shares m_clickGuard with the preview, so a print click is also refused while a preview is still
// being handled, and the other way round.
void TF_Print_Form5::ExecutaImprime(QObject* sender)
{
    m_clickGuard.click(
        [this] {
            if (QWidget* active = focusWidget())
                active->clearFocus();
        },
        [&] {
            if (EventoImprimeFilho)
                EventoImprimeFilho(sender);
        });
}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& key)
{
    if (key != QChar(carriageReturn))
        return;
    QWidget* active = focusWidget();
    if (auto* grid = qobject_cast<DBGrid*>(active)) {
        // The grid moves one column on, wrapping from the last; it gets the key as well.
        const int column = grid->selectedIndex();
        // With 3 fields, column 0 goes to 1 and column 2 wraps to 0. With no current cell the
        // index is -1, which also leads to 0.
        grid->setSelectedIndex(column < grid->fieldCount() - 1 ? column + 1 : 0);
        return;
    }
    if (isMemo(active))
        return;
    // A null key makes eventFilter swallow the press, so Enter does not reach the field that is
    // being left.
    key = QChar();
    focusNextChild();
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Print_Form5::ToolButton6Click(QObject*)
{
    close();
}

void TF_Print_Form5::B_ConfiguraClick(QObject*)
{
    // The settings go into this form's own printer object, which lives as long as the form.
    dialogs::service().printDialog(*PrintDialog1, this);
}

void TF_Print_Form5::Preview(QObject*, report::Report& Report)
{
    // The form is the parent for window placement, but the unique_ptr owns the window and deletes
    // it on return or on an exception, which also takes it out of the parent's children.
    auto window = std::make_unique<TF_Preview>(this);
    F_Preview = window.get(); // cleared when the window goes, also on error
    // Must come before Execute, which shows the window, so that tools added by a derived form are
    // there from the start.
    PreparePreview(*window);
    window->Execute(Report);
}

void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas)
{
    // Unlike the other two exports, this one also hands over the form itself.
    m_exporter->exportarExcel(Q_Registro, caminho, NumeroTotalColunas, this);
}

void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho)
{
    m_exporter->exportarExcel2(Q_Registro, caminho);
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho)
{
    m_exporter->exportarPdf(ppRelatorio, caminho);
}

void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                                        int NumeroTotalColunas)
{
    auto dialog = std::make_unique<TF_RelatorioExportar>(this);
    F_RelatorioExportar = dialog.get(); // cleared when the dialog goes
    // The dialog gets its whole input before the modal loop starts. The query and the report are
    // passed as plain pointers, so the caller must keep both alive until this method returns.
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->RelatorioComoImpresso = m_printedSheet;
    app::showModal(dialog.get());
}

void TF_Print_Form5::showEvent(QShowEvent* event)
{
    if (!m_placed && !event->spontaneous() && isWindow()) {
        // Single border: fixed size, centred on the screen.
        m_placed = true;
        // Fixed only at the first show, because derived constructors may still change the size.
        setFixedSize(size());
        if (QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
    // Runs after the base has handled the event, and on each show by the program, not just the
    // first; shows coming from the window system are left out.
    if (!event->spontaneous())
        app::guarded(this, [this] { FormShow(this); });
}

void TF_Print_Form5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TF_Print_Form5::retranslate()
{
    // Example: the base caption is "A" and a derived form has set "B". retranslateUi writes the
    // new base text "C", the test finds "B" different from "A" and puts "B" back. Had the title
    // still been "A", "C" would stay.
    const QString caption = windowTitle();
    ui->retranslateUi(this);
    const QString translated = windowTitle();
    // A derived form's own caption is not the base's to translate.
    if (caption != m_baseCaption)
        setWindowTitle(caption);
    // Stored in both cases, so the next language change compares with the latest base text.
    m_baseCaption = translated;
}

bool TF_Print_Form5::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is on the application and sees the events of its other objects too; those that
    // are not key presses at a widget go to the default handling.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    // Once per key: at the field that has the focus in this window (or the window itself
    // when no field has it), not again as the key travels up to the parents.
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* target = focusWidget() ? focusWidget() : this;
    if (widget != target || widget->window() != this)
        return false;
    QChar key = typedCharacter(static_cast<QKeyEvent*>(event));
    // Keys that yield no character skip FormKeyPress and go on to the field.
    if (key.isNull())
        return false;
    // Stays false if FormKeyPress throws, so the key is then not swallowed. Of what the handler
    // writes into key, only null has an effect here.
    bool swallowed = false;
    app::guarded(this, [&] {
        FormKeyPress(this, key);
        swallowed = key.isNull();
    });
    return swallowed;
}

} // namespace talus::framework
