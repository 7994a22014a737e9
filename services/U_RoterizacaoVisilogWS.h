/*
 * Declares the route planning client, whose methods take the authorization string first on each
 * call and return the reply as text for the caller to interpret.
 */
#pragma once

// Route planning (VisiLog). SeacAut is the caller's authorization and goes no further
// than the call.

#include "services/ServiceConfiguration.h"

#include "soap/InvokableInterface.h"

namespace talus::services::U_RoterizacaoVisilogWS {

class VisiLog_Rotas_PRO_WSSoap : public soap::InvokableInterface
{
public:
    VisiLog_Rotas_PRO_WSSoap(soap::Client& client, const QUrl& endpoint);

    TALUS_SOAP_OPERATION(getRotas)
    QString getRotas(const QString& SeacAut, const QString& Lote, const QString& status,
                     const QString& codRota, const QString& date) const;
    // Works on a lot as a whole: there is no parameter that picks out single orders.
    TALUS_SOAP_OPERATION(deletePedidosLote)
    QString deletePedidosLote(const QString& SeacAut, const QString& Lote,
                              const QString& Justificativa) const;
    // Both ends of the period are plain strings, so swapping dateI and dateF still compiles.
    TALUS_SOAP_OPERATION(getRotasPer)
    QString getRotasPer(const QString& SeacAut, const QString& Lote, const QString& status,
                        const QString& codRota, const QString& dateI, const QString& dateF) const;
};

void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::U_RoterizacaoVisilogWS
