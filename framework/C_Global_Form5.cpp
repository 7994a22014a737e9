/*
 * Lays out the window frame and tool bar that the derived forms fill. Constructors of derived
 * levels add their buttons and choose border and icons; the border style and the position take
 * effect at the first show, once the final size is known. Each level keeps the title its own
 * layout gave and hands it to retranslateLevel when the language changes.
 */
#include "framework/C_Global_Form5.h"

#include "framework/FormTexts.h"
#include "framework/ToolBarStyle.h"

#include "ui_C_Global_Form5.h"

#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

namespace talus::framework {

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TF_Global_Form5>())
{
    ui->setupUi(this);
    m_levelTitle = windowTitle();
    setObjectName(QStringLiteral("F_Global_Form5"));
    Panel_ToolBar = ui->Panel_ToolBar;
    Panel_TopToolBar = ui->Panel_TopToolBar;
    ToolBar1 = ui->ToolBar1;
    Bevel_Panel = ui->Bevel_Panel;
    Panel_Separator_1 = ui->Panel_Separator_1;
    ClientArea = ui->ClientArea;
    setBorderIcons(true, true);
}

TF_Global_Form5::~TF_Global_Form5() = default;

// The flags are built from nothing each time, so the last call in the constructor chain decides.
// Qt hides a visible window when its flags change, so call this before showing.
void TF_Global_Form5::setBorderIcons(bool minimize, bool maximize)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

// With three items and the spacer the count is 4: the new item goes in at index 3 and the spacer
// moves to 4.
void TF_Global_Form5::addToolBarItem(QWidget* item)
{
    if (auto* button = qobject_cast<QToolButton*>(item))
        styleSpeedButton(button);
    // The last item of the row is the spacer that keeps the buttons to the left.
    ui->Layout_ToolBar1->insertWidget(ui->Layout_ToolBar1->count() - 1, item);
}

void TF_Global_Form5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateLevel(*ui, this, m_levelTitle);
    QWidget::changeEvent(event);
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    // Placed once only, so a window the user has moved keeps its position when it is hidden and
    // shown again.
    if (!m_placed && !event->spontaneous() && isWindow()) {
        m_placed = true;
        if (m_borderStyle == BorderStyle::Single)
            setFixedSize(size());
        if (QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

} // namespace talus::framework
