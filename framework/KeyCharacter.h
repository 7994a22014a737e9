#pragma once

#include <QChar>

class QKeyEvent;

namespace talus::framework {

// The character a key types as a form's key-press handlers see it: Enter is 13, Backspace
// 8, Ctrl+letter its control code (Ctrl+C is 3). Null for keys that type nothing (arrows,
// Home, Delete, function keys, Alt combinations) and for Tab and Esc, which Qt routes
// through focus and shortcuts.
QChar typedCharacter(const QKeyEvent* event);

} // namespace talus::framework
