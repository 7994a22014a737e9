#pragma once

// Meat traceability (SafeTrace). senha is the caller's and goes no further than the call.

#include "services/ServiceConfiguration.h"

#include "soap/InvokableInterface.h"

namespace talus::services::WSIntegracaoSafeTrace {

class LeitorCarnesWS : public soap::InvokableInterface
{
public:
    LeitorCarnesWS(soap::Client& client, const QUrl& endpoint);

    TALUS_SOAP_OPERATION(xml)
    QString xml(const QString& xml, const QString& codigoEmpresa, const QString& senha) const;
};

void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::WSIntegracaoSafeTrace
