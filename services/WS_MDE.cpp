/*
 * Asks an application server whether an XML is stored and which invoices are addressed to a
 * company, and registers both operations. Each method sends named arguments and converts the
 * result to a byte or to a list of NFeStruct. The registered signatures mirror those names and
 * types by hand and follow the operations inherited from AppServerProvider.
 */
#include "services/WS_MDE.h"

#include "services/Declarations.h"

namespace talus::services::WS_MDE {

using namespace declare;
using soap::argument;
using soap::fromValue;

namespace {
constexpr QLatin1String unit("WS_MDE");
}

ISDM::ISDM(soap::Client& client, const QUrl& endpoint)
    : AppServerProvider(u"ISDM", client, endpoint)
{
}

// The answer is passed on as the number received, matching the Byte in the signature; no value is
// interpreted here.
quint8 ISDM::XmlArmazenado(const QString& grupo, const QString& chave) const
{
    const soap::Response r =
        invoke(u"XmlArmazenado", {argument(u"grupo", grupo), argument(u"chave", chave)});
    return fromValue<quint8>(r.result);
}

// The start and end dates are plain strings, so their format is neither checked nor converted on
// the way out.
NFeStructArray ISDM::ConsultaNotasDestinadas(const QString& grupo, const QString& cnpj,
                                             const QString& datainicial, const QString& datafinal,
                                             qint32 limit, const QString& customwhere) const
{
    const soap::Response r =
        invoke(u"ConsultaNotasDestinadas",
               {argument(u"grupo", grupo), argument(u"cnpj", cnpj),
                argument(u"datainicial", datainicial), argument(u"datafinal", datafinal),
                argument(u"limit", limit), argument(u"customwhere", customwhere)});
    return fromValue<NFeStructArray>(r.result);
}

void registerUnit(soap::Registry& r, const ServiceHosts&)
{
    // The types use urn:U_SDM, while the interface uses the longer urn:U_SDM-ISDM; the two are not
    // interchangeable.
    const QString typesNs = QStringLiteral("urn:U_SDM");
    r.registerType(record<NFeStruct>(unit, typesNs));
    r.registerType(array(unit, QStringLiteral("NFeStructArray"), typesNs,
                         QStringLiteral("NFeStruct"), QStringLiteral("item")));

    soap::InterfaceInfo info;
    info.name = QStringLiteral("ISDM");
    info.unit = unit;
    info.xmlNamespace = QStringLiteral("urn:U_SDM-ISDM");
    info.soapActionPattern = QStringLiteral("urn:U_SDM-ISDM#%operationName%");
    info.style = soap::BindingStyle::Rpc;
    info.encoding = QStringLiteral("utf-8");
    const QString result = QStringLiteral("return");
    // Fills the list with the inherited operations; doing this after the appends would drop the
    // two added below.
    info.operations = AppServerProvider::operations();
    info.operations.append(operation(QStringLiteral("XmlArmazenado"),
                                     strings({QStringLiteral("grupo"), QStringLiteral("chave")}),
                                     result, Byte));
    // Four strings come first, then limit as an integer and one more string, in the order that the
    // method sends them.
    info.operations.append(
        operation(QStringLiteral("ConsultaNotasDestinadas"),
                  strings({QStringLiteral("grupo"), QStringLiteral("cnpj"),
                           QStringLiteral("datainicial"), QStringLiteral("datafinal")}) +
                      QList<ParameterInfo>{in(QStringLiteral("limit"), Int),
                                           in(QStringLiteral("customwhere"), String)},
                  result, QStringLiteral("NFeStructArray")));
    r.registerInterface(info);
}

} // namespace talus::services::WS_MDE
