/*
 * Hands the message to std::runtime_error as UTF-8 and keeps the QString for message().
 */
#include "soap/CallError.h"

namespace talus::soap {

CallError::CallError(Kind kind, const QString& message, int httpStatus, soap::Fault fault)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message),
      m_httpStatus(httpStatus), m_fault(std::move(fault))
{
}

} // namespace talus::soap
