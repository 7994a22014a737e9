#pragma once

#include <QDateTime>

#include <functional>

class QWidget;

namespace talus::entry {

// Start-up: the library-wide objects, owned by the library's application object.
void StartUp();
// Unload: destroys the application object and whatever it still owns.
void Unload();

void DBSync(void* databaseHandle);
void Ex_RFluxoCaixaDiarioRealizado(bool modal);
void LibExit();

// Shows the form modally after the server-clock check, or modelessly. Returns true when the
// form was destroyed (every modal showing).
bool ExibeFormulario(QWidget* form, bool modal);

// The workstation's clock; replaceable so the clock check can be exercised.
void setLocalClock(std::function<QDateTime()> clock);

} // namespace talus::entry
