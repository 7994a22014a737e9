#include "soap/EnvelopeReader.h"

#include "soap/EnvelopeWriter.h"

#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

namespace talus::soap {

namespace {

struct Node
{
    QString ns;
    QString name;
    QString text;
    QString id;
    QString href;
    QString xsiType;
    bool nil = false;
    std::vector<std::unique_ptr<Node>> children;

    const Node* child(QStringView ns_, QStringView name_) const
    {
        for (const auto& c : children) {
            if (c->name == name_ && (ns_.isNull() || c->ns == ns_))
                return c.get();
        }
        return nullptr;
    }
};

[[noreturn]] void malformed(const QString& why)
{
    throw CallError(CallError::Kind::Malformed,
                    QStringLiteral("The answer is not a readable SOAP message: %1").arg(why));
}

QString localPart(QStringView qname)
{
    const qsizetype colon = qname.indexOf(u':');
    return (colon < 0 ? qname : qname.mid(colon + 1)).toString();
}

std::unique_ptr<Node> parseTree(QXmlStreamReader& reader)
{
    std::unique_ptr<Node> root;
    std::vector<Node*> stack;
    const QString xsi = SchemaInstanceNamespace.toString();
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            malformed(QStringLiteral("a document type declaration is not accepted"));
        case QXmlStreamReader::StartElement: {
            if (stack.size() >= size_t(EnvelopeReader::maximumDepth))
                malformed(QStringLiteral("elements nested deeper than %1")
                              .arg(EnvelopeReader::maximumDepth));
            auto node = std::make_unique<Node>();
            node->ns = reader.namespaceUri().toString();
            node->name = reader.name().toString();
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute& a : attributes) {
                if (a.namespaceUri().isEmpty() && a.name() == u"id")
                    node->id = a.value().toString();
                else if (a.namespaceUri().isEmpty() && a.name() == u"href")
                    node->href = a.value().toString();
                else if (a.namespaceUri() == xsi && a.name() == u"type")
                    node->xsiType = localPart(a.value());
                else if (a.namespaceUri() == xsi && a.name() == u"nil")
                    node->nil = a.value() == u"true" || a.value() == u"1";
            }
            Node* raw = node.get();
            if (stack.empty()) {
                if (root)
                    malformed(QStringLiteral("more than one root element"));
                root = std::move(node);
            } else {
                stack.back()->children.push_back(std::move(node));
            }
            stack.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!stack.empty())
                stack.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        malformed(
            QStringLiteral("%1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber()));
    if (!root)
        malformed(QStringLiteral("no root element"));
    return root;
}

class ValueBuilder
{
public:
    explicit ValueBuilder(const Node& body) { collectIds(body, 0); }

    Value build(const Node& node, int depth = 0) const
    {
        if (depth > EnvelopeReader::maximumDepth)
            malformed(QStringLiteral("references nested deeper than %1")
                          .arg(EnvelopeReader::maximumDepth));
        if (!node.href.isEmpty()) {
            if (!node.href.startsWith(u'#'))
                malformed(QStringLiteral("an external reference %1").arg(node.href));
            const Node* target = m_ids.value(node.href.mid(1));
            if (!target)
                malformed(QStringLiteral("a reference to a missing value %1").arg(node.href));
            return build(*target, depth + 1);
        }
        if (node.nil)
            return Value::null(node.xsiType);
        if (node.children.empty())
            return Value::scalar(node.text, node.xsiType);
        Value v = Value::compound(node.xsiType);
        for (const auto& c : node.children)
            v.append(c->name, build(*c, depth + 1));
        return v;
    }

private:
    void collectIds(const Node& node, int depth)
    {
        if (!node.id.isEmpty())
            m_ids.insert(node.id, &node);
        for (const auto& c : node.children)
            collectIds(*c, depth + 1);
    }

    QHash<QString, const Node*> m_ids;
};

QString textContent(const Node& node)
{
    QString out = node.text.trimmed();
    for (const auto& c : node.children) {
        const QString inner = textContent(*c);
        if (!inner.isEmpty())
            out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + inner;
    }
    return out;
}

Fault readFault(const Node& node)
{
    Fault f;
    // SOAP 1.1 fault parts are unqualified; some servers qualify them anyway.
    for (const auto& c : node.children) {
        if (c->name == u"faultcode")
            f.code = c->text.trimmed();
        else if (c->name == u"faultstring")
            f.string = c->text.trimmed();
        else if (c->name == u"faultactor")
            f.actor = c->text.trimmed();
        else if (c->name == u"detail")
            f.detail = textContent(*c);
    }
    // A fault in another SOAP version's form still says something worth showing.
    if (f.string.isEmpty())
        f.string = textContent(node);
    return f;
}

void readInto(QXmlStreamReader& reader, const QByteArray& body, const QByteArray& charset)
{
    const bool declared = body.startsWith("<?xml") || body.startsWith("\xEF\xBB\xBF") ||
                          body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF");
    if (!declared && !charset.isEmpty() && charset.compare("utf-8", Qt::CaseInsensitive) != 0) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            reader.addData(decoder.decode(body));
            return;
        }
    }
    reader.addData(body);
}

} // namespace

EnvelopeReader::Result EnvelopeReader::read(const QByteArray& body, const QByteArray& charset,
                                            const OperationInfo& operation)
{
    QXmlStreamReader reader;
    readInto(reader, body, charset);
    const std::unique_ptr<Node> root = parseTree(reader);
    const QString env = SoapEnvelopeNamespace.toString();
    if (root->name != u"Envelope")
        malformed(QStringLiteral("the root element is %1, not a SOAP envelope").arg(root->name));
    if (root->ns != env)
        malformed(QStringLiteral("the envelope's namespace %1 is not SOAP 1.1").arg(root->ns));
    const Node* bodyNode = root->child(env, u"Body");
    if (!bodyNode)
        malformed(QStringLiteral("the envelope has no body"));

    Result result;
    if (bodyNode->children.empty()) {
        if (!operation.resultName.isEmpty())
            malformed(QStringLiteral("the body is empty"));
        return result;
    }
    const Node& first = *bodyNode->children.front();
    if (first.name == u"Fault" && first.ns == env) {
        result.fault = readFault(first);
        return result;
    }

    const ValueBuilder builder(*bodyNode);
    Response& response = result.response;
    response.message = builder.build(first);
    for (const ParameterInfo& p : operation.parameters) {
        if (p.mode == ParameterMode::In)
            continue;
        if (const Node* n = first.child(QStringView(), p.name))
            response.outArguments.append(Argument{p.name, builder.build(*n)});
    }
    if (operation.resultName.isEmpty())
        return result;
    const Node* resultNode = first.child(QStringView(), operation.resultName);
    if (!resultNode) {
        // Servers differ in how they name the return part; the first part that is not an
        // out parameter is it.
        for (const auto& c : first.children) {
            const ParameterInfo* p = operation.parameter(c->name);
            if (!p || p->mode == ParameterMode::In) {
                resultNode = c.get();
                break;
            }
        }
    }
    if (!resultNode)
        malformed(QStringLiteral("the answer of %1 carries no %2")
                      .arg(operation.name, operation.resultName));
    response.result = builder.build(*resultNode);
    return result;
}

} // namespace talus::soap
