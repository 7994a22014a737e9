/*
 * Looks up addresses by postal code or by address parts and registers the service that does so.
 * Both look-ups return the same list type, which registerUnit describes as an array of CepStruct
 * records. The interface starts from the operations common to application servers and then adds
 * its own two.
 */
#include "services/WS_CEP.h"

#include "services/Declarations.h"

namespace talus::services::WS_CEP {

using namespace declare;
using soap::argument;
using soap::fromValue;

namespace {
constexpr QLatin1String unit("WS_CEP");
}

ISDMCep::ISDMCep(soap::Client& client, const QUrl& endpoint)
    : AppServerProvider(u"ISDMCep", client, endpoint)
{
}

CepStructArray ISDMCep::ConsultaCep(const QString& pHashAut, const QString& cep,
                                    const QString& pInfo) const
{
    const soap::Response r =
        invoke(u"ConsultaCep",
               {argument(u"pHashAut", pHashAut), argument(u"cep", cep), argument(u"pInfo", pInfo)});
    return fromValue<CepStructArray>(r.result);
}

// limit is the one number among strings and sits between uf and pInfo, the same place it has in
// the registered signature.
CepStructArray ISDMCep::ConsultaEndereco(const QString& pHashAut, const QString& endereco,
                                         const QString& bairro, const QString& nome_munic,
                                         const QString& uf, qint32 limit,
                                         const QString& pInfo) const
{
    const soap::Response r =
        invoke(u"ConsultaEndereco",
               {argument(u"pHashAut", pHashAut), argument(u"endereco", endereco),
                argument(u"bairro", bairro), argument(u"nome_munic", nome_munic),
                argument(u"uf", uf), argument(u"limit", limit), argument(u"pInfo", pInfo)});
    return fromValue<CepStructArray>(r.result);
}

// The hosts are left unnamed because the namespaces are fixed text here; configuration does not
// affect this registration.
void registerUnit(soap::Registry& r, const ServiceHosts&)
{
    // The types have a namespace of their own, apart from the urn:U_SDM-ISDMCep of the interface.
    const QString typesNs = QStringLiteral("urn:ActionWebService");
    r.registerType(record<CepStruct>(unit, typesNs));
    r.registerType(array(unit, QStringLiteral("CepStructArray"), typesNs,
                         QStringLiteral("CepStruct"), QStringLiteral("item")));

    soap::InterfaceInfo info;
    info.name = QStringLiteral("ISDMCep");
    info.unit = unit;
    info.xmlNamespace = QStringLiteral("urn:U_SDM-ISDMCep");
    // The placeholder stands for the operation name, so ConsultaCep gives
    // urn:U_SDM-ISDMCep#ConsultaCep.
    info.soapActionPattern = QStringLiteral("urn:U_SDM-ISDMCep#%operationName%");
    info.style = soap::BindingStyle::Rpc;
    info.encoding = QStringLiteral("utf-8");
    const QString result = QStringLiteral("return");
    const QString cepArray = QStringLiteral("CepStructArray");
    // This assignment has to come before the appends, as it replaces the whole list.
    info.operations = AppServerProvider::operations();
    info.operations.append(operation(
        QStringLiteral("ConsultaCep"),
        strings({QStringLiteral("pHashAut"), QStringLiteral("cep"), QStringLiteral("pInfo")}),
        result, cepArray));
    // strings() describes the leading run of string parameters. The integer limit breaks that run,
    // so it and the pInfo after it are joined on as explicit entries to keep the order.
    info.operations.append(operation(
        QStringLiteral("ConsultaEndereco"),
        strings({QStringLiteral("pHashAut"), QStringLiteral("endereco"), QStringLiteral("bairro"),
                 QStringLiteral("nome_munic"), QStringLiteral("uf")}) +
            QList<ParameterInfo>{in(QStringLiteral("limit"), Int),
                                 in(QStringLiteral("pInfo"), String)},
        result, cepArray));
    r.registerInterface(info);
}

} // namespace talus::services::WS_CEP
