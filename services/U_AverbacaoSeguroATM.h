/*
 * Declares a client class for an insurance registration service in which each remote operation is
 * a const method that takes strings and returns the reply as one string. The account strings come
 * in again with each call instead of being set on the object, so the class asks for no login step
 * and one object can serve several accounts. registerUnit stands apart from the class and needs
 * only a registry and the configured hosts, so the service can be described without a client or an
 * endpoint.
 */
#pragma once

// Cargo insurance registration (ATM). usuario, senha and codatm are the caller's and go
// no further than the call.

#include "services/ServiceConfiguration.h"

#include "soap/InvokableInterface.h"

namespace talus::services::U_AverbacaoSeguroATM {

class ATMWebSvrPortType : public soap::InvokableInterface
{
public:
    ATMWebSvrPortType(soap::Client& client, const QUrl& endpoint);

    TALUS_SOAP_OPERATION(averbaCTe)
    QString averbaCTe(const QString& usuario, const QString& senha, const QString& codatm,
                      const QString& xmlCTe) const;
    // Takes the same four strings as averbaCTe, so the compiler cannot tell a caller that the
    // wrong one of the two was picked.
    TALUS_SOAP_OPERATION(averbaCTe20)
    QString averbaCTe20(const QString& usuario, const QString& senha, const QString& codatm,
                        const QString& xmlCTe) const;
    TALUS_SOAP_OPERATION(averbaNFe)
    QString averbaNFe(const QString& usuario, const QString& senha, const QString& codatm,
                      const QString& xmlNFe) const;
    TALUS_SOAP_OPERATION(averbaNFe20)
    QString averbaNFe20(const QString& usuario, const QString& senha, const QString& codatm,
                        const QString& xmlNFe) const;
    // All 49 parameters are strings, so only their position tells them apart. UFOrigem is the
    // sixth and UFDestino the seventh: swapping "SP" and "RJ" still compiles and reverses the
    // route. Amounts, dates and times are text too, so the caller does the formatting.
    TALUS_SOAP_OPERATION(averbaATM)
    QString averbaATM(
        const QString& usuario, const QString& senha, const QString& codatm, const QString& Serie,
        const QString& Numero, const QString& UFOrigem, const QString& UFDestino,
        const QString& Urbano, const QString& TipoMercadoria, const QString& ValorMercadoria,
        const QString& Placa, const QString& CodigoLiberacao, const QString& CPFMotorista,
        const QString& CNPJEmissor, const QString& OCD, const QString& IC, const QString& RI,
        const QString& TranspProprio, const QString& DataEmissao, const QString& TipoDocto,
        const QString& TipoTransporte, const QString& TipoMovimento, const QString& TaxaRCFDC,
        const QString& PercursoComplementar, const QString& PercursoComplementarTransporte,
        const QString& PercursoComplementarUFOrigem, const QString& PercursoComplementarUFDestino,
        const QString& RGMotorista, const QString& Ramo, const QString& Filial,
        const QString& Rastreado, const QString& Escolta, const QString& Observacoes,
        const QString& ValorContainner, const QString& ValorAcessorios,
        const QString& MeiosProprios, const QString& DataEmbarque, const QString& ValorFrete,
        const QString& ValorDespesas, const QString& ValorImpostos,
        const QString& ValorLucrosEsperados, const QString& ValorAvarias,
        const QString& CodigoDaMercadoria, const QString& HoraEmbarque, const QString& CEPOrigem,
        const QString& CEPDestino, const QString& CNPJDDR, const QString& MercadoriaNova,
        const QString& TipoDeViagem) const;
    TALUS_SOAP_OPERATION(listaErros)
    QString listaErros(const QString& usuario, const QString& senha, const QString& codatm) const;
    // remetentes and destinatarios are one string each, so a caller with several addresses has to
    // join them first.
    TALUS_SOAP_OPERATION(AddBackMail)
    QString AddBackMail(const QString& usuario, const QString& senha, const QString& codatm,
                        const QString& aplicacao, const QString& assunto, const QString& remetentes,
                        const QString& destinatarios, const QString& corpo, const QString& chave,
                        const QString& chaveresp) const;
};

void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::U_AverbacaoSeguroATM
