/*
 * Runs the modal preview window around a page viewer. Execute hands the report to the viewer and
 * blocks until the window closes; showing the window resets its controls and focuses the page
 * field, whose first focus generates the pages. Executed prevents a second generation within the
 * same showing. The viewer's signals feed the page number, the status line and the cancel button,
 * while buttons, menu items and field keys call back into the viewer. A print asked for during
 * generation is remembered in m_printWhenMade and taken up once the viewer is idle.
 */
#include "framework/U_Preview.h"

#include "framework/PageViewer.h"
#include "framework/PreviewKeys.h"
#include "framework/PreviewTools.h"
#include "framework/PreviewZoom.h"
#include "framework/ToolBarStyle.h"
#include "platform/app/Error.h"
#include "platform/app/Guard.h"
#include "platform/app/ShowModal.h"
#include "platform/dialogs/DialogService.h"
#include "platform/i18n/Retranslate.h"
#include "platform/report/PageModel.h"

#include "ui_U_Preview.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace talus::framework {

// The destructor resets this pointer if it refers to the window being destroyed, so it does not
// dangle after a release.
TF_Preview* F_Preview = nullptr;

namespace {

constexpr QRgb navy = 0xff000080;

enum class Glyph
{
    Exit,
    Print,
    First,
    Prior,
    Next,
    Last,
};

// Shapes are laid out on a 32 by 32 grid and scaled to the requested size. At size 16 the factor
// is 0.5, so grid point (16, 16) lands on pixel (8, 8).
QIcon glyphIcon(Glyph glyph, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    const QColor outline(0x30, 0x30, 0x30);
    // The tip lies on the middle line at tipX and the upright base at baseX, so their order sets
    // the direction: (9, 23) points left and (23, 9) points right.
    auto triangle = [&](double tipX, double baseX) {
        QPainterPath path;
        path.moveTo(tipX, 16);
        path.lineTo(baseX, 6);
        path.lineTo(baseX, 26);
        path.closeSubpath();
        painter.fillPath(path, QColor::fromRgba(navy));
    };
    switch (glyph) {
    case Glyph::Exit:
        painter.setPen(QPen(outline, 1.5));
        painter.setBrush(QColor(0xb0, 0x70, 0x30));
        painter.drawRect(QRectF(5, 3, 15, 26));
        painter.setBrush(QColor(0xf0, 0xd0, 0x40));
        painter.drawEllipse(QPointF(16.5, 16), 1.5, 1.5);
        painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 3.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(17, 16), QPointF(29, 16));
        painter.drawLine(QPointF(24, 11), QPointF(29, 16));
        painter.drawLine(QPointF(24, 21), QPointF(29, 16));
        break;
    case Glyph::Print:
        painter.setPen(QPen(outline, 1.5));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(9, 3, 14, 11));
        painter.setBrush(QColor(0xa0, 0xa0, 0xa8));
        painter.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(8, 20, 16, 9));
        painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        painter.drawLine(QPointF(11, 23.5), QPointF(21, 23.5));
        painter.drawLine(QPointF(11, 26), QPointF(19, 26));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x00, 0xa0, 0x00));
        painter.drawEllipse(QPointF(25, 16), 1.5, 1.5);
        break;
    case Glyph::First:
        painter.fillRect(QRectF(6, 6, 4, 20), QColor::fromRgba(navy));
        triangle(10, 24);
        break;
    case Glyph::Prior:
        triangle(9, 23);
        break;
    case Glyph::Next:
        triangle(23, 9);
        break;
    case Glyph::Last:
        triangle(22, 8);
        painter.fillRect(QRectF(22, 6, 4, 20), QColor::fromRgba(navy));
        break;
    }
    return QIcon(pixmap);
}

// Both text roles are set so that one helper serves labels, which draw with WindowText, and
// buttons, which draw with ButtonText.
void setCaptionColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

// The field's value as text, then that text as an integer, as the page number asks.
int pageNumberOf(double value)
{
    QLocale locale;
    // In a locale that groups digits, 1234 would otherwise get a separator, which toInt rejects.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Whole values come out without a fraction, so 12 becomes "12" and passes. 2.5 becomes "2.5"
    // or "2,5", depending on the locale, and ends in the error below.
    const QString text = locale.toString(value, 'g', 15);
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok)
        throw app::Error(TF_Preview::tr("'%1' não é um valor inteiro válido").arg(text));
    return page;
}

} // namespace

TF_Preview::TF_Preview(QWidget* owner)
    : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::TF_Preview>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_Preview"));
    // Closing must only hide the window: Execute still uses the viewer afterwards, and the same
    // window can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ui->ppViewer1->setDeadSpace(30);
    // The field has to accept the focus, since gaining it is what starts the generation.
    ui->NumEdit1->setFocusPolicy(Qt::StrongFocus);
    styleToolBar();
    addCancelButton();
    bindHandlers();
    m_tools = new PreviewTools(*this, *ui->Layout_Form, *ui->ppViewer1);
    // The menu's shortcuts work whichever control has the focus, the page field included.
    ui->NumEdit1->installEventFilter(this);
    ui->AdrockComboBox1->installEventFilter(this);
}

TF_Preview::~TF_Preview()
{
    if (F_Preview == this)
        F_Preview = nullptr;
}

void TF_Preview::styleToolBar()
{
    for (QToolButton* button : {ui->B_Sair, ui->B_Imprime}) {
        // Must come first, since it fixes the size at 65 by 26. The limits set after it replace
        // that with a height of 50 and a width from 65 upwards.
        styleSpeedButton(button);
        // As high as the tool bar's own buttons, as wide as its caption needs.
    button->setMinimumSize(65, 50);
    button->setMaximumSize(QWIDGETSIZE_MAX, 50);
        button->setIconSize(QSize(28, 28));
    }
    ui->B_Sair->setIcon(glyphIcon(Glyph::Exit, 32));
    ui->B_Imprime->setIcon(glyphIcon(Glyph::Print, 32));

    const std::pair<QToolButton*, Glyph> navigation[] = {{ui->SpeedButton3, Glyph::First},
                                                         {ui->SpeedButton4, Glyph::Prior},
                                                         {ui->SpeedButton5, Glyph::Next},
                                                         {ui->SpeedButton6, Glyph::Last}};
    for (const auto& [button, glyph] : navigation) {
        button->setFixedSize(25, 25);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(glyphIcon(glyph, 32));
        button->setIconSize(QSize(16, 16));
    }
    for (QLabel* label : {ui->Label2, ui->Label3})
        setCaptionColor(label, QColor::fromRgba(navy));
    setCaptionColor(ui->L_Status, Qt::black);
    ui->ToolBar1->setAutoFillBackground(true);
    ui->ToolBar1->setBackgroundRole(QPalette::Button);
}

void TF_Preview::addCancelButton()
{
    m_cancel = new QToolButton(ui->Panel1);
    m_cancel->setObjectName(QStringLiteral("B_Cancela"));
    // This button is created in code, so ui->retranslateUi does not reach it and its texts need
    // their own update on a language change.
    i18n::retranslateOnChange(*m_cancel, [this] {
        m_cancel->setText(tr("Cancelar"));
        m_cancel->setToolTip(tr("Parar a geração do relatório (Esc)"));
    });
    m_cancel->setAutoRaise(true);
    m_cancel->setFocusPolicy(Qt::NoFocus);
    m_cancel->setMaximumHeight(15);
    m_cancel->hide();
    ui->Layout_Panel1->addWidget(m_cancel);
    connect(ui->ppViewer1, &PageViewer::busyChanged, m_cancel, &QWidget::setVisible);
    // After the generation has unwound, a print asked for meanwhile.
    connect(ui->ppViewer1, &PageViewer::busyChanged, this, [this](bool busy) {
        // The zero timer lets the current call stack finish before printing starts. With this
        // window as its context, the call is dropped if the window is destroyed first.
        if (!busy && m_printWhenMade)
            QTimer::singleShot(0, this,
                               [this] { app::guarded(this, [this] { printWhenMade(); }); });
    });
    app::bindGuarded(m_cancel, &QToolButton::clicked, this,
                     [this](bool) { ui->ppViewer1->cancelGeneration(); });
}

void TF_Preview::bindHandlers()
{
    using app::bindGuarded;
    bindGuarded(ui->NumEdit1, &TNumEdit::entered, this, [this] { NumEdit1Enter(ui->NumEdit1); });
    bindGuarded(ui->NumEdit1, &TNumEdit::exited, this, [this] { NumEdit1Exit(ui->NumEdit1); });
    bindGuarded(ui->NumEdit1, &TNumEdit::keyDown, this,
                [this](int& key, Qt::KeyboardModifiers shift) {
                    NumEdit1KeyDown(ui->NumEdit1, key, shift);
                });
    bindGuarded(ui->ppViewer1, &PageViewer::pageChanged, this,
                [this] { ppViewer1PageChange(ui->ppViewer1); });
    bindGuarded(ui->ppViewer1, &PageViewer::statusChanged, this,
                [this] { ppViewer1StatusChange(ui->ppViewer1); });
    // Only the user's choice: selecting the first item on show leaves the viewer alone.
    bindGuarded(ui->AdrockComboBox1, &QComboBox::activated, this,
                [this](int) { AdrockComboBox1Change(ui->AdrockComboBox1); });
    // Ctrl+wheel over the pages: the list shows the percentage it stepped to.
    connect(ui->ppViewer1, &PageViewer::zoomStepped, this, [this] {
        const QSignalBlocker quiet(ui->AdrockComboBox1);
        // A negative index means that no list entry matches the stepped percentage; the list then
        // keeps the entry it had.
        const int item = zoomIndexOf(ui->ppViewer1->zoomPercentage());
        if (item >= 0)
            ui->AdrockComboBox1->setCurrentIndex(item);
    });

    // Pairs each button with the member function that serves it. The lambda captures both by value
    // because the table is gone when this function returns.
    const std::pair<QToolButton*, void (TF_Preview::*)(QObject*)> buttons[] = {
        {ui->SpeedButton3, &TF_Preview::SpeedButton3Click},
        {ui->SpeedButton4, &TF_Preview::SpeedButton4Click},
        {ui->SpeedButton5, &TF_Preview::SpeedButton5Click},
        {ui->SpeedButton6, &TF_Preview::SpeedButton6Click},
        {ui->B_Imprime, &TF_Preview::B_ImprimeClick},
        {ui->B_Sair, &TF_Preview::B_SairClick}};
    for (const auto& [button, handler] : buttons) {
        bindGuarded(button, &QToolButton::clicked, this,
                    [this, button, handler](bool) { (this->*handler)(button); });
    }
    const std::pair<QAction*, void (TF_Preview::*)(QObject*)> items[] = {
        {ui->Imprime1, &TF_Preview::Imprime1Click},
        {ui->Irparapgina1, &TF_Preview::Irparapgina1Click},
        {ui->Zoom1, &TF_Preview::Zoom1Click},
        {ui->Sair1, &TF_Preview::Sair1Click}};
    for (const auto& [item, handler] : items) {
        bindGuarded(item, &QAction::triggered, this,
                    [this, item, handler](bool) { (this->*handler)(item); });
    }
    // The signal reports a position within the window, while popup() expects screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ui->PopupMenu1->popup(mapToGlobal(at)); });
}

void TF_Preview::Execute(report::Report& Report)
{
    // The report has to be in the viewer before the window is shown, because showing it moves the
    // focus to the page field and so starts the generation.
    ui->ppViewer1->setReport(&Report);
    if (!m_placed) {
        // Centred for when the user restores the maximised window.
        m_placed = true;
        if (QScreen* screen = this->screen()) {
            QRect normal = frameGeometry();
            normal.moveCenter(screen->availableGeometry().center());
            move(normal.topLeft());
        }
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    // showModal runs for as long as the window is open, and the window may be destroyed meanwhile;
    // this pointer then becomes null, and no member may be touched.
    const QPointer<TF_Preview> self(this);
    app::showModal(this);
    // The report may go away once the window has closed (and the window with its owner).
    if (self)
        ui->ppViewer1->setReport(nullptr);
}

QToolButton* TF_Preview::addTool(const QString& name, const QString& caption, const QString& hint,
                                 std::function<void()> handler)
{
    auto* button = new QToolButton(ui->ToolBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    styleSpeedButton(button);
    // As high as the tool bar's own buttons, as wide as its caption needs.
    button->setMinimumSize(65, 50);
    button->setMaximumSize(QWIDGETSIZE_MAX, 50);
    auto* tools = qobject_cast<QBoxLayout*>(ui->ToolBar1->layout());
    // Each button goes directly before ToolButton7, so buttons appear in the order they are added:
    // A, then B, gives A, B, ToolButton7.
    tools->insertWidget(tools->indexOf(ui->ToolButton7), button);
    app::bindGuarded(button, &QToolButton::clicked, this,
                     [handler = std::move(handler)](bool) { handler(); });
    return button;
}

void TF_Preview::setTextDoubleClick(std::function<void(const report::PageItem& item)> handler)
{
    app::bindGuarded(
        ui->ppViewer1, &PageViewer::textDoubleClicked, this,
        [handler = std::move(handler)](int, const report::PageItem& item) { handler(item); });
}

void TF_Preview::FormShow(QObject*)
{
    // Has to be reset before the focus moves at the end of this method, because NumEdit1Enter
    // returns at once while the flag is true and the new showing would generate nothing.
    Executed = false;
    // Setting the index from code does not emit activated, so AdrockComboBox1Change does not run
    // and the viewer's zoom must be set separately.
    ui->AdrockComboBox1->setCurrentIndex(0);
    // Already so on the first showing; a window shown again starts as it did the first time.
    ui->ppViewer1->setZoomSetting(ZoomSetting::PageWidth);
    // The first control of the tab order takes the focus as the window opens.
    ui->NumEdit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TF_Preview::NumEdit1Enter(QObject*)
{
    if (Executed)
        return;
    // The flag is set only after this call returns. If the generation throws, Executed stays false
    // and the next entry into the field tries again.
    ui->ppViewer1->printToDevices();
    Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject*)
{
    // A value that is not an integer throws before gotoPage is reached, so the viewer stays on its
    // page.
    ui->ppViewer1->gotoPage(pageNumberOf(ui->NumEdit1->value()));
}

void TF_Preview::NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    PageViewer* viewer = ui->ppViewer1;
    // previewKeyAction decides what the key means from the modifiers and the current scroll state;
    // the rest only carries out its answer. Page moves come before scroll positions, so the
    // positions apply to the page just reached.
    const PreviewKeyAction action = previewKeyAction(key, shift, viewer->pageScroll());
    // If the typed number is invalid, the error leaves this method here and no page move or
    // scrolling follows.
    if (action.goToTypedPage)
        NumEdit1Exit(sender);
    switch (action.page) {
    case PreviewKeyAction::Page::Stay:
        break;
    case PreviewKeyAction::Page::First:
        viewer->firstPage();
        break;
    case PreviewKeyAction::Page::Prior:
        viewer->priorPage();
        break;
    case PreviewKeyAction::Page::Next:
        viewer->nextPage();
        break;
    case PreviewKeyAction::Page::Last:
        viewer->lastPage();
        break;
    }
    switch (action.vertical) {
    case PreviewKeyAction::Vertical::Keep:
        break;
    case PreviewKeyAction::Vertical::Top:
        viewer->setPageVerticalPosition(0);
        break;
    case PreviewKeyAction::Vertical::Bottom:
        // The scroll state is read again because the page may have changed since the action was
        // worked out, and the bottom position with it.
        viewer->setPageVerticalPosition(viewer->pageScroll().verticalBottom);
        break;
    case PreviewKeyAction::Vertical::To:
        viewer->setPageVerticalPosition(action.verticalTo);
        break;
    }
    if (action.horizontal)
        viewer->setHorizontalPosition(*action.horizontal);
}

void TF_Preview::ppViewer1PageChange(QObject*)
{
    // Keeps the field in step however the page was changed, by button, key or scrolling, so
    // leaving the field later goes to the page already shown unless another number is typed.
    ui->NumEdit1->setValue(ui->ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*)
{
    QString status = ui->ppViewer1->statusText();
    // The note about the waiting print is added to the displayed text only, and just while both
    // conditions hold; the viewer's own status text is not altered.
    if (m_printWhenMade && ui->ppViewer1->isBusy())
        status += tr(" - a impressão começa quando a última página estiver pronta");
    ui->L_Status->setText(status);
    // The window takes no events while the report generates; paint the progress now.
    if (ui->ppViewer1->isBusy() && ui->L_Status->isVisible())
        ui->L_Status->repaint();
}

void TF_Preview::AdrockComboBox1Change(QObject*)
{
    // An entry without a zoom gives an empty result and leaves the viewer as it is, but the focus
    // still moves below.
    if (const auto zoom = zoomForIndex(ui->AdrockComboBox1->currentIndex())) {
        if (zoom->setting == ZoomSetting::Percentage)
            ui->ppViewer1->setZoomPercentage(zoom->percentage);
        else
            ui->ppViewer1->setZoomSetting(zoom->setting);
    }
    // Back in the page field, the navigation keys work again at once. Executed is already true
    // after a finished generation, so this entry does not start another.
    ui->NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::SpeedButton3Click(QObject*)
{
    ui->ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click(QObject*)
{
    ui->ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click(QObject*)
{
    ui->ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click(QObject*)
{
    ui->ppViewer1->lastPage();
}

void TF_Preview::B_ImprimeClick(QObject*)
{
    // While pages are being made the print waits for the last one, and says so.
    if (ui->ppViewer1->isBusy()) {
        // Only the request is recorded here; the busyChanged handler queues printWhenMade when the
        // viewer becomes idle. Further clicks set the same flag, so they still lead to one print.
        m_printWhenMade = true;
        // Called directly so that the note about the waiting print appears now and not at the
        // viewer's next status change.
        ppViewer1StatusChange(ui->ppViewer1);
        return;
    }
    ui->ppViewer1->print();
}

void TF_Preview::printWhenMade()
{
    // Checked again because this call was queued: by now the request may have been served, or
    // another generation may be running, whose end will queue a new call.
    if (!m_printWhenMade || ui->ppViewer1->isBusy())
        return;
    // Cleared before the message or the print, so neither an error nor events handled meanwhile
    // can serve the same request twice.
    m_printWhenMade = false;
    // The viewer also becomes idle after a cancelled generation, so a stopped run is told apart
    // here and answered with a message instead of a partial print.
    if (ui->ppViewer1->wasStopped()) {
        dialogs::service().information(tr("A geração do relatório foi interrompida: não há um "
                                          "relatório completo para imprimir."));
        return;
    }
    ui->ppViewer1->print();
}

void TF_Preview::B_SairClick(QObject*)
{
    // Leads to closeEvent, which also stops a running generation.
    close();
}

void TF_Preview::Imprime1Click(QObject*)
{
    // Going through the button keeps both ways of printing alike, including the waiting during
    // generation; click() does nothing while the button is disabled.
    ui->B_Imprime->click();
}

void TF_Preview::Irparapgina1Click(QObject*)
{
    ui->NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Zoom1Click(QObject*)
{
    ui->AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Sair1Click(QObject*)
{
    // While pages are being made, Esc stops making them; then it closes.
    if (ui->ppViewer1->isBusy()) {
        // The window stays open after this; closing it takes another call once the viewer is no
        // longer busy.
        ui->ppViewer1->cancelGeneration();
        return;
    }
    ui->B_Sair->click();
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Resetting then would generate the report again, so only a showing by the program
    // counts.
    if (!event->spontaneous())
        app::guarded(this, [this] { FormShow(this); });
}

void TF_Preview::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The base class decides whether the window closes; a refused close must leave the generation
    // and the focus alone.
    if (!event->isAccepted())
        return;
    // The generation stops before its next page and unwinds before Execute returns.
    ui->ppViewer1->cancelGeneration();
    leaveFieldQuietly();
}

void TF_Preview::hideEvent(QHideEvent* event)
{
    // Covers hiding without a close. After closeEvent the field has already lost the focus, so the
    // second call does nothing.
    if (!event->spontaneous())
        leaveFieldQuietly();
    QWidget::hideEvent(event);
}

void TF_Preview::leaveFieldQuietly()
{
    // Closing is not leaving the field (no page change); but the next showing must enter it
    // afresh, so the report is generated again then.
    if (ui->NumEdit1->hasFocus()) {
        // Without the blocker, losing the focus would emit exited, and NumEdit1Exit would change
        // the page or raise an error for an invalid number.
        const QSignalBlocker quiet(ui->NumEdit1);
        ui->NumEdit1->clearFocus();
    }
}

void TF_Preview::changeEvent(QEvent* event)
{
    // retranslateUi writes the form's fixed texts again and may overwrite the status label, so the
    // current status is put back straight after it.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ppViewer1StatusChange(ui->ppViewer1);
    }
    QWidget::changeEvent(event);
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    // A click in the page field selects its number, so what is typed replaces it (the click
    // that brings the focus does so already; this one is for the field that has it).
    if (watched == ui->NumEdit1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !ui->NumEdit1->hasSelectedText())
        ui->NumEdit1->selectAll();
    // Qt sends this event first to ask whether the focused control wants the key for itself.
    // Ignoring it and returning true hides it from the control and declines the key, so Qt goes on
    // to trigger the matching menu item. Other keys pass through unchanged.
    if (event->type() == QEvent::ShortcutOverride) {
        // The field would take Ctrl+Z as undo, the list Esc as its own.
        const QKeySequence typed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* item : {ui->Imprime1, ui->Irparapgina1, ui->Zoom1, ui->Sair1}) {
            if (item->shortcut() == typed) {
                event->ignore();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace talus::framework
