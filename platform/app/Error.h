#pragma once

#include <QString>

#include <stdexcept>

namespace talus::app {

// An error the user must see; the guard routes it to the application's exception handler.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace talus::app
