/*
 * Looks up service namespaces, hosts and endpoint addresses, trying an environment variable first
 * and a settings file second. One table ties each field name to its settings key and its variable:
 * fromConfiguration() reads through it, and settingKey() uses it to name a setting. Values are
 * trimmed, and some are brought to a fixed form with or without a trailing slash, so that text can
 * be joined straight onto them.
 */
#include "services/ServiceConfiguration.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace talus::services {

namespace {

struct Setting
{
    QStringView field;
    QStringView key;
    const char* environment;
};

// The field strings have to match those used in fromConfiguration(); one that is not in the table
// reads as empty, just like a setting left out.
constexpr Setting settings[] = {
    {u"defaultNamespace", u"Services/DefaultNamespace", "TALUS_SOAP_DEFAULT_NAMESPACE"},
    {u"dataContractRoot", u"Services/DataContractRoot", "TALUS_SOAP_DATA_CONTRACT_ROOT"},
    {u"serializationArraysNamespace", u"Services/SerializationArraysNamespace",
     "TALUS_SOAP_ARRAYS_NAMESPACE"},
    {u"messageNamespace", u"Services/MessageNamespace", "TALUS_SOAP_MESSAGE_NAMESPACE"},
    {u"ravexHost", u"Services/RavexHost", "TALUS_SOAP_RAVEX_HOST"},
    {u"safeTraceNamespace", u"Services/SafeTraceNamespace", "TALUS_SOAP_SAFETRACE_NAMESPACE"},
    {u"pamCardNamespace", u"Services/PamCardNamespace", "TALUS_SOAP_PAMCARD_NAMESPACE"},
};

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/talus/fluxocaixa.conf");
}

QString read(QStringView key, const char* environment)
{
    // A blank variable counts as unset, so it cannot override the file with an empty value.
    const QString fromEnvironment = qEnvironmentVariable(environment).trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString file = settingsFile();
    // A folder, device or pipe in its place holds no settings (and could block the read).
    if (!QFileInfo(file).isFile())
        return {};
    const QSettings fileSettings(file, QSettings::IniFormat);
    return fileSettings.value(key.toString()).toString().trimmed();
}

QString withTrailingSlash(QString uri)
{
    // Empty stays empty: adding a slash would make a missing setting look configured to code that
    // tests isEmpty().
    if (!uri.isEmpty() && !uri.endsWith(u'/'))
        uri += u'/';
    return uri;
}

QString withoutTrailingSlash(QString uri)
{
    while (uri.endsWith(u'/'))
        uri.chop(1);
    return uri;
}

QString get(QStringView field)
{
    for (const Setting& s : settings) {
        if (s.field == field)
            return read(s.key, s.environment);
    }
    return {};
}

} // namespace

ServiceHosts ServiceHosts::fromConfiguration()
{
    ServiceHosts h;
    h.defaultNamespace = withTrailingSlash(get(u"defaultNamespace"));
    h.dataContractRoot = withoutTrailingSlash(get(u"dataContractRoot"));
    h.serializationArraysNamespace = get(u"serializationArraysNamespace");
    h.messageNamespace = get(u"messageNamespace");
    h.ravexHost = withoutTrailingSlash(get(u"ravexHost"));
    h.safeTraceNamespace = withTrailingSlash(get(u"safeTraceNamespace"));
    h.pamCardNamespace = withoutTrailingSlash(get(u"pamCardNamespace"));
    return h;
}

QString ServiceHosts::settingKey(QStringView field)
{
    for (const Setting& s : settings) {
        if (s.field == field)
            return s.key.toString() + QStringLiteral(" (") + QLatin1String(s.environment) + u')';
    }
    return {};
}

QUrl configuredEndpoint(QStringView interfaceName)
{
    // Held in a local variable because read() gets only a pointer to its bytes.
    // InvoiceCareServicesSoap gives TALUS_SOAP_ENDPOINT_INVOICECARESERVICESSOAP.
    const QByteArray environment =
        "TALUS_SOAP_ENDPOINT_" + interfaceName.toString().toUpper().toLatin1();
    const QString key = QStringLiteral("Services/Endpoints/") + interfaceName.toString();
    const QString text = read(key, environment.constData());
    if (text.isEmpty())
        return {};
    // Strict parsing turns a malformed address into an invalid QUrl instead of silently correcting
    // it.
    return QUrl(text, QUrl::StrictMode);
}

} // namespace talus::services
