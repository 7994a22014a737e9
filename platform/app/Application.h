#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace talus::app {

// The library's own application object, separate from the host's QApplication: it owns the
// library-wide objects, routes escaping exceptions and keeps the library's window handle.
class Application : public QObject
{
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

    Application();
    ~Application() override;

    // The instance created at library start-up; null before it and after unload.
    static Application* instance();

    // Takes ownership: the object is deleted with the application unless deleted before.
    void own(QObject* object);

    // Creates a form owned by the application.
    template <class Form> Form* createForm()
    {
        auto* form = new Form();
        own(form);
        return form;
    }

    // The handler designated by its owner stays in force only while the owner lives.
    void setOnException(QObject* owner, ExceptionHandler handler);
    bool hasExceptionHandler() const;

    // Routes an exception out of an event handler: the silent abort shows nothing, anything
    // else goes to OnException or, without one, to a default error box.
    void handleException(QObject* sender, std::exception_ptr error);

    // Lets pending window messages run.
    static void processMessages();

    // The library's hidden top-level window; created once by the first call.
    void createHandle();
    QWidget* handle() const;

    // Message box of the default handling, used when no handler is installed.
    static void showDefaultError(const QString& message);

private:
    QList<QPointer<QObject>> m_owned;
    QPointer<QObject> m_handlerOwner;
    ExceptionHandler m_handler;
    std::unique_ptr<QWidget> m_handle;
};

} // namespace talus::app
