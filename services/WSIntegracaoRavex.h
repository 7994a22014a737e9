/*
 * Declares the record types and the three client classes for one web service, one class per
 * binding. The two operation lists are macros taking X, so the same list can declare members
 * inside a class and, in registerUnit, produce the operation names to register. Records come in
 * pairs: the class with the suffix 2 is the base, and the class without it derives from it and
 * adds nothing. Retorno2 and StatusVeiculo2 spell out their fields, while the other pairs rest on
 * soap::OpenRecord.
 */
#pragma once

// Trip, vehicle and delivery monitoring (Ravex): the SOAP binding and the HTTP GET and
// POST bindings of the same service. Every operation takes Login and Senha first; they
// are the caller's and go no further than the call.

#include "services/ServiceConfiguration.h"

#include "soap/InvokableInterface.h"
#include "soap/Marshal.h"

// Operations of SiviraFullWebServiceSoap, in declaration order.
#define TALUS_SIVIRA_SOAP_OPERATIONS(X)                                                            \
    X(sgrImportarProgramacao)                                                                      \
    X(sgrAdicionarProgramacao)                                                                     \
    X(sgrCancelaProgramacao)                                                                       \
    X(sgrEditarProgramacao)                                                                        \
    X(sgrRetornaReservasCliente)                                                                   \
    X(Autenticar)                                                                                  \
    X(ImportarViagem)                                                                              \
    X(ImportarVendedor)                                                                            \
    X(ImportarGerente)                                                                             \
    X(ImportarSupervisor)                                                                          \
    X(ImportarPromotor)                                                                            \
    X(ImportarMotorista)                                                                           \
    X(GravarLog)                                                                                   \
    X(ImportarCliente)                                                                             \
    X(ImportarTransportadora)                                                                      \
    X(ImportarProduto)                                                                             \
    X(RetornarViagemDevolucao)                                                                     \
    X(CancelarViagem)                                                                              \
    X(ConsultaIndicadores)                                                                         \
    X(ImportarRoteiroViagem)                                                                       \
    X(RetornarAnomalias)                                                                           \
    X(RetornarNFsEntregues)                                                                        \
    X(RetornarStatusVeiculo)                                                                       \
    X(ConsultarPlacaDisponivel)                                                                    \
    X(ImportarViagemFaturada)                                                                      \
    X(ImportarViagemPlanejada)                                                                     \
    X(CancelarViagemPlanejada)

// Operations of SiviraFullWebServiceHttpGet and SiviraFullWebServiceHttpPost, in order.
#define TALUS_SIVIRA_HTTP_OPERATIONS(X)                                                            \
    X(sgrCancelaProgramacao)                                                                       \
    X(sgrRetornaReservasCliente)                                                                   \
    X(Autenticar)                                                                                  \
    X(GravarLog)                                                                                   \
    X(RetornarViagemDevolucao)                                                                     \
    X(CancelarViagem)                                                                              \
    X(RetornarAnomalias)                                                                           \
    X(RetornarNFsEntregues)                                                                        \
    X(RetornarStatusVeiculo)                                                                       \
    X(ConsultarPlacaDisponivel)                                                                    \
    X(CancelarViagemPlanejada)

namespace talus::services::WSIntegracaoRavex {

// Result of Autenticar and ImportarViagem in the SOAP binding. Its members are tied to their
// external names in soapFields, so a new member needs an entry there as well.
struct Retorno2
{
    // Starts at 0 so that a default-constructed record holds a defined value; a 0 read here may
    // therefore be the default as well as a received number.
    qint32 Id = 0;
    QString Mensagem;
    QString Identificador;

    TALUS_SOAP_CLASS(Retorno2, Retorno)
    static auto soapFields()
    {
        // Each entry pairs a name with a pointer to member. The names are separate literals, so
        // renaming a member does not change the external name. The return type is deduced, so the
        // body has to stay visible to the code that calls it.
        return std::tuple{soap::field(u"Id", &Retorno2::Id),
                          soap::field(u"Mensagem", &Retorno2::Mensagem),
                          soap::field(u"Identificador", &Retorno2::Identificador)};
    }
};
// Adds no members but is a type of its own: a Retorno can be used where a Retorno2 is expected,
// not the other way round. asHttpOperation switches the HTTP bindings' result from Retorno2 to
// this class.
struct Retorno : Retorno2
{
};

// Result of RetornarStatusVeiculo, built like Retorno2 with every member listed in soapFields.
struct StatusVeiculo2
{
    QString Placa;
    QString Status;
    qint32 CodigoStatus = 0;

    TALUS_SOAP_CLASS(StatusVeiculo2, StatusVeiculo)
    static auto soapFields()
    {
        return std::tuple{soap::field(u"Placa", &StatusVeiculo2::Placa),
                          soap::field(u"Status", &StatusVeiculo2::Status),
                          soap::field(u"CodigoStatus", &StatusVeiculo2::CodigoStatus)};
    }
};
struct StatusVeiculo : StatusVeiculo2
{
};

// Has no soapFields and declares no data members of its own; what it carries is left to the
// soap::OpenRecord base.
struct programacao2 : soap::OpenRecord
{
    TALUS_SOAP_CLASS(programacao2, programacao)
};
// The typed sgrAdicionarProgramacao takes this derived class, and a plain programacao2 does not
// convert to it implicitly.
struct programacao : programacao2
{
};

struct sgrAdicionarProgramacaoResult2 : soap::OpenRecord
{
    TALUS_SOAP_CLASS(sgrAdicionarProgramacaoResult2, sgrAdicionarProgramacaoResult)
};
// sgrAdicionarProgramacao is the only typed method that returns the derived class of a pair
// directly; sgrCancelaProgramacao, for example, returns the base with the suffix 2.
struct sgrAdicionarProgramacaoResult : sgrAdicionarProgramacaoResult2
{
};

struct sgrCancelaProgramacaoResult2 : soap::OpenRecord
{
    TALUS_SOAP_CLASS(sgrCancelaProgramacaoResult2, sgrCancelaProgramacaoResult)
};
struct sgrCancelaProgramacaoResult : sgrCancelaProgramacaoResult2
{
};

struct Viagem2 : soap::OpenRecord
{
    TALUS_SOAP_CLASS(Viagem2, Viagem)
};
struct Viagem : Viagem2
{
};

struct Indicadores2 : soap::OpenRecord
{
    TALUS_SOAP_CLASS(Indicadores2, Indicadores)
};
struct Indicadores : Indicadores2
{
};

struct Anomalia2 : soap::OpenRecord
{
    TALUS_SOAP_CLASS(Anomalia2, Anomalia)
};
// Item type of the list RetornarAnomalias returns. ArrayOfAnomalia and ArrayOfAnomalia2 are one
// and the same C++ type; only the registry keeps them as separate entries.
struct Anomalia : Anomalia2
{
};

using ArrayOfIndicadores = QList<Indicadores>;
using ArrayOfAnomalia2 = QList<Anomalia>;
using ArrayOfAnomalia = ArrayOfAnomalia2;

// Declares no data members of its own, and its typed methods are const: each builds its arguments
// and invokes within the one call.
class SiviraFullWebServiceSoap : public soap::InvokableInterface
{
public:
    SiviraFullWebServiceSoap(soap::Client& client, const QUrl& endpoint);

    // Applies TALUS_SOAP_OPERATION to each of the 27 names in the list. Eight of them also have
    // typed methods below; another typed method calls for an entry in soapSignatures too, or its
    // operation stays registered in the open form.
    TALUS_SIVIRA_SOAP_OPERATIONS(TALUS_SOAP_OPERATION)

    sgrAdicionarProgramacaoResult
    sgrAdicionarProgramacao(const QString& Login, const QString& Senha, const QString& CNPJUnidade,
                            qint32 IdUnidade, const programacao& programacao) const;
    sgrCancelaProgramacaoResult2 sgrCancelaProgramacao(const QString& Login, const QString& Senha,
                                                       const QString& CNPJUnidade, qint32 IdUnidade,
                                                       const QString& cdProgramacao,
                                                       const QString& cdMotivoCancelaProg,
                                                       const QString& dsDetalhamentoCancela,
                                                       const QString& dsEmail) const;
    Retorno2 Autenticar(const QString& Login, const QString& Senha) const;
    Retorno2 ImportarViagem(const QString& Login, const QString& Senha, const Viagem& Viagem) const;
    void GravarLog(const QString& Login, const QString& Senha, const QString& Texto,
                   const QString& Arquivo) const;
    ArrayOfIndicadores ConsultaIndicadores(const QString& Login, const QString& Senha,
                                           qint32 IdUnidade, const QString& TipoRetorno,
                                           const QString& CNPJTransportadora,
                                           const QDateTime& InicioPeriodo,
                                           const QDateTime& FimPeriodo) const;
    // The two flags are adjacent bools, so swapping them compiles without complaint;
    // viagemFechadas comes first, then viagensCanceladas.
    ArrayOfAnomalia2 RetornarAnomalias(const QString& Login, const QString& Senha,
                                       const QString& CNPJEmissor, bool viagemFechadas,
                                       bool viagensCanceladas, qint32 periodoHoras) const;
    StatusVeiculo2 RetornarStatusVeiculo(const QString& Login, const QString& Senha,
                                         const QString& Placa) const;
};

// The HTTP bindings pass every parameter as a string.
class SiviraFullWebServiceHttpGet : public soap::InvokableInterface
{
public:
    SiviraFullWebServiceHttpGet(soap::Client& client, const QUrl& endpoint);

    TALUS_SIVIRA_HTTP_OPERATIONS(TALUS_SOAP_OPERATION)
};

// Uses the same operation list as the GET class; the difference lies in the interface name its
// constructor gives the base.
class SiviraFullWebServiceHttpPost : public soap::InvokableInterface
{
public:
    SiviraFullWebServiceHttpPost(soap::Client& client, const QUrl& endpoint);

    TALUS_SIVIRA_HTTP_OPERATIONS(TALUS_SOAP_OPERATION)
};

void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::WSIntegracaoRavex
