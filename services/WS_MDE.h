/*
 * Declares the invoice record returned by the look-up and the client that fetches it. NFeStruct
 * carries its own mapping from element names to members, so a reply can be turned into a list of
 * records. The client adds two operations to those it shares with other application servers.
 */
#pragma once

// Look-up of the invoices addressed to a company, on an application server.

#include "services/AppServerProvider.h"
#include "services/ServiceConfiguration.h"

namespace talus::services::WS_MDE {

struct NFeStruct
{
    QString chave;
    QString situacao;
    QString serie;
    // The three dt members hold text, so a caller that compares or sorts them by date has to parse
    // them first.
    QString dtautorizacao;
    QString dtemissao;
    QString dtcancelamento;
    QString docdestinatario;
    QString nomedestinatario;
    QString cnpj;
    // The integer members start at zero, as a plain qint32 would otherwise be indeterminate in a
    // new record; zero may therefore also mean that no value was set.
    qint32 nnf = 0;
    qint32 codnf = 0;
    QString xmldestinatario;
    qint32 eventos = 0;
    QString email;

    TALUS_SOAP_CLASS(NFeStruct, NFeStruct)
    static auto soapFields()
    {
        using N = NFeStruct;
        // Each entry pairs an element name with the member of the same name. The alias N only
        // shortens the member pointers.
        return std::tuple{soap::field(u"chave", &N::chave),
                          soap::field(u"situacao", &N::situacao),
                          soap::field(u"serie", &N::serie),
                          soap::field(u"dtautorizacao", &N::dtautorizacao),
                          soap::field(u"dtemissao", &N::dtemissao),
                          soap::field(u"dtcancelamento", &N::dtcancelamento),
                          soap::field(u"docdestinatario", &N::docdestinatario),
                          soap::field(u"nomedestinatario", &N::nomedestinatario),
                          soap::field(u"cnpj", &N::cnpj),
                          soap::field(u"nnf", &N::nnf),
                          soap::field(u"codnf", &N::codnf),
                          soap::field(u"xmldestinatario", &N::xmldestinatario),
                          soap::field(u"eventos", &N::eventos),
                          soap::field(u"email", &N::email)};
    }
};
using NFeStructArray = QList<NFeStruct>;

class ISDM : public AppServerProvider
{
public:
    ISDM(soap::Client& client, const QUrl& endpoint);

    // The operations are named one by one, and registerUnit has to list the same names.
    TALUS_SOAP_OPERATION(XmlArmazenado)
    TALUS_SOAP_OPERATION(ConsultaNotasDestinadas)

    quint8 XmlArmazenado(const QString& grupo, const QString& chave) const;
    NFeStructArray ConsultaNotasDestinadas(const QString& grupo, const QString& cnpj,
                                           const QString& datainicial, const QString& datafinal,
                                           qint32 limit, const QString& customwhere) const;
};

void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::WS_MDE
