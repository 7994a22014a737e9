/*
 * Implements the typed calls of the transport document client and registers its types and
 * operations. A typed method names its arguments, runs invoke, and converts the result of the
 * response into a Retorno record. registerUnit enters the shared shapes, then the types of this
 * unit from the inside out, and last the interface that refers to them by name. Operation names
 * come from the list macro in the header, while full signatures are written by hand for the two
 * operations that have typed methods.
 */
#include "services/WSCTe.h"

namespace talus::services::WSCTe {

using namespace declare;
using soap::argument;
using soap::fromValue;

namespace {
// Passed to each registration below, so that the types and the interface are filed under the same
// unit name.
constexpr QLatin1String unit("WSCTe");
}

ICTe::ICTe(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"ICTe", client, endpoint)
{
}

RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
ICTe::BuscarCTesPorPeriodo(const QString& dataInicial, const QString& dataFinal,
                           TipoDocumentoRetorno tipoDocumentoRetorno, qint32 inicio, qint32 limite,
                           const QString& codigoTipoOperacao, const QString& situacao) const
{
    // The dates go out as the strings given, and inicio and limite as the numbers given: 0 and 50
    // are sent as 0 and 50, with no cap or order check here.
    const soap::Response r = invoke(
        u"BuscarCTesPorPeriodo",
        {argument(u"dataInicial", dataInicial), argument(u"dataFinal", dataFinal),
         argument(u"tipoDocumentoRetorno", tipoDocumentoRetorno), argument(u"inicio", inicio),
         argument(u"limite", limite), argument(u"codigoTipoOperacao", codigoTipoOperacao),
         argument(u"situacao", situacao)});
    return fromValue<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2>(r.result);
}

RetornoOfboolean2 ICTe::QuitarTituloCTe(qint32 codigoTitulo, const QString& dataPagamento,
                                        const QString& observacao,
                                        const soap::Decimal& valorAcrescimo,
                                        const soap::Decimal& valorDesconto) const
{
    // valorAcrescimo and valorDesconto have the same type, so the argument names are what keeps a
    // surcharge from being sent as a discount.
    const soap::Response r =
        invoke(u"QuitarTituloCTe",
               {argument(u"codigoTitulo", codigoTitulo), argument(u"dataPagamento", dataPagamento),
                argument(u"observacao", observacao), argument(u"valorAcrescimo", valorAcrescimo),
                argument(u"valorDesconto", valorDesconto)});
    return fromValue<RetornoOfboolean2>(r.result);
}

void registerUnit(soap::Registry& r, const ServiceHosts& hosts)
{
    // Worked out once from the hosts and used throughout, so that types, parameters and interface
    // agree on their namespaces.
    const auto ns = transport::Namespaces::of(hosts);
    transport::registerShapes<SharedShapes>(r, unit, ns);
    registerPair<CTe2>(r, unit, ns.documents);
    // The array has no struct of its own and is described by text alone: the element type is CTe2
    // and the item name is CTe.
    r.registerType(array(unit, QStringLiteral("ArrayOfCTe"), ns.documents, QStringLiteral("CTe2"),
                         QStringLiteral("CTe")));
    registerPair<PaginacaoOfCTepIzbOyUQ2>(r, unit, ns.paging);
    registerPair<RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2>(r, unit, ns.results);

    // Parameter names must match those passed to invoke above. The enumeration parameter also
    // needs its namespace, unlike the String, Int and Decimal ones.
    const QList<OperationInfo> signatures = {
        operation(QStringLiteral("BuscarCTesPorPeriodo"),
                  {in(QStringLiteral("dataInicial"), String),
                   in(QStringLiteral("dataFinal"), String),
                   in(QStringLiteral("tipoDocumentoRetorno"),
                      QStringLiteral("TipoDocumentoRetorno"), ns.enumerations),
                   in(QStringLiteral("inicio"), Int), in(QStringLiteral("limite"), Int),
                   in(QStringLiteral("codigoTipoOperacao"), String),
                   in(QStringLiteral("situacao"), String)},
                  {}, QStringLiteral("RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2")),
        operation(QStringLiteral("QuitarTituloCTe"),
                  {in(QStringLiteral("codigoTitulo"), Int),
                   in(QStringLiteral("dataPagamento"), String),
                   in(QStringLiteral("observacao"), String),
                   in(QStringLiteral("valorAcrescimo"), Decimal),
                   in(QStringLiteral("valorDesconto"), Decimal)},
                  {}, QStringLiteral("RetornoOfboolean2")),
    };
    // The list macro puts no commas between its entries, so TALUS_SOAP_OPERATION_NAME has to bring
    // them along.
    const QStringList operations = {TALUS_ICTE_OPERATIONS(TALUS_SOAP_OPERATION_NAME)};
    r.registerInterface(
        transport::transportInterface(QStringLiteral("ICTe"), unit, ns, operations, signatures));
}

} // namespace talus::services::WSCTe
