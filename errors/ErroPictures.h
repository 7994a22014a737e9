#pragma once

#include <QPixmap>
#include <QSize>

namespace talus::errors {

// The error form's background: a white panel in a thin blue frame, with a blue band over the
// left third carrying TALUS in white italic capitals.
QPixmap drawErroBackground(const QSize& size);

// The error form's icon: a white exclamation mark on a dark blue disc, on a transparent ground.
QPixmap drawErroExclamation(const QSize& size);

} // namespace talus::errors
