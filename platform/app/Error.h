#pragma once

#include <QString>

#include <stdexcept>

namespace talus::app {

// An error the user must see; the guard routes it to the application's exception handler.
class Error : public std::runtime_error
{
public:
    // detail: what a library or the system said, in its own words, for whoever digs deeper.
    explicit Error(const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail)
    {
    }
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};

} // namespace talus::app
