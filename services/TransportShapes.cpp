/*
 * Derives the XML namespaces of a transport unit from the configured hosts and builds the
 * description of its interface. Namespaces::of comes first, since transportInterface reads the
 * service and results entries it fills. Both hand back plain values, and registering them is left
 * to the caller.
 */
#include "services/TransportShapes.h"

namespace talus::services::transport {

Namespaces Namespaces::of(const ServiceHosts& hosts)
{
    // Data contracts live under the contract root, "/2004/07/" and the type's namespace.
    auto contract = [&](const char* typeNamespace) {
        // An empty root gives an empty string, so no bare "/2004/07/..." suffix can pass for a
        // namespace.
        if (hosts.dataContractRoot.isEmpty())
            return QString();
        return hosts.dataContractRoot + QStringLiteral("/2004/07/") + QLatin1String(typeNamespace);
    };
    Namespaces ns;
    ns.service = hosts.defaultNamespace;
    ns.results = contract("SGT.WebService");
    ns.paging = contract("Dominio.ObjetosDeValor.WebService");
    ns.loads = contract("Dominio.ObjetosDeValor.WebService.Carga");
    ns.protocols = contract("Dominio.ObjetosDeValor.WebService");
    ns.persons = contract("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    ns.invoices = contract("Dominio.ObjetosDeValor.Embarcador.NFe");
    ns.documents = contract("Dominio.ObjetosDeValor.WebService.CTe");
    ns.enumerations = contract("Dominio.Enumeradores");
    ns.arrays = hosts.serializationArraysNamespace;
    ns.message = hosts.messageNamespace;
    return ns;
}

soap::InterfaceInfo transportInterface(const QString& name, const QString& unit,
                                       const Namespaces& ns, const QStringList& operations,
                                       const QList<soap::OperationInfo>& signatures)
{
    soap::InterfaceInfo info;
    info.name = name;
    info.unit = unit;
    info.xmlNamespace = ns.service;
    // No separator is added before the name: "urn:x/" and "ICargas" give
    // "urn:x/ICargas/%operationName%", so the slash must come from the namespace.
    if (!ns.service.isEmpty())
        info.soapActionPattern = ns.service + name + QStringLiteral("/%operationName%");
    info.style = soap::BindingStyle::Document;
    info.encoding = QStringLiteral("utf-8");
    for (const QString& opName : operations) {
        soap::OperationInfo op =
            declare::openOperation(opName, {}, opName + QStringLiteral("Result"), ns.results);
        // The scan runs on after a match, so the last signature of a given name wins. A signature
        // whose name is not in operations is ignored.
        for (const soap::OperationInfo& declared : signatures) {
            if (declared.name == opName) {
                op = declared;
                op.resultName = opName + QStringLiteral("Result");
                op.resultNamespace = ns.results;
            }
        }
        info.operations.append(op);
    }
    return info;
}

} // namespace talus::services::transport
