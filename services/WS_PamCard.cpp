/*
 * Wraps the single execute operation, which takes a request record and returns a list of key/value
 * fields, and registers its types and interface.
 */
#include "services/WS_PamCard.h"

#include "services/Declarations.h"

namespace talus::services::WS_PamCard {

using namespace declare;
using soap::argument;
using soap::fromValue;

namespace {
constexpr QLatin1String unit("WS_PamCard");
}

WSTransacional::WSTransacional(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"WSTransacional", client, endpoint)
{
}

responseTO WSTransacional::execute(const requestTO& arg0) const
{
    return fromValue<responseTO>(invoke(u"execute", {argument(u"arg0", arg0)}).result);
}

void registerUnit(soap::Registry& r, const ServiceHosts& hosts)
{
    // Types and interface share this one configured namespace, unlike units that keep fixed ones.
    const QString ns = hosts.pamCardNamespace;
    r.registerType(record<requestTO>(unit, ns));
    r.registerType(record<fieldTO>(unit, ns));
    // responseTO is a list in C++, so it is registered as an array of fieldTO whose items are
    // called fields.
    r.registerType(array(unit, QStringLiteral("responseTO"), ns, QStringLiteral("fieldTO"),
                         QStringLiteral("fields")));

    soap::InterfaceInfo info;
    info.name = QStringLiteral("WSTransacional");
    info.unit = unit;
    info.xmlNamespace = ns;
    // Document style is set here, and no SOAP action pattern is given.
    info.style = soap::BindingStyle::Document;
    // No encoding is registered: the request goes out in UTF-8.
    info.operations.append(operation(
        QStringLiteral("execute"), {in(QStringLiteral("arg0"), QStringLiteral("requestTO"))},
        QStringLiteral("return"), QStringLiteral("responseTO"), {}, QStringLiteral("fields")));
    r.registerInterface(info);
}

} // namespace talus::services::WS_PamCard
