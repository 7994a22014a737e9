/*
 * Searches the declarations of interfaces, operations and types by name and builds SOAP action
 * strings. Names must match exactly, including case; a found pointer refers into the searched
 * object's own list and lasts only as long as that list is unchanged.
 */
#include "soap/ServiceInfo.h"

namespace talus::soap {

bool xsd::isBuiltIn(QStringView typeName)
{
    for (QStringView t : {String, Int, Long, Boolean, Decimal, DateTime, Double, UnsignedByte,
                          Base64Binary, AnyType}) {
        if (t == typeName)
            return true;
    }
    return false;
}

const ParameterInfo* OperationInfo::parameter(QStringView name) const
{
    for (const ParameterInfo& p : parameters) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

const OperationInfo* InterfaceInfo::operation(QStringView name) const
{
    for (const OperationInfo& op : operations) {
        if (op.name == name)
            return &op;
    }
    return nullptr;
}

// The pattern "urn:x#%operationName%" with "Add" gives "urn:x#Add"; a pattern without the
// placeholder comes back unchanged.
QString InterfaceInfo::soapAction(QStringView operation) const
{
    QString action = soapActionPattern;
    action.replace(QStringLiteral("%operationName%"), operation.toString());
    return action;
}

const FieldInfo* TypeInfo::field(QStringView name) const
{
    for (const FieldInfo& f : fields) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

} // namespace talus::soap
