/*
 * Converts single values between C++ types and the text form of their schema types. The templates
 * in the header walk records, enumerations and lists, and reach these overloads for everything
 * else. Encoding pairs the text with its type name; decoding parses the text and reports a bad one
 * through throwUnreadable(). For most types a null value leaves the output as the caller set it,
 * which is the default value when fromValue() calls.
 */
#include "soap/Marshal.h"

#include "soap/CallError.h"
#include "soap/ServiceInfo.h"

#include <limits>

namespace talus::soap {

// The pointer only selects the overload: typeNameOf() passes a null one, so none of these may
// dereference it.
QString scalarTypeName(const qint32*)
{
    return xsd::Int.toString();
}
QString scalarTypeName(const qint64*)
{
    return xsd::Long.toString();
}
QString scalarTypeName(const quint8*)
{
    return xsd::UnsignedByte.toString();
}
QString scalarTypeName(const bool*)
{
    return xsd::Boolean.toString();
}
QString scalarTypeName(const double*)
{
    return xsd::Double.toString();
}
QString scalarTypeName(const QString*)
{
    return xsd::String.toString();
}
QString scalarTypeName(const Decimal*)
{
    return xsd::Decimal.toString();
}
QString scalarTypeName(const QDateTime*)
{
    return xsd::DateTime.toString();
}
QString scalarTypeName(const QByteArray*)
{
    return xsd::Base64Binary.toString();
}
QString scalarTypeName(const Value*)
{
    return xsd::AnyType.toString();
}

Value encodeScalar(qint32 v)
{
    return Value::scalar(QString::number(v), xsd::Int.toString());
}
Value encodeScalar(qint64 v)
{
    return Value::scalar(QString::number(v), xsd::Long.toString());
}

Value encodeScalar(quint8 v)
{
    // The argument is promoted to int, so 200 is written as "200" and not as a character.
    return Value::scalar(QString::number(v), xsd::UnsignedByte.toString());
}

Value encodeScalar(bool v)
{
    return Value::scalar(v ? QStringLiteral("true") : QStringLiteral("false"),
                         xsd::Boolean.toString());
}

Value encodeScalar(double v)
{
    // 17 significant digits are enough for any finite double to read back as the same value; 0.1
    // is written as 0.10000000000000001.
    return Value::scalar(QString::number(v, 'g', std::numeric_limits<double>::max_digits10),
                         xsd::Double.toString());
}

Value encodeScalar(const QString& v)
{
    return Value::scalar(v, xsd::String.toString());
}

Value encodeScalar(const Decimal& v)
{
    // An invalid decimal stands for no value and is sent as a typed null, as is an invalid date
    // and time.
    if (!v.isValid())
        return Value::null(xsd::Decimal.toString());
    return Value::scalar(v.toString(), xsd::Decimal.toString());
}

Value encodeScalar(const QDateTime& v)
{
    if (!v.isValid())
        return Value::null(xsd::DateTime.toString());
    // A local time goes without offset, as the services' clocks are local to the site.
    QString text = v.toString(Qt::ISODateWithMs);
    return Value::scalar(text, xsd::DateTime.toString());
}

Value encodeScalar(const QByteArray& v)
{
    return Value::scalar(QString::fromLatin1(v.toBase64()), xsd::Base64Binary.toString());
}

Value encodeScalar(const Value& v)
{
    // Passed through with the type name it already carries, not relabelled as anyType.
    return v;
}

void throwUnreadable(const QString& what, const Value& v)
{
    // Cut to 40 characters so that a large text does not fill the message.
    QString shown = v.isCompound() ? QStringLiteral("a compound value") : v.text().left(40);
    throw CallError(CallError::Kind::Malformed,
                    QStringLiteral("Cannot read \"%1\" as %2").arg(shown, what));
}

namespace {

QString scalarText(const Value& v, QStringView type)
{
    if (v.isCompound())
        throwUnreadable(type.toString(), v);
    return v.text().trimmed();
}

// Parses as 64 bits first and then checks the range of Int, so nothing is silently truncated: for
// quint8, "256" and "-1" both throw. Empty text that is not null throws too.
template <class Int> void decodeInteger(const Value& v, Int& out, QStringView type)
{
    if (v.isNull())
        return;
    const QString text = scalarText(v, type);
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok || n < qlonglong(std::numeric_limits<Int>::min()) ||
        n > qlonglong(std::numeric_limits<Int>::max()))
        throwUnreadable(type.toString(), v);
    out = Int(n);
}

} // namespace

void decodeScalar(const Value& v, qint32& out)
{
    decodeInteger(v, out, xsd::Int);
}
void decodeScalar(const Value& v, qint64& out)
{
    decodeInteger(v, out, xsd::Long);
}
void decodeScalar(const Value& v, quint8& out)
{
    decodeInteger(v, out, xsd::UnsignedByte);
}

void decodeScalar(const Value& v, bool& out)
{
    if (v.isNull())
        return;
    const QString text = scalarText(v, xsd::Boolean);
    // The match is case-sensitive, so "True" is refused.
    if (text == u"true" || text == u"1")
        out = true;
    else if (text == u"false" || text == u"0")
        out = false;
    else
        throwUnreadable(xsd::Boolean.toString(), v);
}

void decodeScalar(const Value& v, double& out)
{
    if (v.isNull())
        return;
    bool ok = false;
    const double d = scalarText(v, xsd::Double).toDouble(&ok);
    if (!ok)
        throwUnreadable(xsd::Double.toString(), v);
    out = d;
}

void decodeScalar(const Value& v, QString& out)
{
    if (v.isCompound())
        throwUnreadable(xsd::String.toString(), v);
    // Not trimmed, unlike the other scalars, since blanks can be part of a string.
    out = v.text();
}

void decodeScalar(const Value& v, Decimal& out)
{
    if (v.isNull())
        return;
    out = Decimal::fromString(scalarText(v, xsd::Decimal));
    // The output is already overwritten here, so after a throw it holds the invalid decimal.
    if (!out.isValid())
        throwUnreadable(xsd::Decimal.toString(), v);
}

void decodeScalar(const Value& v, QDateTime& out)
{
    if (v.isNull())
        return;
    const QString text = scalarText(v, xsd::DateTime);
    // An empty element counts as no date and leaves the output alone, whereas empty text for a
    // number throws.
    if (text.isEmpty())
        return;
    out = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!out.isValid())
        throwUnreadable(xsd::DateTime.toString(), v);
}

void decodeScalar(const Value& v, QByteArray& out)
{
    if (v.isNull())
        return;
    QByteArray text = scalarText(v, xsd::Base64Binary).toLatin1();
    // Base64 text is often wrapped into lines, and the strict decoding below would stop at the
    // first blank or line break.
    text.replace('\n', QByteArray()).replace('\r', QByteArray()).replace(' ', QByteArray());
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throwUnreadable(xsd::Base64Binary.toString(), v);
    out = *decoded;
}

void decodeScalar(const Value& v, Value& out)
{
    out = v;
}

} // namespace talus::soap
