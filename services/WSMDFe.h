/*
 * Declares the client of the manifest service around one macro list of operation names. The list
 * is expanded twice, with TALUS_SOAP_OPERATION inside the class and with TALUS_SOAP_OPERATION_NAME
 * in registerUnit, so the class and the registered interface follow the same list. An operation
 * with typed arguments also needs its own method and signature, written by hand.
 */
#pragma once

// Transport management: cargo manifests (MDF-e).

#include "services/TransportShapes.h"

// Operations of IMDFe, in declaration order.
#define TALUS_IMDFE_OPERATIONS(X)                                                                  \
    X(BuscarMDFes)                                                                                 \
    X(BuscarMDFesPorCarga)                                                                         \
    X(BuscarMDFesPorPeriodo)                                                                       \
    X(BuscarMDFePorProtocolo)                                                                      \
    X(SolicitarEncerramentoMDFePorChaveCTe)                                                        \
    X(EnviarArquivoXMLMDFe)                                                                        \
    X(ConsultaStatusMDFePorChaveCTe)                                                               \
    X(SolicitarEmissaoMDFe)                                                                        \
    X(BuscarMDFesPorMDFeManual)                                                                    \
    X(EnviarMDFeAquaviario)                                                                        \
    X(AtualizarSituacaoMDFeAquaviario)

namespace talus::services::WSMDFe {

TALUS_TRANSPORT_SHAPES(WSMDFe)

class IMDFe : public soap::InvokableInterface
{
public:
    // The service name is fixed by the constructor; a caller chooses just the client and the
    // endpoint.
    IMDFe(soap::Client& client, const QUrl& endpoint);

    // A new line in the macro list reaches this class without an edit here.
    TALUS_IMDFE_OPERATIONS(TALUS_SOAP_OPERATION)

    RetornoOfboolean2 AtualizarSituacaoMDFeAquaviario(const QString& chaveMDFe,
                                                      StatusMDFe statusMDFe,
                                                      const QString& protocolo,
                                                      const QDateTime& dataEvento,
                                                      const QString& mensagemRetornoSefaz,
                                                      const QString& motivo) const;
};

// The hosts decide the XML namespaces under which the shapes and the interface are registered.
void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::WSMDFe
