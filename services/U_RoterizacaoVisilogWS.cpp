/*
 * Implements the route planning client and describes the same operations to the registry. Each
 * method packs its parameters into named arguments, passes them to invoke with the operation name,
 * and turns the result of the response into a QString. registerUnit builds one InterfaceInfo
 * holding the parameter names, types and result of each operation. The names are therefore written
 * twice as plain text, in the method and in registerUnit, and the compiler does not compare them,
 * so change both together.
 */
#include "services/U_RoterizacaoVisilogWS.h"

#include "services/Declarations.h"

namespace talus::services::U_RoterizacaoVisilogWS {

using namespace declare;
using soap::argument;
using soap::fromValue;

// The interface name given to the base is the same text as info.name in registerUnit; keep the two
// equal.
VisiLog_Rotas_PRO_WSSoap::VisiLog_Rotas_PRO_WSSoap(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"VisiLog_Rotas_PRO_WSSoap", client, endpoint)
{
}

QString VisiLog_Rotas_PRO_WSSoap::getRotas(const QString& SeacAut, const QString& Lote,
                                           const QString& status, const QString& codRota,
                                           const QString& date) const
{
    // The response is a temporary that lives until the end of the return statement, long enough
    // for fromValue to build the QString that is handed back.
    return fromValue<QString>(
        invoke(u"getRotas",
               {argument(u"SeacAut", SeacAut), argument(u"Lote", Lote), argument(u"status", status),
                argument(u"codRota", codRota), argument(u"date", date)})
            .result);
}

QString VisiLog_Rotas_PRO_WSSoap::deletePedidosLote(const QString& SeacAut, const QString& Lote,
                                                    const QString& Justificativa) const
{
    return fromValue<QString>(
        invoke(u"deletePedidosLote", {argument(u"SeacAut", SeacAut), argument(u"Lote", Lote),
                                      argument(u"Justificativa", Justificativa)})
            .result);
}

QString VisiLog_Rotas_PRO_WSSoap::getRotasPer(const QString& SeacAut, const QString& Lote,
                                              const QString& status, const QString& codRota,
                                              const QString& dateI, const QString& dateF) const
{
    return fromValue<QString>(
        invoke(u"getRotasPer", {argument(u"SeacAut", SeacAut), argument(u"Lote", Lote),
                                argument(u"status", status), argument(u"codRota", codRota),
                                argument(u"dateI", dateI), argument(u"dateF", dateF)})
            .result);
}

void registerUnit(soap::Registry& r, const ServiceHosts& hosts)
{
    // The namespace comes from the configured hosts, so it can be empty; the check below covers
    // that case.
    const QString ns = hosts.defaultNamespace;
    soap::InterfaceInfo info;
    info.name = QStringLiteral("VisiLog_Rotas_PRO_WSSoap");
    info.unit = QStringLiteral("U_RoterizacaoVisilogWS");
    info.xmlNamespace = ns;
    // With an empty namespace the pattern would shrink to the bare placeholder, so the field keeps
    // its initial value instead. No separator is added when joining: "abc/" gives
    // "abc/%operationName%", but "abc" gives "abc%operationName%".
    if (!ns.isEmpty())
        info.soapActionPattern = ns + QStringLiteral("%operationName%");
    info.style = soap::BindingStyle::Document;
    info.encoding = QStringLiteral("utf-8");
    // The result name is the operation name plus "Result", so getRotas answers in getRotasResult.
    // The entries below follow the same rule.
    info.operations.append(
        operation(QStringLiteral("getRotas"),
                  {in(QStringLiteral("SeacAut"), String), in(QStringLiteral("Lote"), String),
                   in(QStringLiteral("status"), String), in(QStringLiteral("codRota"), String),
                   in(QStringLiteral("date"), String)},
                  QStringLiteral("getRotasResult"), String, {}));
    info.operations.append(
        operation(QStringLiteral("deletePedidosLote"),
                  {in(QStringLiteral("SeacAut"), String), in(QStringLiteral("Lote"), String),
                   in(QStringLiteral("Justificativa"), String)},
                  QStringLiteral("deletePedidosLoteResult"), String, {}));
    // Differs from getRotas in having dateI and dateF in place of the single date, which makes six
    // parameters instead of five.
    info.operations.append(
        operation(QStringLiteral("getRotasPer"),
                  {in(QStringLiteral("SeacAut"), String), in(QStringLiteral("Lote"), String),
                   in(QStringLiteral("status"), String), in(QStringLiteral("codRota"), String),
                   in(QStringLiteral("dateI"), String), in(QStringLiteral("dateF"), String)},
                  QStringLiteral("getRotasPerResult"), String, {}));
    r.registerInterface(info);
}

} // namespace talus::services::U_RoterizacaoVisilogWS
