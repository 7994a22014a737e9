/*
 * Builds the request envelope for one operation. build() checks the encoding, has orderParts()
 * check and sort the arguments, opens Envelope, Body and the operation element, and lets
 * BodyWriter write the arguments recursively inside it. The binding style decides the namespaces:
 * RPC parts and their children are unqualified and scalars may carry an xsi:type, while in
 * document style elements take a namespace and no type. The XML is first composed as a QString and
 * turned into bytes at the end, in the encoding that contentType() also announces.
 */
#include "soap/EnvelopeWriter.h"

#include "soap/CallError.h"

#include <QXmlStreamWriter>

namespace talus::soap {

namespace {

// Both pointers refer to lists owned by the caller of build(), so a Part must not outlive that
// call.
struct Part
{
    const ParameterInfo* parameter; // null for an argument of an open contract
    const Argument* argument;
};

// An empty name counts as UTF-8, in line with the default in encoding().
bool isUtf8(QStringView encoding)
{
    return encoding.isEmpty() || encoding.compare(u"utf-8", Qt::CaseInsensitive) == 0 ||
           encoding.compare(u"utf8", Qt::CaseInsensitive) == 0;
}

bool isLatin1(QStringView encoding)
{
    return encoding.compare(u"iso-8859-1", Qt::CaseInsensitive) == 0 ||
           encoding.compare(u"latin1", Qt::CaseInsensitive) == 0;
}

// Characters outside Latin-1 travel as character references, which XML allows in text
// and attribute values alike, so nothing is lost to the narrower encoding.
QByteArray toLatin1WithReferences(const QString& xml)
{
    QByteArray out;
    out.reserve(xml.size());
    for (qsizetype i = 0; i < xml.size(); ++i) {
        const QChar c = xml.at(i);
        if (c.unicode() <= 0xFF) {
            out.append(char(c.unicode()));
            continue;
        }
        char32_t code = c.unicode();
        // A surrogate pair must become one reference to the whole character: D83D DE00 is written
        // as &#x1f600; and the second half is skipped. The euro sign, a single unit, becomes
        // &#x20ac;.
        if (c.isHighSurrogate() && i + 1 < xml.size() && xml.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, xml.at(i + 1));
            ++i;
        }
        out.append("&#x").append(QByteArray::number(quint32(code), 16)).append(';');
    }
    return out;
}

class BodyWriter
{
public:
    BodyWriter(QXmlStreamWriter& xml, const Registry& registry, const InterfaceInfo& iface)
        : m_xml(xml), m_registry(registry), m_interface(iface),
          m_rpc(iface.style == BindingStyle::Rpc)
    {
    }

    void writePart(const QString& operationNs, const Part& part)
    {
        const ParameterInfo* p = part.parameter;
        const Value& value = part.argument->value;
        const QString declaredNs = p ? p->xmlNamespace : QString();
        const QString itemName = p ? p->itemName : QString();
        // The parameter's element belongs to the operation (RPC parts are unqualified);
        // its registered namespace is that of its content.
        const QString elementNs = m_rpc ? QString() : operationNs;
        // The registered type takes precedence; an argument without a declared type falls back on
        // the type name its value carries.
        const QString typeName = p && !p->typeName.isEmpty() ? p->typeName : value.typeName();
        writeValue(elementNs, part.argument->name, value, typeName, declaredNs, itemName);
    }

private:
    void writeSchemaType(const Value& value, const QString& declaredType)
    {
        if (!m_rpc)
            return;
        // AnyType says nothing about the content, so the value's own type is named instead. With
        // AnyType declared and a value of type int, the attribute reads xsd:int.
        QString type = declaredType == xsd::AnyType ? value.typeName() : declaredType;
        if (type.isEmpty())
            type = value.typeName();
        // The prefix inside an attribute value is plain text to QXmlStreamWriter. It is valid only
        // because build() binds "xsd" on the envelope.
        if (value.isScalar() && xsd::isBuiltIn(type) && type != xsd::AnyType)
            m_xml.writeAttribute(SchemaInstanceNamespace.toString(), QStringLiteral("type"),
                                 QStringLiteral("xsd:") + type);
    }

    void writeValue(const QString& elementNs, const QString& name, const Value& value,
                    const QString& declaredType, const QString& declaredContentNs,
                    const QString& itemName)
    {
        m_xml.writeStartElement(elementNs, name);
        // Null is written as an empty element with xsi:nil, in both styles, and without a type.
        if (value.isNull()) {
            m_xml.writeAttribute(SchemaInstanceNamespace.toString(), QStringLiteral("nil"),
                                 QStringLiteral("true"));
            m_xml.writeEndElement();
            return;
        }
        if (value.isScalar()) {
            writeSchemaType(value, declaredType);
            m_xml.writeCharacters(value.text());
            m_xml.writeEndElement();
            return;
        }
        // The value's own type is tried first, so a value of another registered type than the
        // declared one is written by its own fields.
        const TypeInfo* type = lookUp(value.typeName());
        if (!type && !declaredType.isEmpty())
            type = lookUp(declaredType);
        // The first namespace found wins: the declared one, then that of the type, of the value,
        // and last of the enclosing element. It applies to the children, since the element itself
        // is already open in elementNs.
        QString contentNs = declaredContentNs;
        if (contentNs.isEmpty() && type)
            contentNs = type->xmlNamespace;
        if (contentNs.isEmpty())
            contentNs = value.xmlNamespace();
        if (contentNs.isEmpty())
            contentNs = elementNs;
        // An item name replaces the names of the children: with "item", three children are written
        // as three elements named item. One given by the parameter or field goes before that of
        // the array type.
        QString items = itemName;
        if (items.isEmpty() && type && type->kind == TypeKind::Array)
            items = type->itemName;
        const QString childNs = m_rpc ? QString() : contentNs;
        for (qsizetype i = 0; i < value.childCount(); ++i) {
            const QString childName = items.isEmpty() ? value.childName(i) : items;
            // For a child that is not a known field the type stays empty, and the recursive call
            // then relies on what the child value says about itself.
            const FieldInfo* field =
                type && type->kind == TypeKind::Record ? type->field(childName) : nullptr;
            QString childType;
            if (field)
                childType = field->typeName;
            else if (type && type->kind == TypeKind::Array)
                childType = type->itemType;
            // No content namespace is passed down, so each nested compound value finds its own and
            // takes childNs as the last resort.
            writeValue(childNs, childName, value.child(i), childType, QString(),
                       field ? field->itemName : QString());
        }
        m_xml.writeEndElement();
    }

    const TypeInfo* lookUp(const QString& className) const
    {
        // Built-in schema types have no entry to look for, and null makes writeValue() go by the
        // value alone.
        if (className.isEmpty() || xsd::isBuiltIn(className))
            return nullptr;
        return m_registry.type(m_interface.unit, className);
    }

    QXmlStreamWriter& m_xml;
    const Registry& m_registry;
    const InterfaceInfo& m_interface;
    bool m_rpc;
};

// Checks the arguments and puts them in order before any XML is written. With parameters a and b
// declared and an open contract, the arguments x, b, a come out as a, b, x. A declared parameter
// that has no argument is left out without an error.
QList<Part> orderParts(const OperationInfo& op, const Arguments& arguments)
{
    QList<Part> parts;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            if (arguments[j].name == arguments[i].name)
                throw CallError(CallError::Kind::InvalidArgument,
                                QStringLiteral("Argument %1 of %2 is given twice")
                                    .arg(arguments[i].name, op.name));
        }
        const ParameterInfo* p = op.parameter(arguments[i].name);
        // Unknown names are refused only when the registered parameter list is complete; otherwise
        // they pass and are appended at the end.
        if (!p && op.parametersComplete)
            throw CallError(
                CallError::Kind::InvalidArgument,
                QStringLiteral("Operation %1 has no parameter %2").arg(op.name, arguments[i].name));
        if (p && p->mode == ParameterMode::Out)
            throw CallError(CallError::Kind::InvalidArgument,
                            QStringLiteral("Parameter %1 of %2 is an out parameter")
                                .arg(arguments[i].name, op.name));
    }
    // Declared parameters go in their declared order, then those of the open contract.
    for (const ParameterInfo& p : op.parameters) {
        for (const Argument& a : arguments) {
            if (a.name == p.name)
                parts.append(Part{&p, &a});
        }
    }
    for (const Argument& a : arguments) {
        if (!op.parameter(a.name))
            parts.append(Part{nullptr, &a});
    }
    return parts;
}

} // namespace

EnvelopeWriter::EnvelopeWriter(const Registry& registry, const InterfaceInfo& interfaceInfo)
    : m_registry(registry), m_interface(interfaceInfo)
{
}

QString EnvelopeWriter::encoding() const
{
    return m_interface.encoding.isEmpty() ? QStringLiteral("utf-8") : m_interface.encoding;
}

// The charset comes from the same encoding() as the XML declaration in build(), so header and body
// agree.
QByteArray EnvelopeWriter::contentType() const
{
    return "text/xml; charset=" + encoding().toLatin1();
}

QByteArray EnvelopeWriter::build(const OperationInfo& operation, const Arguments& arguments) const
{
    const QString enc = encoding();
    // The bytes can be produced in these two encodings only, so another name must stop here before
    // it reaches the declaration.
    if (!isUtf8(enc) && !isLatin1(enc))
        throw CallError(
            CallError::Kind::InvalidArgument,
            QStringLiteral("Encoding %1 of %2 is not supported").arg(enc, m_interface.name));
    const QList<Part> parts = orderParts(operation, arguments);
    const bool rpc = m_interface.style == BindingStyle::Rpc;

    QString text;
    QXmlStreamWriter xml(&text);
    const QString env = SoapEnvelopeNamespace.toString();
    // Declarations made before the first start element are held back by QXmlStreamWriter and
    // written on Envelope, which puts the prefixes in scope for the whole message.
    xml.writeNamespace(env, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(SchemaNamespace.toString(), QStringLiteral("xsd"));
    xml.writeNamespace(SchemaInstanceNamespace.toString(), QStringLiteral("xsi"));
    if (rpc)
        xml.writeNamespace(SoapEncodingNamespace.toString(), QStringLiteral("SOAP-ENC"));
    xml.writeStartElement(env, QStringLiteral("Envelope"));
    xml.writeStartElement(env, QStringLiteral("Body"));
    const QString ns = m_interface.xmlNamespace;
    if (rpc) {
        // The start tag of Body is still open, so the declaration lands there. RPC uses a prefix
        // because a default namespace would also take in the unqualified parts.
        xml.writeNamespace(ns, QStringLiteral("NS1"));
        xml.writeStartElement(ns, operation.name);
        xml.writeAttribute(env, QStringLiteral("encodingStyle"), SoapEncodingNamespace.toString());
    } else {
        // As the default namespace, it qualifies the operation and those parts that share its
        // namespace without a prefix.
        xml.writeDefaultNamespace(ns);
        xml.writeStartElement(ns, operation.name);
    }
    BodyWriter body(xml, m_registry, m_interface);
    for (const Part& part : parts)
        body.writePart(ns, part);
    xml.writeEndElement(); // operation
    xml.writeEndElement(); // Body
    xml.writeEndElement(); // Envelope

    // The declaration is added by hand because the writer fills a QString and does not know the
    // final byte encoding.
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(enc);
    if (isLatin1(enc))
        return toLatin1WithReferences(declaration + text);
    return (declaration + text).toUtf8();
}

} // namespace talus::soap
