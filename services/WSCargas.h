/*
 * Declares the load client, the list of its operations and the records that its typed calls send
 * and receive. The list macro is expanded twice, in the class to declare the operations and in
 * registerUnit to collect their names, which keeps the two in step. Four operations also have
 * typed methods: one sends a CargaIntegracao2 record, the others send simple values, and each
 * returns a Retorno record around its own content. To give another operation a typed method,
 * declare it here, define it with its invoke call, and add its signature and any new types in
 * registerUnit.
 */
#pragma once

// Transport management: loads, orders, bookings, freight.

#include "services/TransportShapes.h"

// Operations of ICargas, in declaration order.
#define TALUS_ICARGAS_OPERATIONS(X)                                                                \
    X(GerarEncaixeRetira)                                                                          \
    X(AtualizarPLPeObejtoPostalCorreios)                                                           \
    X(RecebimentoBooking)                                                                          \
    X(SolicitarPreCalculoCarga)                                                                    \
    X(InformarRotaCarga)                                                                           \
    X(IntegrarValePedagioCarga)                                                                    \
    X(InformarDadosTransporteCarga)                                                                \
    X(InformarEmbarqueContainer)                                                                   \
    X(GerarCarregamento)                                                                           \
    X(AjustarDatasPedido)                                                                          \
    X(CallbackIntegracaoBooking)                                                                   \
    X(SalvarDocumentoTransporte)                                                                   \
    X(AdicionarCargaCompleta)                                                                      \
    X(EnviarCancelamentoCarga)                                                                     \
    X(EnviarCargaDocumentos)                                                                       \
    X(ConfirmarFrete)                                                                              \
    X(InformarSeparacaoMercadoria)                                                                 \
    X(SalvarNavioViagemDirecao)                                                                    \
    X(AlterarQuantidadeContainerBooking)                                                           \
    X(BuscarCargasPorTransportador)                                                                \
    X(BuscarCargasPorTransportadorV2)                                                              \
    X(ConfirmarIntegracaoCargaTransportador)                                                       \
    X(EncerrarCarga)                                                                               \
    X(BuscaTiposDeOperacao)                                                                        \
    X(BuscarModelosVeiculares)                                                                     \
    X(BuscarTiposDeCargaEmbarcador)                                                                \
    X(ConsultarCargaAtivaPorNumero)                                                                \
    X(AtualizarPedido)                                                                             \
    X(AdicionarCarga)                                                                              \
    X(AdicionarAgrupamentoDeCargas)                                                                \
    X(AgruparCargas)                                                                               \
    X(AtualizarCarga)                                                                              \
    X(AtualizarValorFrete)                                                                         \
    X(AtualizarStatusPreCarga)                                                                     \
    X(AtualizarRolagemCarga)                                                                       \
    X(BuscarCarga)                                                                                 \
    X(BuscarCargasAgrupadasAguardandoIntegracao)                                                   \
    X(ConfirmarIntegracaoCargasAgrupadas)                                                          \
    X(BuscarSituacaoCarga)                                                                         \
    X(BuscarDocumentacao)                                                                          \
    X(BuscarDocumentacoesPendentesIntegracao)                                                      \
    X(BuscarCargasPendentesIntegracao)                                                             \
    X(BuscarCargasRedespachoPendenteIntegracao)                                                    \
    X(AdicionarPedido)                                                                             \
    X(TransferirPedidoEntreCargas)                                                                 \
    X(RemoverPedido)                                                                               \
    X(ConfirmarIntegracaoCarga)                                                                    \
    X(FecharCarga)                                                                                 \
    X(AverbarCarga)                                                                                \
    X(BloquearCancelamentoCarga)                                                                   \
    X(InformarSinitroAvariaCarga)                                                                  \
    X(BuscarCargasAguardandoConfirmacaoCancelamento)                                               \
    X(ConfirmarRecebimentoCancelamentoCarga)                                                       \
    X(SolicitarCancelamentoDaCarga)                                                                \
    X(SolicitarCancelamentoDosDocumentosDaCarga)                                                   \
    X(SolicitarCancelamentoDoPedido)                                                               \
    X(ConsultarDetalhesCancelamentoDaCarga)                                                        \
    X(ConsultarDetalhesCancelamentoDocumentosDaCarga)                                              \
    X(ConsultarRateioFreteProdutos)                                                                \
    X(BuscarCargaPorCodigosIntegracao)                                                             \
    X(BuscarResumoCargaPorCodigosIntegracao)                                                       \
    X(BuscarCarregamentoEmMontagemPendenteIntegracao)                                              \
    X(BuscarCarregamentosPendentesIntegracao)                                                      \
    X(BuscarPreCarga)                                                                              \
    X(ConfirmarIntegracaoCarregamento)                                                             \
    X(ConfirmarIntegracaoCarregamentoEmMontagem)                                                   \
    X(VincularCargas)                                                                              \
    X(BloquearCargaFilaCarregamento)                                                               \
    X(LiberarCargaFilaCarregamento)                                                                \
    X(LiberarEmissaoSemNFe)                                                                        \
    X(SolicitarEnvioEmailDocumentosDaCarga)                                                        \
    X(ConfirmarImpressaoCarga)                                                                     \
    X(ConfirmarIntegracaoCargaComCanhotosDigitalizados)                                            \
    X(AlterarNumeroCarga)                                                                          \
    X(RemoverOutrosNumerosCarga)                                                                   \
    X(ConsultarCargaPedido)                                                                        \
    X(InformarInicioViagemCarga)                                                                   \
    X(BuscarCargasCanceladasPorTransportador)                                                      \
    X(ConfirmarIntegracaoCancelamentoTransportador)                                                \
    X(BuscarDiarioBordo)                                                                           \
    X(AlterarPedido)                                                                               \
    X(AtualizarModeloVeicularCarga)                                                                \
    X(BuscarReciboValePedagio)                                                                     \
    X(BuscarListaReciboValePedagio)                                                                \
    X(BuscarDocumentoCIOT)                                                                         \
    X(ConsultarAlteracoesPedidosFinalizadas)                                                       \
    X(BuscarCargasComCanhotosDigitalizados)                                                        \
    X(CriarFaixaTemperatura)                                                                       \
    X(AtualizarFaixaTemperatura)                                                                   \
    X(BuscarEDINotfisCargas)                                                                       \
    X(BuscarAgrupamentoCarga)                                                                      \
    X(ConfirmarConsultaAlteracoesPedidosFinalizadas)                                               \
    X(BuscarCargaPedidoDestinado)                                                                  \
    X(BuscarDetalhesValePedagio)                                                                   \
    X(ConfirmarIntegracaoCargaPedidoDestinado)                                                     \
    X(DisponibilizarCargaPedidosDestinadoParaSeparacao)                                            \
    X(BuscarCargaPorTransportador)                                                                 \
    X(SalvarProduto)                                                                               \
    X(IniciarViagem)                                                                               \
    X(FinalizarViagem)                                                                             \
    X(AtualizarPrevisaoEntrega)

namespace talus::services::WSCargas {

// Must come before the records and the class, which use Protocolos, FormaAverbacaoCTE and
// RetornoOfboolean2 although this header has no declaration of its own for them. The argument is
// the name of the enclosing namespace, so a copy of this line in another unit needs its own name
// there.
TALUS_TRANSPORT_SHAPES(WSCargas)

struct CargaIntegracao2 : soap::OpenRecord
{
    // Gives the macro both names of the pair. registerPair in registerUnit is called with
    // CargaIntegracao2 only, so the plain name is not repeated there. No fields are declared, so a
    // misspelled field of a load is not something this struct lets the compiler catch.
    TALUS_SOAP_CLASS(CargaIntegracao2, CargaIntegracao)
};
// An empty subclass, so it can be given to AdicionarCarga, which takes a const CargaIntegracao2&.
// Keep it empty: a field added here would not be part of the type that the method and the
// signature name.
struct CargaIntegracao : CargaIntegracao2
{
};

// The content of a cancellation answer. Like the load record it declares no fields and leaves
// access to OpenRecord.
struct RetornoSolicitacaoCancelamento2 : soap::OpenRecord
{
    TALUS_SOAP_CLASS(RetornoSolicitacaoCancelamento2, RetornoSolicitacaoCancelamento)
};
// The plain name is the one used as the template argument of the cancellation result further down,
// so it has to be declared before that result.
struct RetornoSolicitacaoCancelamento : RetornoSolicitacaoCancelamento2
{
};

// What AdicionarCarga returns: one Protocolos record inside the Retorno wrapper, with no page in
// between.
struct RetornoOfProtocolosVQbIXuKl2 : transport::Retorno<Protocolos>
{
    // The ending of these names carries no meaning for the code but is part of the identity of the
    // type. The same spelling is used as text in the signature of AdicionarCarga, so copy it
    // letter for letter.
    TALUS_SOAP_CLASS(RetornoOfProtocolosVQbIXuKl2, RetornoOfProtocolosVQbIXuKl)
};
struct RetornoOfProtocolosVQbIXuKl : RetornoOfProtocolosVQbIXuKl2
{
};

// A page of Protocolos records. It is not returned by itself; the next result type wraps it, and
// this is why the page is declared first.
struct PaginacaoOfProtocolosVQbIXuKl2 : transport::Paginacao<Protocolos>
{
    TALUS_SOAP_CLASS(PaginacaoOfProtocolosVQbIXuKl2, PaginacaoOfProtocolosVQbIXuKl)
};
// The result below is built over this plain name, while registerUnit registers the page through
// the name ending in 2.
struct PaginacaoOfProtocolosVQbIXuKl : PaginacaoOfProtocolosVQbIXuKl2
{
};

// Two layers deep: Retorno holds a page, and the page holds Protocolos records. A caller of
// BuscarCargasPendentesIntegracao therefore goes through the result and then the page to reach a
// record, while a caller of AdicionarCarga has only the result to go through.
struct RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2
    : transport::Retorno<PaginacaoOfProtocolosVQbIXuKl>
{
    // The name is the page's name with RetornoOf in front and a further ending behind, so it is
    // easily taken for the page itself. The macro needs the version with the 2 first and the one
    // without it second, as in the other pairs.
    TALUS_SOAP_CLASS(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2,
                     RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU)
};
struct RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
    : RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2
{
};

// Wraps the cancellation answer. The wrapper is registered in the results namespace and the answer
// inside it in the loads namespace, so moving one does not move the other.
struct RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2
    : transport::Retorno<RetornoSolicitacaoCancelamento>
{
    TALUS_SOAP_CLASS(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2,
                     RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX)
};
struct RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
    : RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2
{
};

// Client for the load operations. The typed methods are const and the class declares no data
// members, so what a call needs comes from its parameters and from the base class set up in the
// constructor.
class ICargas : public soap::InvokableInterface
{
public:
    // Hands the client and the endpoint to the base together with the name "ICargas", which
    // registerUnit repeats when it registers the interface.
    ICargas(soap::Client& client, const QUrl& endpoint);

    // Declares an operation for each name in the list, also for the many that have no typed method
    // below. Removing a name from the list takes it out of the class and out of the names given to
    // the registry at once, but a typed method and its signature would stay and have to be removed
    // by hand.
    TALUS_ICARGAS_OPERATIONS(TALUS_SOAP_OPERATION)

    RetornoOfProtocolosVQbIXuKl2 AdicionarCarga(const CargaIntegracao2& cargaIntegracao) const;
    // inicio and limite are both qint32 and stand side by side, so a swapped call compiles: (0,
    // 100) and (100, 0) look alike to the compiler. The two integration codes after them are both
    // strings and carry the same risk. The method does not check either pair.
    RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2
    BuscarCargasPendentesIntegracao(qint32 inicio, qint32 limite,
                                    const QString& codigoIntegracaoTipoOperacao,
                                    const QString& codigoIntegracaoFilial) const;
    // Three integers and two strings identify the load, the booking and the service order, so
    // follow the parameter order closely. novoValorMercadoria is a soap::Decimal and not a double,
    // so the amount does not pass through a binary floating point parameter on its way in.
    RetornoOfboolean2 AverbarCarga(qint32 protocoloIntegracaoCarga, qint32 codigoBooking,
                                   const QString& numeroBooking, qint32 codigoOrdemServico,
                                   const QString& numeroOrgemServico, FormaAverbacaoCTE forma,
                                   const soap::Decimal& novoValorMercadoria) const;
    // The load is identified by its integration protocol number, not by a load number in text. The
    // reason and the name of the requesting user are both strings, reason first, and neither is
    // checked for being empty before the call.
    RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2
    SolicitarCancelamentoDaCarga(qint32 protocoloIntegracaoCarga,
                                 const QString& motivoDoCancelamento,
                                 const QString& usuarioERPSolicitouCancelamento) const;
};

// Has the same signature as the function of that name in the other service units, and only the
// namespace keeps them apart. A caller that registers several units has to qualify the name, as in
// WSCargas::registerUnit.
void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::WSCargas
