#pragma once

#include "soap/Decimal.h"
#include "soap/Value.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <tuple>
#include <type_traits>

// Names a record's type class and the XML name it is registered under. The element
// class that derives from it inherits both.
#define TALUS_SOAP_CLASS(ClassName, XmlName)                                                       \
    static constexpr QStringView soapClass = u"" #ClassName;                                       \
    static constexpr QStringView soapXmlName = u"" #XmlName;

namespace talus::soap {

// One field of a record: its element name, its member and, for arrays, the items'
// element name (the item type's XML name when left empty).
template <class C, class M> struct Field
{
    QStringView name;
    M C::*member;
    QStringView itemName;
};

template <class C, class M>
constexpr Field<C, M> field(QStringView name, M C::*member, QStringView itemName = {})
{
    return {name, member, itemName};
}

// A record whose fields are the service's published contract rather than declared
// here: the caller fills them, and an answer keeps them as they came.
struct OpenRecord
{
    Value content;
};

template <class T>
concept RecordType = requires
{
    T::soapFields();
    T::soapClass;
    T::soapXmlName;
};
template <class T>
concept OpenRecordType = std::is_base_of_v<OpenRecord, T> && requires
{
    T::soapClass;
    T::soapXmlName;
};
// Enumerations declare, next to them, soapEnumNames(E) returning their names in order
// and soapTypeName(E) returning their XML name.
template <class T>
concept EnumType = std::is_enum_v<T> && requires(T t)
{
    soapEnumNames(t);
    soapTypeName(t);
};

template <class T> struct IsList : std::false_type
{
};
template <class T> struct IsList<QList<T>> : std::true_type
{
    using Item = T;
};

// Scalars: the schema type, the lexical form and back. Reading throws CallError
// (Malformed) when the text is not of the type.
QString scalarTypeName(const qint32*);
QString scalarTypeName(const qint64*);
QString scalarTypeName(const quint8*);
QString scalarTypeName(const bool*);
QString scalarTypeName(const double*);
QString scalarTypeName(const QString*);
QString scalarTypeName(const Decimal*);
QString scalarTypeName(const QDateTime*);
QString scalarTypeName(const QByteArray*);
QString scalarTypeName(const Value*);
Value encodeScalar(qint32 v);
Value encodeScalar(qint64 v);
Value encodeScalar(quint8 v);
Value encodeScalar(bool v);
Value encodeScalar(double v);
Value encodeScalar(const QString& v);
Value encodeScalar(const Decimal& v);
Value encodeScalar(const QDateTime& v);
Value encodeScalar(const QByteArray& v);
Value encodeScalar(const Value& v);
void decodeScalar(const Value& v, qint32& out);
void decodeScalar(const Value& v, qint64& out);
void decodeScalar(const Value& v, quint8& out);
void decodeScalar(const Value& v, bool& out);
void decodeScalar(const Value& v, double& out);
void decodeScalar(const Value& v, QString& out);
void decodeScalar(const Value& v, Decimal& out);
void decodeScalar(const Value& v, QDateTime& out);
void decodeScalar(const Value& v, QByteArray& out);
void decodeScalar(const Value& v, Value& out);
[[noreturn]] void throwUnreadable(const QString& what, const Value& v);

// The registered type name of T: class name of records, XML name of enumerations,
// "ArrayOf" plus the item's XML name for lists, the schema type of scalars.
template <class T> QString typeNameOf();

// The XML name of T: the name a record or enumeration is registered under.
template <class T> QString xmlNameOf()
{
    if constexpr (RecordType<T> || OpenRecordType<T>)
        return T::soapXmlName.toString();
    else
        return typeNameOf<T>();
}

template <class T> QString typeNameOf()
{
    if constexpr (RecordType<T> || OpenRecordType<T>)
        return T::soapClass.toString();
    else if constexpr (EnumType<T>)
        return soapTypeName(T{}).toString();
    else if constexpr (IsList<T>::value)
        return QStringLiteral("ArrayOf") + xmlNameOf<typename IsList<T>::Item>();
    else
        return scalarTypeName(static_cast<const T*>(nullptr));
}

template <class T> Value toValue(const T& v);
template <class T> T fromValue(const Value& v);

namespace detail {
template <class T, class F> void appendField(Value& out, const T& record, const F& f)
{
    Value child = toValue(record.*(f.member));
    using M = std::remove_cvref_t<decltype(record.*(f.member))>;
    if constexpr (IsList<M>::value) {
        const QString item =
            f.itemName.isEmpty() ? xmlNameOf<typename IsList<M>::Item>() : f.itemName.toString();
        for (qsizetype i = 0; i < child.childCount(); ++i)
            child.renameChild(i, item);
    }
    out.append(f.name.toString(), child);
}

template <class T, class F> void readField(const Value& in, T& record, const F& f)
{
    if (const Value* child = in.find(f.name))
        record.*(f.member) = fromValue<std::remove_cvref_t<decltype(record.*(f.member))>>(*child);
}
} // namespace detail

template <class T> Value toValue(const T& v)
{
    if constexpr (RecordType<T>) {
        Value out = Value::compound(typeNameOf<T>());
        std::apply([&](const auto&... f) { (detail::appendField(out, v, f), ...); },
                   T::soapFields());
        return out;
    } else if constexpr (OpenRecordType<T>) {
        Value out = v.content.isScalar() ? Value::compound() : v.content;
        out.setTypeName(typeNameOf<T>());
        return out;
    } else if constexpr (EnumType<T>) {
        const auto names = soapEnumNames(v);
        const auto index = static_cast<size_t>(v);
        return Value::scalar(index < names.size() ? names[index].toString() : QString(),
                             typeNameOf<T>());
    } else if constexpr (IsList<T>::value) {
        using Item = typename IsList<T>::Item;
        Value out = Value::compound(typeNameOf<T>());
        const QString item = xmlNameOf<Item>();
        for (const Item& i : v)
            out.append(item, toValue(i));
        return out;
    } else {
        return encodeScalar(v);
    }
}

template <class T> T fromValue(const Value& v)
{
    T out{};
    if constexpr (RecordType<T>) {
        if (v.isScalar() && !v.text().trimmed().isEmpty())
            throwUnreadable(typeNameOf<T>(), v);
        std::apply([&](const auto&... f) { (detail::readField(v, out, f), ...); }, T::soapFields());
    } else if constexpr (OpenRecordType<T>) {
        out.content = v;
    } else if constexpr (EnumType<T>) {
        if (v.isNull())
            return out;
        const auto names = soapEnumNames(out);
        const QString text = v.text().trimmed();
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == text)
                return static_cast<T>(i);
        }
        throwUnreadable(typeNameOf<T>(), v);
    } else if constexpr (IsList<T>::value) {
        if (v.isScalar() && !v.text().trimmed().isEmpty())
            throwUnreadable(typeNameOf<T>(), v);
        for (qsizetype i = 0; i < v.childCount(); ++i)
            out.append(fromValue<typename IsList<T>::Item>(v.child(i)));
    } else {
        decodeScalar(v, out);
    }
    return out;
}

// A named argument for a call.
template <class T> Argument argument(QStringView name, const T& value)
{
    return Argument{name.toString(), toValue(value)};
}

} // namespace talus::soap
