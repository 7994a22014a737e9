/*
 * Client side of an invoice service with two operations, together with its registration. Each
 * method packs its parameters into named SOAP arguments, calls invoke() and returns the reply's
 * result converted to QString. registerUnit() describes the same operations for the registry, so a
 * name changed in a method has to change there as well.
 */
#include "services/InvoiceCareServices1.h"

#include "services/Declarations.h"

namespace talus::services::InvoiceCareServices1 {

using namespace declare;
using soap::argument;
using soap::fromValue;

// The interface name passed here is the one registerUnit() registers, so the two strings have to
// stay the same.
InvoiceCareServicesSoap::InvoiceCareServicesSoap(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"InvoiceCareServicesSoap", client, endpoint)
{
}

QString InvoiceCareServicesSoap::ObterDadosNFe(const QString& userName, const QString& Password,
                                               const QString& chaveNFe) const
{
    return fromValue<QString>(
        invoke(u"ObterDadosNFe", {argument(u"userName", userName), argument(u"Password", Password),
                                  argument(u"chaveNFe", chaveNFe)})
            .result);
}

QString InvoiceCareServicesSoap::ObterListagemNFe(const QString& userName, const QString& Password,
                                                  qint32 tipoNfe,
                                                  const QString& PeriodoMesAno) const
{
    return fromValue<QString>(
        invoke(u"ObterListagemNFe",
               {argument(u"userName", userName), argument(u"Password", Password),
                argument(u"tipoNfe", tipoNfe), argument(u"PeriodoMesAno", PeriodoMesAno)})
            .result);
}

void registerUnit(soap::Registry& r, const ServiceHosts& hosts)
{
    const QString ns = hosts.defaultNamespace;
    soap::InterfaceInfo info;
    info.name = QStringLiteral("InvoiceCareServicesSoap");
    info.unit = QStringLiteral("InvoiceCareServices1");
    info.xmlNamespace = ns;
    // The pattern is the namespace directly followed by the operation placeholder, which relies on
    // the namespace ending in a slash. Without a namespace it is left unset rather than holding a
    // bare placeholder.
    if (!ns.isEmpty())
        info.soapActionPattern = ns + QStringLiteral("%operationName%");
    info.style = soap::BindingStyle::Document;
    info.encoding = QStringLiteral("utf-8");
    info.operations.append(
        operation(QStringLiteral("ObterDadosNFe"),
                  {in(QStringLiteral("userName"), String), in(QStringLiteral("Password"), String),
                   in(QStringLiteral("chaveNFe"), String)},
                  QStringLiteral("ObterDadosNFeResult"), String, ns));
    info.operations.append(
        operation(QStringLiteral("ObterListagemNFe"),
                  {in(QStringLiteral("userName"), String), in(QStringLiteral("Password"), String),
                   in(QStringLiteral("tipoNfe"), Int), in(QStringLiteral("PeriodoMesAno"), String)},
                  QStringLiteral("ObterListagemNFeResult"), String, ns));
    // Registration comes last, when info holds both operations.
    r.registerInterface(info);
}

} // namespace talus::services::InvoiceCareServices1
