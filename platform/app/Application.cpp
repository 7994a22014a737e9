/*
 * Keeps the library-wide application object: the current instance, the objects it owns, the
 * exception handler and a hidden native window. Owned objects and the handler's owner are held
 * through QPointer, so their deletion elsewhere is noticed and not repeated. Exceptions passed to
 * handleException end silently, in the installed handler or in an error box.
 */
#include "platform/app/Application.h"

#include "platform/app/SilentAbort.h"
#include "platform/dialogs/DialogService.h"

#include <QCoreApplication>
#include <QWidget>

namespace talus::app {

namespace {
Application* g_instance = nullptr;
}

Application::Application()
{
    g_instance = this;
}

Application::~Application()
{
    // Newest first, as owned components are released in reverse order of creation.
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
        delete it->data();
    m_owned.clear();
    // A newer Application may have registered itself since; its pointer must survive.
    if (g_instance == this)
        g_instance = nullptr;
}

Application* Application::instance()
{
    return g_instance;
}

void Application::own(QObject* object)
{
    // Drops entries whose objects are already gone, so the list does not grow with dead pointers.
    m_owned.removeAll(nullptr);
    m_owned.append(object);
}

void Application::setOnException(QObject* owner, ExceptionHandler handler)
{
    m_handlerOwner = owner;
    m_handler = std::move(handler);
}

bool Application::hasExceptionHandler() const
{
    return m_handler && !m_handlerOwner.isNull();
}

void Application::handleException(QObject* sender, std::exception_ptr error)
{
    try {
        // The pointer must hold an exception. SilentAbort is caught first, so it does not reach
        // the handler.
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        return;
    } catch (const std::exception& e) {
        if (hasExceptionHandler()) {
            // Keep the handler alive even if it replaces itself while running.
            const ExceptionHandler handler = m_handler;
            handler(sender, e);
        } else {
            showDefaultError(QString::fromUtf8(e.what()));
        }
    } catch (...) {
        // Not a std::exception, so the handler's signature cannot take it; the box appears even
        // with a handler installed.
        showDefaultError(QCoreApplication::translate("Application", "Exceção desconhecida"));
    }
}

void Application::processMessages()
{
    QCoreApplication::processEvents();
}

void Application::createHandle()
{
    if (m_handle)
        return;
    m_handle = std::make_unique<QWidget>();
    m_handle->setObjectName(QStringLiteral("TalusApplicationWindow"));
    // Asking for the id makes Qt create the native window without showing it.
    m_handle->winId();
}

QWidget* Application::handle() const
{
    return m_handle.get();
}

void Application::showDefaultError(const QString& message)
{
    dialogs::service().error(message);
}

} // namespace talus::app
