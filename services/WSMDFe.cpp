/*
 * Sends the manifest status update as a typed SOAP call and publishes the IMDFe contract to the
 * registry. The call and its registered signature spell the operation and parameter names
 * separately, so a rename has to be made in both. registerUnit adds the shared shapes first, then
 * the interface whose signatures refer to types by name.
 */
#include "services/WSMDFe.h"

namespace talus::services::WSMDFe {

using namespace declare;
using soap::argument;
using soap::fromValue;

namespace {
constexpr QLatin1String unit("WSMDFe");
}

IMDFe::IMDFe(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"IMDFe", client, endpoint)
{
}

RetornoOfboolean2 IMDFe::AtualizarSituacaoMDFeAquaviario(
    const QString& chaveMDFe, StatusMDFe statusMDFe, const QString& protocolo,
    const QDateTime& dataEvento, const QString& mensagemRetornoSefaz, const QString& motivo) const
{
    // Names and order of the arguments match the signature in registerUnit. statusMDFe is the one
    // registered with an enumeration type; the rest are strings and a date-time.
    const soap::Response r = invoke(
        u"AtualizarSituacaoMDFeAquaviario",
        {argument(u"chaveMDFe", chaveMDFe), argument(u"statusMDFe", statusMDFe),
         argument(u"protocolo", protocolo), argument(u"dataEvento", dataEvento),
         argument(u"mensagemRetornoSefaz", mensagemRetornoSefaz), argument(u"motivo", motivo)});
    return fromValue<RetornoOfboolean2>(r.result);
}

void registerUnit(soap::Registry& r, const ServiceHosts& hosts)
{
    const auto ns = transport::Namespaces::of(hosts);
    transport::registerShapes<SharedShapes>(r, unit, ns);

    const QList<OperationInfo> signatures = {
        operation(QStringLiteral("AtualizarSituacaoMDFeAquaviario"),
                  {in(QStringLiteral("chaveMDFe"), String),
                   in(QStringLiteral("statusMDFe"), QStringLiteral("StatusMDFe"), ns.enumerations),
                   in(QStringLiteral("protocolo"), String),
                   in(QStringLiteral("dataEvento"), DateTime),
                   in(QStringLiteral("mensagemRetornoSefaz"), String),
                   in(QStringLiteral("motivo"), String)},
                  {}, QStringLiteral("RetornoOfboolean2")),
    };
    // Every entry of the macro list gives a name here, while signatures details only
    // AtualizarSituacaoMDFeAquaviario.
    const QStringList operations = {TALUS_IMDFE_OPERATIONS(TALUS_SOAP_OPERATION_NAME)};
    r.registerInterface(
        transport::transportInterface(QStringLiteral("IMDFe"), unit, ns, operations, signatures));
}

} // namespace talus::services::WSMDFe
