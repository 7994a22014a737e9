/*
 * Registers the service units with a registry, giving each the same host settings. registerAll()
 * does this for the global registry with hosts taken from configuration, and registerServices()
 * for a registry and hosts chosen by the caller.
 */
#include "services/Services.h"

#include "services/InvoiceCareServices1.h"
#include "services/U_AverbacaoSeguroATM.h"
#include "services/U_RoterizacaoVisilogWS.h"
#include "services/WSCTe.h"
#include "services/WSCargas.h"
#include "services/WSIntegracaoRavex.h"
#include "services/WSIntegracaoSafeTrace.h"
#include "services/WSMDFe.h"
#include "services/WSNFe.h"
#include "services/WS_CEP.h"
#include "services/WS_MDE.h"
#include "services/WS_PamCard.h"

#include <mutex>

namespace talus::services {

void registerServices(soap::Registry& registry, const ServiceHosts& hosts)
{
    WSCargas::registerUnit(registry, hosts);
    WSNFe::registerUnit(registry, hosts);
    WSCTe::registerUnit(registry, hosts);
    WSMDFe::registerUnit(registry, hosts);
    WSIntegracaoRavex::registerUnit(registry, hosts);
    WS_CEP::registerUnit(registry, hosts);
    WS_MDE::registerUnit(registry, hosts);
    InvoiceCareServices1::registerUnit(registry, hosts);
    WS_PamCard::registerUnit(registry, hosts);
    U_AverbacaoSeguroATM::registerUnit(registry, hosts);
    U_RoterizacaoVisilogWS::registerUnit(registry, hosts);
    WSIntegracaoSafeTrace::registerUnit(registry, hosts);
}

void registerAll()
{
    static std::once_flag once;
    // Concurrent callers wait until the first has finished. If registration throws, the flag stays
    // unset and the next call tries again; after a success, later calls do not read the
    // configuration again.
    std::call_once(once, [] {
        registerServices(soap::Registry::global(), ServiceHosts::fromConfiguration());
    });
}

} // namespace talus::services
