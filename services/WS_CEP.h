/*
 * Declares the address record and the client whose two look-ups return lists of it. The record
 * maps each member to its element name through soapFields, and the client inherits from
 * AppServerProvider, whose operations are registered beside its own.
 */
#pragma once

// Postal-code and address look-up on an application server.

#include "services/AppServerProvider.h"
#include "services/ServiceConfiguration.h"

namespace talus::services::WS_CEP {

struct CepStruct
{
    QString cod_munic;
    QString cep;
    QString endereco;
    QString uf;
    QString nome_munic;
    QString bairro;

    // The name of the C++ type and the paired name are the same here.
    TALUS_SOAP_CLASS(CepStruct, CepStruct)
    static auto soapFields()
    {
        // A new member needs its own entry in this tuple, since the mapping is written out by
        // hand.
        return std::tuple{soap::field(u"cod_munic", &CepStruct::cod_munic),
                          soap::field(u"cep", &CepStruct::cep),
                          soap::field(u"endereco", &CepStruct::endereco),
                          soap::field(u"uf", &CepStruct::uf),
                          soap::field(u"nome_munic", &CepStruct::nome_munic),
                          soap::field(u"bairro", &CepStruct::bairro)};
    }
};
using CepStructArray = QList<CepStruct>;

class ISDMCep : public AppServerProvider
{
public:
    ISDMCep(soap::Client& client, const QUrl& endpoint);

    // There is no macro list in this unit: a new operation is added here and again in
    // registerUnit.
    TALUS_SOAP_OPERATION(ConsultaCep)
    TALUS_SOAP_OPERATION(ConsultaEndereco)

    // pHashAut is the caller's authorization; it goes no further than the call.
    CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep,
                               const QString& pInfo) const;
    CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco,
                                    const QString& bairro, const QString& nome_munic,
                                    const QString& uf, qint32 limit, const QString& pInfo) const;
};

void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::WS_CEP
