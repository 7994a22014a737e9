/*
 * Implements the typed calls of the load client and registers the unit's types and operations.
 * Each typed method passes named arguments to invoke and converts the result into the Retorno
 * record for that operation; nothing is caught on the way, so an exception from either step
 * reaches the caller. registerUnit gives the registry the shared shapes, the load types, the pages
 * and results around them, and finally the interface. Argument names, type names and signatures
 * are matched by text, so an edit to one of them has to be repeated in the others.
 */
#include "services/WSCargas.h"

namespace talus::services::WSCargas {

using namespace declare;
using soap::argument;
using soap::fromValue;

namespace {
constexpr QLatin1String unit("WSCargas");
}

ICargas::ICargas(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"ICargas", client, endpoint)
{
}

RetornoOfProtocolosVQbIXuKl2 ICargas::AdicionarCarga(const CargaIntegracao2& cargaIntegracao) const
{
    // The whole load travels as one argument. Its type is named in the signature below as
    // CargaIntegracao2 in the loads namespace, the same one registerPair uses.
    const soap::Response r =
        invoke(u"AdicionarCarga", {argument(u"cargaIntegracao", cargaIntegracao)});
    return fromValue<RetornoOfProtocolosVQbIXuKl2>(r.result);
}

RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2
ICargas::BuscarCargasPendentesIntegracao(qint32 inicio, qint32 limite,
                                         const QString& codigoIntegracaoTipoOperacao,
                                         const QString& codigoIntegracaoFilial) const
{
    // Fetches a single page per call. A caller that wants more has to call again with another
    // inicio, as no loop here does it.
    const soap::Response r =
        invoke(u"BuscarCargasPendentesIntegracao",
               {argument(u"inicio", inicio), argument(u"limite", limite),
                argument(u"codigoIntegracaoTipoOperacao", codigoIntegracaoTipoOperacao),
                argument(u"codigoIntegracaoFilial", codigoIntegracaoFilial)});
    return fromValue<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2>(r.result);
}

RetornoOfboolean2 ICargas::AverbarCarga(qint32 protocoloIntegracaoCarga, qint32 codigoBooking,
                                        const QString& numeroBooking, qint32 codigoOrdemServico,
                                        const QString& numeroOrgemServico, FormaAverbacaoCTE forma,
                                        const soap::Decimal& novoValorMercadoria) const
{
    // All seven arguments go out on each call. The integers have no way to say "not given", so a
    // caller passing 0 for codigoBooking sends 0. The spelling numeroOrgemServico is the same
    // here, in the header and in the signature, and has to stay the same in all of them.
    const soap::Response r = invoke(
        u"AverbarCarga",
        {argument(u"protocoloIntegracaoCarga", protocoloIntegracaoCarga),
         argument(u"codigoBooking", codigoBooking), argument(u"numeroBooking", numeroBooking),
         argument(u"codigoOrdemServico", codigoOrdemServico),
         argument(u"numeroOrgemServico", numeroOrgemServico), argument(u"forma", forma),
         argument(u"novoValorMercadoria", novoValorMercadoria)});
    return fromValue<RetornoOfboolean2>(r.result);
}

RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2
ICargas::SolicitarCancelamentoDaCarga(qint32 protocoloIntegracaoCarga,
                                      const QString& motivoDoCancelamento,
                                      const QString& usuarioERPSolicitouCancelamento) const
{
    // Makes one request and returns its answer; nothing here waits for or asks about a later
    // outcome.
    const soap::Response r =
        invoke(u"SolicitarCancelamentoDaCarga",
               {argument(u"protocoloIntegracaoCarga", protocoloIntegracaoCarga),
                argument(u"motivoDoCancelamento", motivoDoCancelamento),
                argument(u"usuarioERPSolicitouCancelamento", usuarioERPSolicitouCancelamento)});
    return fromValue<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2>(r.result);
}

void registerUnit(soap::Registry& r, const ServiceHosts& hosts)
{
    const auto ns = transport::Namespaces::of(hosts);
    transport::registerShapes<SharedShapes>(r, unit, ns);
    // The content types go into the loads namespace, while the Retorno records around them go into
    // results and the page into paging.
    registerPair<CargaIntegracao2>(r, unit, ns.loads);
    registerPair<RetornoSolicitacaoCancelamento2>(r, unit, ns.loads);
    // The element type is given as text, Protocolos4, and does not end in 2 like the pairs around
    // it, so a slip here would not be caught by the compiler.
    r.registerType(array(unit, QStringLiteral("ArrayOfProtocolos"), ns.loads,
                         QStringLiteral("Protocolos4"), QStringLiteral("Protocolos")));
    registerPair<RetornoOfProtocolosVQbIXuKl2>(r, unit, ns.results);
    registerPair<PaginacaoOfProtocolosVQbIXuKl2>(r, unit, ns.paging);
    registerPair<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2>(r, unit, ns.results);
    registerPair<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2>(r, unit, ns.results);

    // Holds the four operations that have typed methods, in the order in which the list macro
    // names them.
    const QList<OperationInfo> signatures = {
        operation(
            QStringLiteral("AdicionarCarga"),
            {in(QStringLiteral("cargaIntegracao"), QStringLiteral("CargaIntegracao2"), ns.loads)},
            {}, QStringLiteral("RetornoOfProtocolosVQbIXuKl2")),
        operation(QStringLiteral("BuscarCargasPendentesIntegracao"),
                  {in(QStringLiteral("inicio"), Int), in(QStringLiteral("limite"), Int),
                   in(QStringLiteral("codigoIntegracaoTipoOperacao"), String),
                   in(QStringLiteral("codigoIntegracaoFilial"), String)},
                  {}, QStringLiteral("RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2")),
        operation(
            QStringLiteral("AverbarCarga"),
            {in(QStringLiteral("protocoloIntegracaoCarga"), Int),
             in(QStringLiteral("codigoBooking"), Int), in(QStringLiteral("numeroBooking"), String),
             in(QStringLiteral("codigoOrdemServico"), Int),
             in(QStringLiteral("numeroOrgemServico"), String),
             in(QStringLiteral("forma"), QStringLiteral("FormaAverbacaoCTE"), ns.enumerations),
             in(QStringLiteral("novoValorMercadoria"), Decimal)},
            {}, QStringLiteral("RetornoOfboolean2")),
        operation(QStringLiteral("SolicitarCancelamentoDaCarga"),
                  {in(QStringLiteral("protocoloIntegracaoCarga"), Int),
                   in(QStringLiteral("motivoDoCancelamento"), String),
                   in(QStringLiteral("usuarioERPSolicitouCancelamento"), String)},
                  {}, QStringLiteral("RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2")),
    };
    // The full list of names goes to transportInterface next to the shorter signature list, so an
    // operation without a signature is still passed by name.
    const QStringList operations = {TALUS_ICARGAS_OPERATIONS(TALUS_SOAP_OPERATION_NAME)};
    r.registerInterface(
        transport::transportInterface(QStringLiteral("ICargas"), unit, ns, operations, signatures));
}

} // namespace talus::services::WSCargas
