/*
 * Declares the invoice and receipt client together with the token types that one of its operations
 * takes. A single macro list names the operations; the class expands it into members and
 * registerUnit into a list of names, which keeps both in step. Three operations have typed methods
 * as well, and for those the parameters are repeated in the signatures that registerUnit builds.
 * The token list passes from the caller through IntegrarNotasFiscais under the item name
 * registered for ArrayOfTokenNF.
 */
#pragma once

// Transport management: invoices and delivery receipts.

#include "services/TransportShapes.h"

// Operations of INFe, in declaration order.
#define TALUS_INFE_OPERATIONS(X)                                                                   \
    X(BuscarNotasFiscaisVinculadas)                                                                \
    X(EnviarStreamImagemCanhoto)                                                                   \
    X(EnviarImagemCanhotoLeituraOCR)                                                               \
    X(EnviarImagemCanhoto)                                                                         \
    X(BuscarCargasAguardandoNotasFiscais)                                                          \
    X(ConfirmarRecebimentoCargaAguardandoNotasFiscais)                                             \
    X(EnviarArquivoXMLNFe)                                                                         \
    X(IntegrarNotasFiscais)                                                                        \
    X(IntegrarNotasFiscaisComAverbacaoeValePedagio)                                                \
    X(IntegrarNotaFiscal)                                                                          \
    X(InformarCancelamentoNotaFiscal)                                                              \
    X(IntegrarNotaFiscalPorPedido)                                                                 \
    X(SolicitarNotasFiscais)                                                                       \
    X(BuscarCanhotosAvulsos)                                                                       \
    X(BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario)                                    \
    X(ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario)                        \
    X(ExcluirNotaFiscalPorChave)                                                                   \
    X(ExcluirNotaFiscal)                                                                           \
    X(RemoverNotaFiscal)                                                                           \
    X(InformarNotasFiscaisPorNumeroControle)                                                       \
    X(InformarDadosContabeisNotaFiscal)                                                            \
    X(IntegrarDadosNotasFiscais)                                                                   \
    X(EnviarStreamImagemOcorrencia)                                                                \
    X(EnviarDigitalizacaoCanhoto)                                                                  \
    X(EnviarImagemOcorrencia)                                                                      \
    X(BuscarCanhotosNotasFiscaisDigitalizados)                                                     \
    X(ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais)                                         \
    X(BuscarCanhoto)                                                                               \
    X(BuscarCanhotoPorChaveNFe)                                                                    \
    X(SolicitarCancelamentoDoPedido)                                                               \
    X(EnvioNFeColeta)                                                                              \
    X(BuscarNotasPorNumeroCarga)                                                                   \
    X(EnviarXMLNotaFiscal)                                                                         \
    X(VincularNotaFiscal)

namespace talus::services::WSNFe {

// Stands inside the unit's own namespace and takes that namespace's name as its argument, so a
// copy of this header for another service must change both.
TALUS_TRANSPORT_SHAPES(WSNFe)

struct TokenNF2 : soap::OpenRecord
{
    // The struct is called TokenNF2 in C++ but is paired here with the name TokenNF. No soapFields
    // follows, since the struct lists no members of its own.
    TALUS_SOAP_CLASS(TokenNF2, TokenNF)
};
// Adds nothing to TokenNF2 yet is a distinct C++ type. A TokenNF can be passed where a TokenNF2 is
// expected, but a list of TokenNF2 is not an ArrayOfTokenNF.
struct TokenNF : TokenNF2
{
};
using ArrayOfTokenNF = QList<TokenNF>;

// The typed methods are const and hand back their results by value, so a caller owns what it
// receives.
class INFe : public soap::InvokableInterface
{
public:
    // Passes the client and endpoint to the base class along with the fixed service name INFe.
    INFe(soap::Client& client, const QUrl& endpoint);

    // Expanded from the macro list, so adding or removing an operation there changes this class
    // and the registered names at once.
    TALUS_INFE_OPERATIONS(TALUS_SOAP_OPERATION)

    RetornoOfboolean2 IntegrarNotasFiscais(const Protocolos4& protocolo,
                                           const ArrayOfTokenNF& TokensXMLNotasFiscais) const;
    // Takes the content itself as the argument; the token list of IntegrarNotasFiscais is a
    // separate type.
    RetornoOfstring2 EnviarArquivoXMLNFe(const StreamBody& arquivo) const;
    // The C++ parameter names are also the names sent with the call. Renaming one here alone
    // changes nothing on the wire, because the implementation and the registration spell them as
    // strings.
    RetornoOfboolean2 EnviarImagemCanhoto(const QString& latitude, const QString& longitude,
                                          qint32 usuario, qint32 canhoto,
                                          const QString& tokenImagem,
                                          const QDateTime& dataEntregaNotaCliente,
                                          const QString& chaveNFe, qint32 numeroNota,
                                          qint32 serieNota, const QString& cnpjCpfEmissor) const;
};

// Needs the configured hosts because the namespaces of the types and the interface are taken from
// them.
void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::WSNFe
