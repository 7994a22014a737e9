/*
 * Declares the transport document client together with the record types its typed calls return.
 * The operation list is a macro that takes another macro: the class expands it to declare the
 * operations, and registerUnit expands it again to collect their names, so one added line reaches
 * both places. The records build on each other, with a document inside a page and the page inside
 * a result. Only BuscarCTesPorPeriodo and QuitarTituloCTe have typed methods, and a further one
 * also needs a signature in registerUnit.
 */
#pragma once

// Transport management: transport documents (CT-e) and bills.

#include "services/TransportShapes.h"

// Operations of ICTe, in declaration order.
#define TALUS_ICTE_OPERATIONS(X)                                                                   \
    X(BuscarAverbacaoCTes)                                                                         \
    X(BuscarCTes)                                                                                  \
    X(BuscarCTesTk)                                                                                \
    X(BuscarCTesPorCarga)                                                                          \
    X(BuscarCTesPorOcorrencia)                                                                     \
    X(BuscarCTesPorBoleto)                                                                         \
    X(BuscarCTesPorPeriodo)                                                                        \
    X(BuscarCTesPorPeriodoTk)                                                                      \
    X(BuscarCTesComplementaresAguardandoIntegracao)                                                \
    X(ConfirmarIntegracaoCTeComplementar)                                                          \
    X(GerarCCe)                                                                                    \
    X(EnviarCCe)                                                                                   \
    X(ConfirmarRecebimentoCancelamentoCTeComplementar)                                             \
    X(BuscarCTePorProtocolo)                                                                       \
    X(InformarPrevisaoPagamentoCTe)                                                                \
    X(ConfirmarPagamentoCTe)                                                                       \
    X(BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta)                                  \
    X(BuscarTitulosPorPeriodo)                                                                     \
    X(BuscarCTeCanceladoPorProtocolo)                                                              \
    X(ConfirmarConsultaCTeCancelado)                                                               \
    X(BuscarOutrosDocsPorPeriodo)                                                                  \
    X(BuscarFaturaCTes)                                                                            \
    X(QuitarTituloCTe)                                                                             \
    X(BuscarFaturasCTePorProtocolo)                                                                \
    X(BuscarNotaFiscal)                                                                            \
    X(BuscarCTesFaturadosPendenteDeIntegracao)                                                     \
    X(ConfirmarIntegracaoCTeFaturado)                                                              \
    X(VerificarSituacaoCTe)                                                                        \
    X(EnviarArquivoXMLCTe)                                                                         \
    X(AnularCTe)                                                                                   \
    X(IntegrarDadosCTesAnteriores)                                                                 \
    X(IntegrarCTesAnteriores)                                                                      \
    X(ReemitirCTesRejeitados)                                                                      \
    X(RetornarIntegracaoPagamento)                                                                 \
    X(BuscarCTePorChave)                                                                           \
    X(EnviarCTeAnterior)                                                                           \
    X(EnviarDadosAverbacao)                                                                        \
    X(BuscarDadosAverbacao)                                                                        \
    X(SalvarDadosDoMercante)                                                                       \
    X(IntegrarDadosCTeAnteriores)                                                                  \
    X(RealizarAnulacaoGerencial)                                                                   \
    X(EnviarCTe)

namespace talus::services::WSCTe {

// Has to stay ahead of the types and the class. Names such as TipoDocumentoRetorno and
// RetornoOfboolean2 are used below without a declaration of their own in this header.
TALUS_TRANSPORT_SHAPES(WSCTe)

struct CTe2 : soap::OpenRecord
{
    // Ties the struct to its plain name, CTe. The struct has no fields of its own, so the content
    // of a document is reached through what OpenRecord offers, not through typed members.
    TALUS_SOAP_CLASS(CTe2, CTe)
};
// Adds nothing to CTe2 but is a separate C++ type: a CTe can be passed where a const CTe2& is
// wanted, while a CTe2 cannot stand in for a CTe. The other pairs in this header work the same
// way.
struct CTe : CTe2
{
};

// The page is built over the plain name CTe, not CTe2, so CTe has to be declared before this
// point.
struct PaginacaoOfCTepIzbOyUQ2 : transport::Paginacao<CTe>
{
    TALUS_SOAP_CLASS(PaginacaoOfCTepIzbOyUQ2, PaginacaoOfCTepIzbOyUQ)
};
struct PaginacaoOfCTepIzbOyUQ : PaginacaoOfCTepIzbOyUQ2
{
};

// The outermost layer of a period search: Retorno wraps the page, and the page wraps the
// documents. The name also appears as text in the signature in registerUnit, so renaming the
// struct alone would leave that text behind.
struct RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 : transport::Retorno<PaginacaoOfCTepIzbOyUQ>
{
    TALUS_SOAP_CLASS(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2,
                     RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU)
};
struct RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU : RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
{
};

class ICTe : public soap::InvokableInterface
{
public:
    ICTe(soap::Client& client, const QUrl& endpoint);

    // Expands to one TALUS_SOAP_OPERATION for each of the 42 names, including those without a
    // typed method. In the list each line but the last ends in a backslash, so a name added at the
    // end needs one put on the line before it. A // comment inside the list would swallow the
    // names after it, because lines are joined before comments are removed.
    TALUS_ICTE_OPERATIONS(TALUS_SOAP_OPERATION)

    RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
    BuscarCTesPorPeriodo(const QString& dataInicial, const QString& dataFinal,
                         TipoDocumentoRetorno tipoDocumentoRetorno, qint32 inicio, qint32 limite,
                         const QString& codigoTipoOperacao, const QString& situacao) const;
    // The title is picked by its number alone. Both amounts are required parameters, so a caller
    // with no surcharge or discount still has to pass a Decimal for each.
    RetornoOfboolean2 QuitarTituloCTe(qint32 codigoTitulo, const QString& dataPagamento,
                                      const QString& observacao,
                                      const soap::Decimal& valorAcrescimo,
                                      const soap::Decimal& valorDesconto) const;
};

void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::WSCTe
