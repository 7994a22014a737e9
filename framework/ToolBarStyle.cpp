/*
 * Restyles a tool button by editing copies of its font and palette, so their other settings
 * survive; a caller wanting another size must set it after this call.
 */
#include "framework/ToolBarStyle.h"

#include <QPalette>
#include <QToolButton>

namespace talus::framework {

void styleSpeedButton(QToolButton* button)
{
    button->setFixedSize(65, 26);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
    button->setPalette(palette);
}

} // namespace talus::framework
