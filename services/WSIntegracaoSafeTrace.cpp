/*
 * Wraps a single SOAP operation, xml, which passes three strings and returns one; registerUnit
 * describes it to the registry with the same parameter names in the same order.
 */
#include "services/WSIntegracaoSafeTrace.h"

#include "services/Declarations.h"

namespace talus::services::WSIntegracaoSafeTrace {

using namespace declare;
using soap::argument;
using soap::fromValue;

LeitorCarnesWS::LeitorCarnesWS(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"LeitorCarnesWS", client, endpoint)
{
}

QString LeitorCarnesWS::xml(const QString& xml, const QString& codigoEmpresa,
                            const QString& senha) const
{
    return fromValue<QString>(
        invoke(u"xml", {argument(u"xml", xml), argument(u"codigoEmpresa", codigoEmpresa),
                        argument(u"senha", senha)})
            .result);
}

void registerUnit(soap::Registry& r, const ServiceHosts& hosts)
{
    // Taken as configured, with no path added, and no SOAP action pattern is derived from it.
    const QString ns = hosts.safeTraceNamespace;
    soap::InterfaceInfo info;
    info.name = QStringLiteral("LeitorCarnesWS");
    info.unit = QStringLiteral("WSIntegracaoSafeTrace");
    info.xmlNamespace = ns;
    info.style = soap::BindingStyle::Document;
    info.encoding = QStringLiteral("UTF-8");
    // The parameters and the result are all strings, so this unit registers no types of its own.
    // The result is named return, not after the operation.
    info.operations.append(
        operation(QStringLiteral("xml"),
                  {in(QStringLiteral("xml"), String), in(QStringLiteral("codigoEmpresa"), String),
                   in(QStringLiteral("senha"), String)},
                  QStringLiteral("return"), String, {}));
    r.registerInterface(info);
}

} // namespace talus::services::WSIntegracaoSafeTrace
