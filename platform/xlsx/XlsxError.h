#pragma once

#include <QString>

#include <stdexcept>

namespace talus::xlsx {

// A spreadsheet or export file could not be written; the message says which and why.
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

} // namespace talus::xlsx
