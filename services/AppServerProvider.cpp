/*
 * Turns each provider call into one SOAP request: a method wraps its parameters as named
 * arguments, hands them to invoke() with the operation name, then unpacks the response. Values the
 * server sends back beside the result are copied into the caller's reference parameters.
 * operations() describes the same calls for the registry, so the names and parameter directions
 * there and in the methods have to agree.
 */
#include "services/AppServerProvider.h"

#include "services/Declarations.h"

namespace talus::services {

using namespace declare;
using soap::argument;
using soap::fromValue;

namespace {
// XML name of the result for the operations that return a value; AS_Execute is registered with an
// empty name and type instead.
constexpr QLatin1String result("return");
}

// ErrorCount is purely an output: its incoming value is not sent, whereas OwnerData travels both
// ways and is overwritten by the reply.
AppServerProvider::Variant AppServerProvider::AS_ApplyUpdates(const QString& ProviderName,
                                                              const Variant& Delta,
                                                              qint32 MaxErrors, Variant& OwnerData,
                                                              qint32& ErrorCount) const
{
    const soap::Response r = invoke(
        u"AS_ApplyUpdates", {argument(u"ProviderName", ProviderName), argument(u"Delta", Delta),
                             argument(u"MaxErrors", MaxErrors), argument(u"OwnerData", OwnerData)});
    // The caller's variables are assigned only after invoke() has returned, so an exception from
    // it leaves them as they were.
    OwnerData = r.out(u"OwnerData");
    // Output values arrive as generic soap values, so a number has to be converted to its C++
    // type; OwnerData is itself such a value and is assigned directly.
    ErrorCount = fromValue<qint32>(r.out(u"ErrorCount"));
    return r.result;
}

// Params and OwnerData are sent and then replaced from the response; RecsOut is only filled from
// it.
AppServerProvider::Variant AppServerProvider::AS_GetRecords(const QString& ProviderName,
                                                            qint32 Count, qint32 Options,
                                                            const QString& CommandText,
                                                            Variant& Params, Variant& OwnerData,
                                                            qint32& RecsOut) const
{
    const soap::Response r = invoke(
        u"AS_GetRecords", {argument(u"ProviderName", ProviderName), argument(u"Count", Count),
                           argument(u"Options", Options), argument(u"CommandText", CommandText),
                           argument(u"Params", Params), argument(u"OwnerData", OwnerData)});
    Params = r.out(u"Params");
    OwnerData = r.out(u"OwnerData");
    RecsOut = fromValue<qint32>(r.out(u"RecsOut"));
    return r.result;
}

AppServerProvider::Variant AppServerProvider::AS_DataRequest(const QString& ProviderName,
                                                             const Variant& Data) const
{
    return invoke(u"AS_DataRequest",
                  {argument(u"ProviderName", ProviderName), argument(u"Data", Data)})
        .result;
}

AppServerProvider::Variant AppServerProvider::AS_GetProviderNames() const
{
    // The operation takes no parameters, but invoke() still gets an argument list, an empty one.
    return invoke(u"AS_GetProviderNames", soap::Arguments()).result;
}

AppServerProvider::Variant AppServerProvider::AS_GetParams(const QString& ProviderName,
                                                           Variant& OwnerData) const
{
    const soap::Response r = invoke(u"AS_GetParams", {argument(u"ProviderName", ProviderName),
                                                      argument(u"OwnerData", OwnerData)});
    OwnerData = r.out(u"OwnerData");
    return r.result;
}

AppServerProvider::Variant AppServerProvider::AS_RowRequest(const QString& ProviderName,
                                                            const Variant& Row, qint32 RequestType,
                                                            Variant& OwnerData) const
{
    const soap::Response r =
        invoke(u"AS_RowRequest",
               {argument(u"ProviderName", ProviderName), argument(u"Row", Row),
                argument(u"RequestType", RequestType), argument(u"OwnerData", OwnerData)});
    OwnerData = r.out(u"OwnerData");
    return r.result;
}

void AppServerProvider::AS_Execute(const QString& ProviderName, const QString& CommandText,
                                   Variant& Params, Variant& OwnerData) const
{
    // The response is kept although nothing is returned, because Params and OwnerData are read
    // from it.
    const soap::Response r =
        invoke(u"AS_Execute",
               {argument(u"ProviderName", ProviderName), argument(u"CommandText", CommandText),
                argument(u"Params", Params), argument(u"OwnerData", OwnerData)});
    Params = r.out(u"Params");
    OwnerData = r.out(u"OwnerData");
}

// Each row mirrors a method: in for what is only sent, inOut for what is sent and read back, out
// for what is only read, such as RecsOut. A parameter changed in a method has to change here too,
// in name, type and direction.
QList<soap::OperationInfo> AppServerProvider::operations()
{
    const auto name = [](const char* n) { return QLatin1String(n); };
    // Qualified because inside the class plain Variant means the soap::Value alias, which hides
    // the type name constant from declare.
    const QString anyType = declare::Variant;
    return {
        operation(name("AS_ApplyUpdates"),
                  {in(name("ProviderName"), String), in(name("Delta"), anyType),
                   in(name("MaxErrors"), Int), inOut(name("OwnerData"), anyType),
                   out(name("ErrorCount"), Int)},
                  result, anyType),
        operation(name("AS_GetRecords"),
                  {in(name("ProviderName"), String), in(name("Count"), Int),
                   in(name("Options"), Int), in(name("CommandText"), String),
                   inOut(name("Params"), anyType), inOut(name("OwnerData"), anyType),
                   out(name("RecsOut"), Int)},
                  result, anyType),
        operation(name("AS_DataRequest"),
                  {in(name("ProviderName"), String), in(name("Data"), anyType)}, result, anyType),
        operation(name("AS_GetProviderNames"), {}, result, anyType),
        operation(name("AS_GetParams"),
                  {in(name("ProviderName"), String), inOut(name("OwnerData"), anyType)}, result,
                  anyType),
        operation(name("AS_RowRequest"),
                  {in(name("ProviderName"), String), in(name("Row"), anyType),
                   in(name("RequestType"), Int), inOut(name("OwnerData"), anyType)},
                  result, anyType),
        operation(name("AS_Execute"),
                  {in(name("ProviderName"), String), in(name("CommandText"), String),
                   inOut(name("Params"), anyType), inOut(name("OwnerData"), anyType)},
                  {}, {}),
    };
}

} // namespace talus::services
