#pragma once

class QWidget;

namespace talus::app {

// Shows a window modally and waits until it is closed or hidden; a QDialog runs its own exec.
// Returns the dialog's result (0 for a plain window).
int showModal(QWidget* window);

} // namespace talus::app
