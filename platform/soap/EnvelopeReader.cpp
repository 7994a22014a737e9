/*
 * Turns the bytes of an answer into a fault or into the values of an operation. read() picks the
 * decoding, parses the body into a ResponseTree under limits, checks the envelope, and takes the
 * first element in Body as the message. A ValueBuilder then makes values from tree nodes,
 * following references by id, and read() picks the out parameters and the result from them.
 * Parsing and building share the same deadline but have separate limits on their number of
 * elements and values.
 */
#include "soap/EnvelopeReader.h"

#include "soap/EnvelopeWriter.h"
#include "soap/ResponseTree.h"

#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace talus::soap {

namespace {

using Index = ResponseTree::Index;

[[noreturn]] void malformed(const QString& why)
{
    throw CallError(CallError::Kind::Malformed,
                    QStringLiteral("The answer is not a readable SOAP message: %1").arg(why));
}

// Builds values from the tree, following references. Every value built counts, also each
// time a shared (referenced) value is used again, so references cannot multiply the work.
class ValueBuilder
{
public:
    // The ids must be known before the first build(), since a reference may point forward to an
    // element that comes later in the body.
    ValueBuilder(const ResponseTree& tree, Index body, qsizetype maximumValues,
                 QDeadlineTimer deadline)
        : m_tree(tree), m_maximum(maximumValues), m_deadline(deadline)
    {
        collectIds(body);
    }

    // Depth grows with each step to a child and each step through a reference. A value that refers
    // back to itself therefore ends as Malformed once depth reaches 101, instead of recursing
    // without end.
    Value build(Index node, int depth = 0)
    {
        if (depth > EnvelopeReader::maximumDepth)
            malformed(QStringLiteral("references nested deeper than %1")
                          .arg(EnvelopeReader::maximumDepth));
        count();
        const QString& href = m_tree.href(node);
        // A reference is followed before anything else is looked at, so an element with an href
        // has its own text, children and type ignored in favour of the target's.
        if (!href.isEmpty()) {
            if (!href.startsWith(u'#'))
                malformed(QStringLiteral("an external reference %1").arg(href));
            const Index target = m_ids.value(href.mid(1), ResponseTree::none);
            if (target == ResponseTree::none)
                malformed(QStringLiteral("a reference to a missing value %1").arg(href));
            return build(target, depth + 1);
        }
        if (m_tree.nil(node))
            return Value::null(m_tree.xsiType(node));
        if (!m_tree.hasChildren(node))
            return Value::scalar(m_tree.text(node), m_tree.xsiType(node));
        Value v = Value::compound(m_tree.xsiType(node));
        qsizetype count = 0;
        // Children are counted first so that room for them is reserved in one step.
        for (Index c = m_tree.firstChild(node); c != ResponseTree::none; c = m_tree.next(c))
            ++count;
        v.reserveChildren(count);
        for (Index c = m_tree.firstChild(node); c != ResponseTree::none; c = m_tree.next(c))
            v.append(m_tree.name(c), build(c, depth + 1));
        return v;
    }

private:
    void count()
    {
        if (++m_built > m_maximum)
            throw CallError(
                CallError::Kind::TooLarge,
                QStringLiteral("The answer's references make more than %1 values").arg(m_maximum));
        // The clock is read once per 256 values, which keeps the test cheap while a large answer
        // is still stopped soon after the deadline.
        if (m_built % 256 == 0 && m_deadline.hasExpired())
            throw CallError(CallError::Kind::Timeout,
                            QStringLiteral("The answer was not read within the time-out"));
    }

    void collectIds(Index node)
    {
        // If an id occurs twice, the later element replaces the earlier one.
        if (!m_tree.id(node).isEmpty())
            m_ids.insert(m_tree.id(node), node);
        for (Index c = m_tree.firstChild(node); c != ResponseTree::none; c = m_tree.next(c))
            collectIds(c);
    }

    const ResponseTree& m_tree;
    qsizetype m_maximum;
    QDeadlineTimer m_deadline;
    qsizetype m_built = 0;
    // Keys are the bare ids; build() strips the "#" from an href before it looks here.
    QHash<QString, Index> m_ids;
};

// Joins the text of a node and its descendants with single spaces, the node's own text first. A
// node with text "a" and a child with text "b" gives "a b"; empty parts add no space.
QString textContent(const ResponseTree& tree, Index node)
{
    QString out = tree.text(node).trimmed();
    for (Index c = tree.firstChild(node); c != ResponseTree::none; c = tree.next(c)) {
        const QString inner = textContent(tree, c);
        if (!inner.isEmpty())
            out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + inner;
    }
    return out;
}

Fault readFault(const ResponseTree& tree, Index node)
{
    Fault f;
    // SOAP 1.1 fault parts are unqualified; some servers qualify them anyway.
    for (Index c = tree.firstChild(node); c != ResponseTree::none; c = tree.next(c)) {
        const QString& name = tree.name(c);
        if (name == u"faultcode")
            f.code = tree.text(c).trimmed();
        else if (name == u"faultstring")
            f.string = tree.text(c).trimmed();
        else if (name == u"faultactor")
            f.actor = tree.text(c).trimmed();
        else if (name == u"detail")
            f.detail = textContent(tree, c);
    }
    // A fault in another SOAP version's form still says something worth showing.
    if (f.string.isEmpty())
        f.string = textContent(tree, node);
    return f;
}

void readInto(QXmlStreamReader& reader, const QByteArray& body, const QByteArray& charset)
{
    // A byte order mark or XML declaration lets QXmlStreamReader find the encoding itself, so the
    // raw bytes go in. The header's charset counts only without these, and an unknown charset name
    // also falls back to the raw bytes.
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

qsizetype EnvelopeReader::maximumValues(qsizetype bodySize)
{
    // Even a compact answer spends a dozen bytes on an element ("<int>1</int>").
    return 4096 + bodySize / 12;
}

EnvelopeReader::Result EnvelopeReader::read(const QByteArray& body, const QByteArray& charset,
                                            const OperationInfo& operation, QDeadlineTimer deadline)
{
    QXmlStreamReader reader;
    readInto(reader, body, charset);
    const ResponseTree tree = ResponseTree::parse(
        reader, body, {maximumValues(body.size()), maximumDepth, maximumAttributes, deadline});
    const Index root = tree.root();
    const QString env = SoapEnvelopeNamespace.toString();
    if (tree.name(root) != u"Envelope")
        malformed(
            QStringLiteral("the root element is %1, not a SOAP envelope").arg(tree.name(root)));
    if (tree.ns(root) != env)
        malformed(QStringLiteral("the envelope's namespace %1 is not SOAP 1.1").arg(tree.ns(root)));
    const Index bodyNode = tree.child(root, env, u"Body");
    if (bodyNode == ResponseTree::none)
        malformed(QStringLiteral("the envelope has no body"));

    Result result;
    // Later siblings in Body are not read as messages, but their ids are collected, so references
    // in the message can reach them.
    const Index first = tree.firstChild(bodyNode);
    if (first == ResponseTree::none) {
        if (!operation.resultName.isEmpty())
            malformed(QStringLiteral("the body is empty"));
        return result;
    }
    if (tree.name(first) == u"Fault" && tree.ns(first) == env) {
        result.fault = readFault(tree, first);
        return result;
    }

    // References may use a value more than once; past twice the elements they are refused.
    ValueBuilder builder(tree, bodyNode, 2 * maximumValues(body.size()), deadline);
    Response& response = result.response;
    response.message = builder.build(first);
    // The result and out parts are children of the message: shared, not built again.
    const bool sameChildren = tree.href(first).isEmpty() && !tree.nil(first);
    // build() appends one value per child in tree order, so the position of a node among its
    // siblings is also its index in the message. A node not found that way is built anew.
    const auto part = [&](Index node) {
        qsizetype position = 0;
        for (Index c = tree.firstChild(first); sameChildren && c != ResponseTree::none;
             c = tree.next(c), ++position) {
            if (c == node)
                return std::as_const(response.message).child(position);
        }
        return builder.build(node);
    };
    // An out parameter that the answer lacks is left out of outArguments without an error, unlike
    // a missing result.
    for (const ParameterInfo& p : operation.parameters) {
        if (p.mode == ParameterMode::In)
            continue;
        if (const Index n = tree.child(first, QStringView(), p.name); n != ResponseTree::none)
            response.outArguments.append(Argument{p.name, part(n)});
    }
    if (operation.resultName.isEmpty())
        return result;
    Index resultNode = tree.child(first, QStringView(), operation.resultName);
    if (resultNode == ResponseTree::none) {
        // Servers differ in how they name the return part; the first part that is not an
        // out parameter is it.
        for (Index c = tree.firstChild(first); c != ResponseTree::none; c = tree.next(c)) {
            const ParameterInfo* p = operation.parameter(tree.name(c));
            // With an out parameter "total" and the children "total" and "return", the loop passes
            // over "total" and takes "return". An element named like an in parameter can be the
            // result too.
            if (!p || p->mode == ParameterMode::In) {
                resultNode = c;
                break;
            }
        }
    }
    // A result element marked nil gets past this test and gives a null value; only an absent one
    // is an error.
    if (resultNode == ResponseTree::none)
        malformed(QStringLiteral("the answer of %1 carries no %2")
                      .arg(operation.name, operation.resultName));
    response.result = part(resultNode);
    return result;
}

} // namespace talus::soap
