#pragma once

#include <QString>

#include <stdexcept>

namespace talus::report {

// A fault of a report definition, its data or its output device.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace talus::report
