#pragma once

#include "services/ServiceConfiguration.h"

namespace talus::tests {

// Hosts of the services' namespaces for the tests; they match the loopback server's WSDLs.
inline services::ServiceHosts exampleHosts()
{
    services::ServiceHosts h;
    h.defaultNamespace = QStringLiteral("http://services.talus.test/");
    h.dataContractRoot = QStringLiteral("http://contracts.talus.test");
    h.serializationArraysNamespace =
        QStringLiteral("http://arrays.talus.test/Serialization/Arrays");
    h.messageNamespace = QStringLiteral("http://message.talus.test/Message");
    h.ravexHost = QStringLiteral("http://ravex.talus.test");
    h.safeTraceNamespace = QStringLiteral("http://safetrace.talus.test/");
    h.pamCardNamespace = QStringLiteral("http://pamcard.talus.test");
    return h;
}

} // namespace talus::tests
