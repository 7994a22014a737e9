/*
 * Gives a window its record-form behaviour: closing by button or menu, moving on with Enter, and
 * the FormCreate, FormShow and FormDestroy handlers around its life. An event filter on the whole
 * application picks out key presses meant for this window and passes the character to
 * FormKeyPress, which empties it to swallow the key. Handlers started by Qt events or by the
 * destructor run through the guard, while FormCreate runs unguarded as the constructor's last
 * step.
 */
#include "framework/C_Form5.h"

#include "framework/DBGrid.h"
#include "framework/FormTexts.h"
#include "framework/KeyCharacter.h"
#include "platform/app/Application.h"
#include "platform/app/Guard.h"

#include "ui_C_Form5.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolButton>

namespace talus::framework {

namespace {
constexpr char16_t carriageReturn = 13;

// A null widget gives false, so a window without a focused field is not taken for a memo.
bool isMemo(const QWidget* widget)
{
    return qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}
} // namespace

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Single_Form5(parent, DeferCreate{})
{
    FormCreate(this);
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent, DeferCreate)
    : TF_Global_Form5(parent), ui(std::make_unique<Ui::TF_Single_Form5>())
{
    ui->setupUi(this);
    m_levelTitle = windowTitle();
    setObjectName(QStringLiteral("F_Single_Form5"));
    B_Sair = ui->B_Sair;
    PopupMenu3 = ui->PopupMenu3;
    Sair1 = ui->Sair1;
    addToolBarItem(B_Sair);
    setBorderStyle(BorderStyle::Sizeable);
    setBorderIcons(true, false);

    app::bindGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
    app::bindGuarded(Sair1, &QAction::triggered, this, [this](bool) { Sair1Click(Sair1); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(mapToGlobal(at)); });
    // Key preview: the form sees the keys of its fields before they do.
    qApp->installEventFilter(this);
}

TF_Single_Form5::~TF_Single_Form5()
{
    runFormDestroy();
}

void TF_Single_Form5::runFormDestroy()
{
    if (m_destroyRan)
        return;
    // Set before the handler runs, so a failing FormDestroy is not tried again by the next
    // destructor in the chain.
    m_destroyRan = true;
    app::guarded(this, [this] { FormDestroy(this); });
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    // click() does nothing on a disabled button, so disabling B_Sair also blocks this way out.
    B_Sair->click();
}

void TF_Single_Form5::FormCreate(QObject*)
{
    app::Application::processMessages();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key)
{
    if (key != QChar(carriageReturn))
        return;
    QWidget* active = focusWidget();
    if (auto* grid = qobject_cast<DBGrid*>(active)) {
        // The grid moves one column on, wrapping from the last; it gets the key as well.
        const int column = grid->selectedIndex();
        // With 4 fields, column 1 goes to 2 and column 3 wraps to 0. With no current cell the
        // index is -1, which leads to column 0.
        grid->setSelectedIndex(column < grid->fieldCount() - 1 ? column + 1 : 0);
        return;
    }
    if (isMemo(active))
        return;
    // The null character tells eventFilter to swallow the key, so the field does not handle Enter
    // as well.
    key = QChar();
    focusNextChild();
}

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // FormShow skips those but runs again after each hide and show by the program.
    if (!event->spontaneous())
        app::guarded(this, [this] { FormShow(this); });
}

void TF_Single_Form5::changeEvent(QEvent* event)
{
    TF_Global_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateLevel(*ui, this, m_levelTitle);
}

bool TF_Single_Form5::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return TF_Global_Form5::eventFilter(watched, event);
    // Once per key: at the field that has the focus in this window (or the window itself
    // when no field has it), not again as the key travels up to the parents.
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* target = focusWidget() ? focusWidget() : this;
    // The filter sits on the application, so keys for other windows pass here too and must go on
    // untouched.
    if (widget != target || widget->window() != this)
        return false;
    QChar key = typedCharacter(static_cast<QKeyEvent*>(event));
    if (key.isNull())
        return false;
    // Only a null character counts on return: another character put into key does not reach the
    // field. If FormKeyPress throws, this stays false and the key is not swallowed.
    bool swallowed = false;
    app::guarded(this, [&] {
        FormKeyPress(this, key);
        swallowed = key.isNull();
    });
    return swallowed;
}

} // namespace talus::framework
