/*
 * Looks up the interface once at construction and throws if it is missing, so invoke() and info()
 * can dereference m_info unchecked. The client is held by reference and must outlive this object.
 */
#include "soap/InvokableInterface.h"

namespace talus::soap {

InvokableInterface::InvokableInterface(QStringView interfaceName, Client& client,
                                       const QUrl& endpoint)
    : m_client(client), m_info(client.registry().interfaceInfo(interfaceName)), m_endpoint(endpoint)
{
    if (!m_info)
        throw CallError(
            CallError::Kind::NotRegistered,
            QStringLiteral("No SOAP interface %1 is registered").arg(interfaceName.toString()));
}

Response InvokableInterface::invoke(QStringView operation, const Arguments& arguments) const
{
    return m_client.call(*m_info, m_endpoint, operation, arguments);
}

} // namespace talus::soap
