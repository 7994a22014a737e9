/*
 * Builds the descriptions that service units hand to the registry: small functions fill parameter,
 * operation and type records, so that a unit's registration reads like a table. Parameters made by
 * in(), inOut() and out() go into operation(), while record types are described from their own
 * compile-time field lists through record() and fieldsOf(). The builders return plain values and
 * touch no shared state; only registerPair() writes to a registry.
 */
#pragma once

// Short forms for the registration tables of the service units.

#include "soap/Marshal.h"
#include "soap/Registry.h"

#include <QStringList>

namespace talus::services::declare {

using soap::OperationInfo;
using soap::ParameterInfo;
using soap::ParameterMode;
using soap::TypeInfo;
using soap::TypeKind;

// Latin-1 constants: constant-initialised, so safe to use during library load.
inline constexpr QLatin1String String("string");
inline constexpr QLatin1String Int("int");
inline constexpr QLatin1String Long("long");
inline constexpr QLatin1String Boolean("boolean");
inline constexpr QLatin1String Decimal("decimal");
inline constexpr QLatin1String DateTime("dateTime");
inline constexpr QLatin1String Byte("unsignedByte");
inline constexpr QLatin1String Variant("anyType");

// ns and itemName are optional, and only input parameters can carry them through these helpers;
// inOut() and out() leave both empty.
inline ParameterInfo in(const QString& name, const QString& type, const QString& ns = {},
                        const QString& itemName = {})
{
    return ParameterInfo{name, type, ParameterMode::In, ns, itemName};
}

inline ParameterInfo inOut(const QString& name, const QString& type)
{
    return ParameterInfo{name, type, ParameterMode::InOut, {}, {}};
}

inline ParameterInfo out(const QString& name, const QString& type)
{
    return ParameterInfo{name, type, ParameterMode::Out, {}, {}};
}

// String parameters named in order.
inline QList<ParameterInfo> strings(const QStringList& names)
{
    QList<ParameterInfo> out;
    for (const QString& n : names)
        out.append(in(n, String));
    return out;
}

inline OperationInfo operation(const QString& name, const QList<ParameterInfo>& parameters,
                               const QString& resultName, const QString& resultType,
                               const QString& resultNs = {}, const QString& resultItemName = {})
{
    OperationInfo op;
    op.name = name;
    op.parameters = parameters;
    op.resultName = resultName;
    op.resultType = resultType;
    op.resultNamespace = resultNs;
    op.resultItemName = resultItemName;
    return op;
}

// An operation of which only the leading parameters (maybe none) are declared here.
inline OperationInfo openOperation(const QString& name, const QList<ParameterInfo>& leading,
                                   const QString& resultName, const QString& resultNs = {})
{
    OperationInfo op = operation(name, leading, resultName, {}, resultNs);
    // Marks the parameter list as partial, so that a reader of the registry can tell the leading
    // parameters from a whole signature. The result type is left empty as well.
    op.parametersComplete = false;
    return op;
}

// Walks the field descriptors in T::soapFields() and turns each into a FieldInfo. The comma fold
// runs left to right, so the list keeps the declared order. For a type that is not a RecordType
// the block is discarded at compile time and the list stays empty.
template <class T> QList<soap::FieldInfo> fieldsOf()
{
    QList<soap::FieldInfo> out;
    if constexpr (soap::RecordType<T>) {
        std::apply(
            [&](const auto&... f) {
                (
                    [&](const auto& one) {
                        using M = std::remove_cvref_t<decltype(std::declval<T&>().*(one.member))>;
                        // A list field without an item name of its own takes the XML name of its
                        // element type; for other fields the item name stays as declared.
                        QString item = one.itemName.toString();
                        if constexpr (soap::IsList<M>::value) {
                            if (item.isEmpty())
                                item = soap::xmlNameOf<typename soap::IsList<M>::Item>();
                        }
                        out.append(
                            soap::FieldInfo{one.name.toString(), soap::typeNameOf<M>(), item});
                    }(f),
                    ...);
            },
            T::soapFields());
    }
    return out;
}

// A record type class (or a single-class record) registered under its XML name.
template <class T> TypeInfo record(const QString& unit, const QString& ns)
{
    TypeInfo t;
    t.unit = unit;
    t.className = T::soapClass.toString();
    t.xmlName = T::soapXmlName.toString();
    t.xmlNamespace = ns;
    t.kind = TypeKind::Record;
    t.fields = fieldsOf<T>();
    // An open record type has its field list marked as partial.
    t.fieldsComplete = !soap::OpenRecordType<T>;
    return t;
}

// The element class of a type class: same XML name and fields, derived from it.
inline TypeInfo element(const TypeInfo& typeClass, const QString& elementClassName)
{
    // The copy keeps unit, namespace, kind and fields; only the class name and the link to the
    // base class differ.
    TypeInfo t = typeClass;
    t.className = elementClassName;
    t.baseClassName = typeClass.className;
    return t;
}

// Registers a type class and its element class (named after the XML name unless given).
template <class T>
void registerPair(soap::Registry& registry, const QString& unit, const QString& ns,
                  const QString& elementClassName = {})
{
    // The type class is registered first, so the base is already there when the element class that
    // names it follows.
    const TypeInfo t = record<T>(unit, ns);
    registry.registerType(t);
    registry.registerType(element(t, elementClassName.isEmpty() ? t.xmlName : elementClassName));
}

inline TypeInfo array(const QString& unit, const QString& className, const QString& ns,
                      const QString& itemType, const QString& itemName, const QString& xmlName = {})
{
    TypeInfo t;
    t.unit = unit;
    t.className = className;
    // Without an XML name of its own, the array goes by its class name.
    t.xmlName = xmlName.isEmpty() ? className : xmlName;
    t.xmlNamespace = ns;
    t.kind = TypeKind::Array;
    t.itemType = itemType;
    t.itemName = itemName;
    return t;
}

template <class E> TypeInfo enumeration(const QString& unit, const QString& ns)
{
    TypeInfo t;
    t.unit = unit;
    // E{} is passed so that the overload for this enumeration is chosen by argument type; the XML
    // name is then the same as the class name.
    t.className = soapTypeName(E{}).toString();
    t.xmlName = t.className;
    t.xmlNamespace = ns;
    t.kind = TypeKind::Enumeration;
    for (QStringView n : soapEnumNames(E{}))
        t.enumValues.append(n.toString());
    return t;
}

inline TypeInfo scalar(const QString& unit, const QString& className, const QString& ns,
                       const QString& scalarType)
{
    TypeInfo t;
    t.unit = unit;
    t.className = className;
    t.xmlName = className;
    t.xmlNamespace = ns;
    t.kind = TypeKind::Scalar;
    t.scalarType = scalarType;
    return t;
}

// The operation names of a list, in declaration order.
inline QList<OperationInfo> named(const QStringList& names)
{
    QList<OperationInfo> out;
    for (const QString& n : names) {
        // Just the name is set and the other fields keep OperationInfo's defaults, so the entry
        // says nothing about parameters or result.
        OperationInfo op;
        op.name = n;
        out.append(op);
    }
    return out;
}

} // namespace talus::services::declare
