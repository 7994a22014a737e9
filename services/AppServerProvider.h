/*
 * Declares a base class that SOAP interfaces can derive from to gain a common set of provider
 * calls. One macro lists the operation names, and the class expands it to apply
 * TALUS_SOAP_OPERATION to each of them before declaring the matching methods. The static
 * operations() supplies the registry descriptions of the same calls.
 */
#pragma once

// The generic data-provider operations of an application server, which the postal-code
// and the addressed-invoice services offer ahead of their own operations.

#include "soap/InvokableInterface.h"
#include "soap/Marshal.h"

// Applies the macro given as X once per name. A new operation needs an entry here, a method
// declaration with its body, and a row in operations().
#define TALUS_APP_SERVER_OPERATIONS(X)                                                             \
    X(AS_ApplyUpdates)                                                                             \
    X(AS_GetRecords)                                                                               \
    X(AS_DataRequest)                                                                              \
    X(AS_GetProviderNames)                                                                         \
    X(AS_GetParams)                                                                                \
    X(AS_RowRequest)                                                                               \
    X(AS_Execute)

namespace talus::services {

class AppServerProvider : public soap::InvokableInterface
{
public:
    using Variant = soap::Value;
    using soap::InvokableInterface::InvokableInterface;

    TALUS_APP_SERVER_OPERATIONS(TALUS_SOAP_OPERATION)

    Variant AS_ApplyUpdates(const QString& ProviderName, const Variant& Delta, qint32 MaxErrors,
                            Variant& OwnerData, qint32& ErrorCount) const;
    // The non-const references mark what the response overwrites, so the caller has to pass
    // variables for them. Params and OwnerData also need meaningful values beforehand, because
    // they are sent.
    Variant AS_GetRecords(const QString& ProviderName, qint32 Count, qint32 Options,
                          const QString& CommandText, Variant& Params, Variant& OwnerData,
                          qint32& RecsOut) const;
    Variant AS_DataRequest(const QString& ProviderName, const Variant& Data) const;
    Variant AS_GetProviderNames() const;
    Variant AS_GetParams(const QString& ProviderName, Variant& OwnerData) const;
    Variant AS_RowRequest(const QString& ProviderName, const Variant& Row, qint32 RequestType,
                          Variant& OwnerData) const;
    void AS_Execute(const QString& ProviderName, const QString& CommandText, Variant& Params,
                    Variant& OwnerData) const;

    // The seven operations' registration, in declaration order; results are "return".
    static QList<soap::OperationInfo> operations();
};

} // namespace talus::services
