/*
 * Makes three invoice operations callable with typed arguments and registers the types and
 * signatures of the INFe service. Each typed method packs its parameters as named arguments,
 * invokes the operation and converts the result member of the response to its return type.
 * registerUnit describes the same three operations as data, so parameter names, order and types
 * have to be kept equal in both places.
 */
#include "services/WSNFe.h"

namespace talus::services::WSNFe {

using namespace declare;
using soap::argument;
using soap::fromValue;

namespace {
constexpr QLatin1String unit("WSNFe");
}

INFe::INFe(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"INFe", client, endpoint)
{
}

// Both arguments are structured, and they are registered in different namespaces: protocolo under
// ns.loads, the token list under ns.invoices.
RetornoOfboolean2 INFe::IntegrarNotasFiscais(const Protocolos4& protocolo,
                                             const ArrayOfTokenNF& TokensXMLNotasFiscais) const
{
    const soap::Response r = invoke(u"IntegrarNotasFiscais",
                                    {argument(u"protocolo", protocolo),
                                     argument(u"TokensXMLNotasFiscais", TokensXMLNotasFiscais)});
    return fromValue<RetornoOfboolean2>(r.result);
}

// The body is the single argument, registered under ns.message. The result wraps a string, whereas
// the other two typed methods return a wrapped boolean.
RetornoOfstring2 INFe::EnviarArquivoXMLNFe(const StreamBody& arquivo) const
{
    const soap::Response r = invoke(u"EnviarArquivoXMLNFe", {argument(u"arquivo", arquivo)});
    return fromValue<RetornoOfstring2>(r.result);
}

// Several neighbouring parameters share a type, such as latitude and longitude or usuario and
// canhoto. Swapping two of them in a call still compiles and sends each value under the other's
// name.
RetornoOfboolean2 INFe::EnviarImagemCanhoto(const QString& latitude, const QString& longitude,
                                            qint32 usuario, qint32 canhoto,
                                            const QString& tokenImagem,
                                            const QDateTime& dataEntregaNotaCliente,
                                            const QString& chaveNFe, qint32 numeroNota,
                                            qint32 serieNota, const QString& cnpjCpfEmissor) const
{
    const soap::Response r =
        invoke(u"EnviarImagemCanhoto",
               {argument(u"latitude", latitude), argument(u"longitude", longitude),
                argument(u"usuario", usuario), argument(u"canhoto", canhoto),
                argument(u"tokenImagem", tokenImagem),
                argument(u"dataEntregaNotaCliente", dataEntregaNotaCliente),
                argument(u"chaveNFe", chaveNFe), argument(u"numeroNota", numeroNota),
                argument(u"serieNota", serieNota), argument(u"cnpjCpfEmissor", cnpjCpfEmissor)});
    return fromValue<RetornoOfboolean2>(r.result);
}

void registerUnit(soap::Registry& r, const ServiceHosts& hosts)
{
    const auto ns = transport::Namespaces::of(hosts);
    // Registers the shapes shared by the transport units; the token types below are this unit's
    // own addition.
    transport::registerShapes<SharedShapes>(r, unit, ns);
    registerPair<TokenNF2>(r, unit, ns.invoices);
    // The element type is TokenNF2 but each item is named TokenNF. The signature of
    // IntegrarNotasFiscais repeats that item name for its list parameter, so the two must change
    // together.
    r.registerType(array(unit, QStringLiteral("ArrayOfTokenNF"), ns.invoices,
                         QStringLiteral("TokenNF2"), QStringLiteral("TokenNF")));

    const QList<OperationInfo> signatures = {
        operation(QStringLiteral("IntegrarNotasFiscais"),
                  {in(QStringLiteral("protocolo"), QStringLiteral("Protocolos4"), ns.loads),
                   in(QStringLiteral("TokensXMLNotasFiscais"), QStringLiteral("ArrayOfTokenNF"),
                      ns.invoices, QStringLiteral("TokenNF"))},
                  {}, QStringLiteral("RetornoOfboolean2")),
        operation(QStringLiteral("EnviarArquivoXMLNFe"),
                  {in(QStringLiteral("arquivo"), QStringLiteral("StreamBody"), ns.message)}, {},
                  QStringLiteral("RetornoOfstring2")),
        operation(QStringLiteral("EnviarImagemCanhoto"),
                  {in(QStringLiteral("latitude"), String), in(QStringLiteral("longitude"), String),
                   in(QStringLiteral("usuario"), Int), in(QStringLiteral("canhoto"), Int),
                   in(QStringLiteral("tokenImagem"), String),
                   in(QStringLiteral("dataEntregaNotaCliente"), DateTime),
                   in(QStringLiteral("chaveNFe"), String), in(QStringLiteral("numeroNota"), Int),
                   in(QStringLiteral("serieNota"), Int),
                   in(QStringLiteral("cnpjCpfEmissor"), String)},
                  {}, QStringLiteral("RetornoOfboolean2")),
    };
    // Names come from the full macro list, so an operation without an entry in signatures is still
    // passed on by name.
    const QStringList operations = {TALUS_INFE_OPERATIONS(TALUS_SOAP_OPERATION_NAME)};
    r.registerInterface(
        transport::transportInterface(QStringLiteral("INFe"), unit, ns, operations, signatures));
}

} // namespace talus::services::WSNFe
