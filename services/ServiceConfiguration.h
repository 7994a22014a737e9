#pragma once

#include <QString>
#include <QUrl>

namespace talus::services {

// Host names of the services' namespaces. None is built in: each comes from the
// environment or from the "Services" group of the library's settings file, and an
// interface whose host is missing is registered without a namespace (calls to it fail
// with NotConfigured).
struct ServiceHosts
{
    QString defaultNamespace;             // host-name URI ending in "/"
    QString dataContractRoot;             // URI of the data contracts, "/2004/07/..." follows
    QString serializationArraysNamespace; // namespace of arrays of plain values
    QString messageNamespace;             // namespace of byte streams, path ends in "/Message"
    QString ravexHost;                    // scheme and host of the trip monitoring provider
    QString safeTraceNamespace;           // host-name URI ending in "/"
    QString pamCardNamespace;             // host-name URI without path

    // Reads the environment first, then the settings file.
    static ServiceHosts fromConfiguration();
    // What each setting is called, for messages and documentation.
    static QString settingKey(QStringView field);
};

// The endpoint address of an interface from configuration ("Services/Endpoints/<name>"
// or TALUS_SOAP_ENDPOINT_<NAME>); empty when none is configured.
QUrl configuredEndpoint(QStringView interfaceName);

} // namespace talus::services
