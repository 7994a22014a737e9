#pragma once

#include "soap/Client.h"

// Declares, inside a proxy class, an operation called by name with named arguments.
#define TALUS_SOAP_OPERATION(name)                                                                 \
    soap::Response name(const soap::Arguments& arguments) const                                    \
    {                                                                                              \
        return invoke(u"" #name, arguments);                                                       \
    }
// Expands an operation list to the names' strings, in order.
#define TALUS_SOAP_OPERATION_NAME(name) QStringLiteral(#name),

namespace talus::soap {

// Base of the typed proxies of the services: a registered interface bound to a client
// and an endpoint address given by the caller.
class InvokableInterface
{
public:
    // Throws CallError (NotRegistered) when the interface is not in the client's registry.
    InvokableInterface(QStringView interfaceName, Client& client, const QUrl& endpoint);

    const InterfaceInfo& info() const { return *m_info; }
    const QUrl& endpoint() const { return m_endpoint; }

    // Calls an operation by name with named arguments.
    Response invoke(QStringView operation, const Arguments& arguments = {}) const;

private:
    Client& m_client;
    const InterfaceInfo* m_info;
    QUrl m_endpoint;
};

} // namespace talus::soap
