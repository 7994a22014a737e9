#pragma once

// Invoice data and listings (InvoiceCare). userName and Password are the caller's
// and go no further than the call.

#include "services/ServiceConfiguration.h"

#include "soap/InvokableInterface.h"

namespace talus::services::InvoiceCareServices1 {

class InvoiceCareServicesSoap : public soap::InvokableInterface
{
public:
    InvoiceCareServicesSoap(soap::Client& client, const QUrl& endpoint);

    TALUS_SOAP_OPERATION(ObterDadosNFe)
    QString ObterDadosNFe(const QString& userName, const QString& Password,
                          const QString& chaveNFe) const;
    TALUS_SOAP_OPERATION(ObterListagemNFe)
    QString ObterListagemNFe(const QString& userName, const QString& Password, qint32 tipoNfe,
                             const QString& PeriodoMesAno) const;
};

void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::InvoiceCareServices1
