#pragma once

#include "soap/Registry.h"
#include "soap/Value.h"

#include <QByteArray>

namespace talus::soap {

inline constexpr QStringView SoapEnvelopeNamespace = u"http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr QStringView SoapEncodingNamespace = u"http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr QStringView SchemaNamespace = u"http://www.w3.org/2001/XMLSchema";
inline constexpr QStringView SchemaInstanceNamespace = u"http://www.w3.org/2001/XMLSchema-instance";

// Builds the SOAP 1.1 request of one call as its interface registered it: document
// (wrapped literal) or RPC style, namespaces of parameters and types, array item names,
// and the interface's character encoding.
class EnvelopeWriter
{
public:
    EnvelopeWriter(const Registry& registry, const InterfaceInfo& interfaceInfo);

    // Throws CallError (InvalidArgument) for an argument the operation does not take.
    QByteArray build(const OperationInfo& operation, const Arguments& arguments) const;
    // The request's Content-Type header.
    QByteArray contentType() const;
    // The registered encoding, or "utf-8" when none is set.
    QString encoding() const;

private:
    const Registry& m_registry;
    const InterfaceInfo& m_interface;
};

} // namespace talus::soap
