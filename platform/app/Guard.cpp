#include "platform/app/Guard.h"

#include "platform/app/Application.h"
#include "platform/app/SilentAbort.h"

#include <QCoreApplication>

namespace talus::app {

namespace {
quint64 g_routedCount = 0; // constant-initialised: safe before any dynamic initialiser
}

quint64 routedExceptionCount() noexcept
{
    return g_routedCount;
}

void routeException(QObject* sender, std::exception_ptr error) noexcept
{
    ++g_routedCount;
    try {
        if (Application* application = Application::instance()) {
            application->handleException(sender, error);
            return;
        }
        try {
            std::rethrow_exception(error);
        } catch (const SilentAbort&) {
        } catch (const std::exception& e) {
            Application::showDefaultError(QString::fromUtf8(e.what()));
        } catch (...) {
            Application::showDefaultError(
                QCoreApplication::translate("Application", "Exceção desconhecida"));
        }
    } catch (...) {
        // The handler itself failed (for instance the error form could not reach the
        // database): fall back to the default box rather than unwinding into Qt.
        try {
            std::rethrow_exception(std::current_exception());
        } catch (const std::exception& e) {
            Application::showDefaultError(QString::fromUtf8(e.what()));
        } catch (...) {
        }
    }
}

} // namespace talus::app
