#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace talus::soap {

enum class BindingStyle
{
    Document,
    Rpc
};
enum class ParameterMode
{
    In,
    InOut,
    Out
};

// Built-in schema type names used by the declarations.
namespace xsd {
inline constexpr QStringView String = u"string";
inline constexpr QStringView Int = u"int";
inline constexpr QStringView Long = u"long";
inline constexpr QStringView Boolean = u"boolean";
inline constexpr QStringView Decimal = u"decimal";
inline constexpr QStringView DateTime = u"dateTime";
inline constexpr QStringView Double = u"double";
inline constexpr QStringView UnsignedByte = u"unsignedByte";
inline constexpr QStringView Base64Binary = u"base64Binary";
inline constexpr QStringView AnyType = u"anyType";
bool isBuiltIn(QStringView typeName);
} // namespace xsd

struct ParameterInfo
{
    QString name;
    QString typeName; // built-in schema type or a class name registered in the same unit
    ParameterMode mode = ParameterMode::In;
    QString xmlNamespace; // namespace of the parameter's content; empty: the operation's
    QString itemName;     // element name of array items
};

struct OperationInfo
{
    QString name;
    QList<ParameterInfo> parameters;
    // False when only the leading parameters are declared; the rest follow the
    // service's published contract and are passed by name.
    bool parametersComplete = true;
    QString resultName; // empty: the operation returns nothing
    QString resultType; // empty: not declared
    QString resultNamespace;
    QString resultItemName;

    const ParameterInfo* parameter(QStringView name) const;
};

struct InterfaceInfo
{
    QString name;
    QString unit;
    QString xmlNamespace; // empty until its host is configured
    // SOAP action, "%operationName%" standing for the operation; empty: none.
    QString soapActionPattern;
    BindingStyle style = BindingStyle::Document;
    QString encoding; // empty: not set, UTF-8 on the wire
    QList<OperationInfo> operations;

    bool isConfigured() const { return !xmlNamespace.isEmpty(); }
    const OperationInfo* operation(QStringView name) const;
    QString soapAction(QStringView operation) const;
};

enum class TypeKind
{
    Record,
    Array,
    Enumeration,
    Scalar
};

struct FieldInfo
{
    QString name;
    QString typeName;
    QString itemName; // for array fields
};

struct TypeInfo
{
    QString unit;
    QString className;
    QString baseClassName; // an element class names the type class it derives from
    QString xmlName;
    QString xmlNamespace;
    TypeKind kind = TypeKind::Record;
    QList<FieldInfo> fields;
    bool fieldsComplete = true; // false: fields follow the service's contract, kept open
    QString itemType;           // arrays: class or schema type of the items
    QString itemName;           // arrays: element name of the items
    QStringList enumValues;
    QString scalarType; // scalars: the schema type that carries the value

    const FieldInfo* field(QStringView name) const;
};

} // namespace talus::soap
