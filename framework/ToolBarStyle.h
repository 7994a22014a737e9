#pragma once

class QToolButton;

namespace talus::framework {

// The one look of the framework's tool-bar buttons: 65 x 26, flat, bold navy caption under
// the glyph, hint as tool tip, never taking the focus (the field being edited keeps it).
void styleSpeedButton(QToolButton* button);

} // namespace talus::framework
