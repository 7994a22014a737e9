/*
 * Declares the request and field records and the client that exchanges them. The same fieldTO type
 * serves both directions: inside requestTO next to a context, and alone as the list that makes up
 * responseTO.
 */
#pragma once

// Generic transactional service (PamCard): a context and key/value fields in, key/value
// fields out.

#include "services/ServiceConfiguration.h"

#include "soap/InvokableInterface.h"
#include "soap/Marshal.h"

namespace talus::services::WS_PamCard {

struct fieldTO
{
    QString key;
    QString value;

    TALUS_SOAP_CLASS(fieldTO, fieldTO)
    static auto soapFields()
    {
        return std::tuple{soap::field(u"key", &fieldTO::key),
                          soap::field(u"value", &fieldTO::value)};
    }
};
using responseTO = QList<fieldTO>;

struct requestTO
{
    QString context;
    QList<fieldTO> fields;

    TALUS_SOAP_CLASS(requestTO, requestTO)
    static auto soapFields()
    {
        // The third argument repeats fields as the item name, the same item name that registerUnit
        // gives the responseTO array.
        return std::tuple{soap::field(u"context", &requestTO::context),
                          soap::field(u"fields", &requestTO::fields, u"fields")};
    }
};

class WSTransacional : public soap::InvokableInterface
{
public:
    WSTransacional(soap::Client& client, const QUrl& endpoint);

    TALUS_SOAP_OPERATION(execute)

    responseTO execute(const requestTO& arg0) const;
};

void registerUnit(soap::Registry& registry, const ServiceHosts& hosts);

} // namespace talus::services::WS_PamCard
