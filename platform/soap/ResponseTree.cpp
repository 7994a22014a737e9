/*
 * Turns the token stream of an XML answer into a flat node list linked by indexes. The raw bytes
 * are scanned for overfull tags first; then one loop over the reader adds a node per start tag,
 * using a stack of open elements to find its parent. Names, texts and the rarer attributes live in
 * side tables that nodes refer to by index, with -1 for no text or no extras. Limits are checked
 * before a node is added, and any failure leaves by exception, so no partial tree is returned.
 */
#include "soap/ResponseTree.h"

#include "soap/CallError.h"
#include "soap/EnvelopeWriter.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>

namespace talus::soap {

namespace {

[[noreturn]] void malformed(const QString& why)
{
    throw CallError(CallError::Kind::Malformed,
                    QStringLiteral("The answer is not a readable SOAP message: %1").arg(why));
}

// Drops the prefix: "xsd:int" gives "int", and a name without a colon is returned whole.
QString localPart(QStringView qname)
{
    const qsizetype colon = qname.indexOf(u':');
    return (colon < 0 ? qname : qname.mid(colon + 1)).toString();
}

bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The accessors return references, so a node without text needs a string that outlives the call.
const QString& emptyText()
{
    static const QString empty;
    return empty;
}

// How often the deadline is looked at, in reader tokens.
constexpr int kDeadlineStride = 256;

} // namespace

// Counts '=' outside quotes within a tag, one per attribute, so namespace declarations count too.
// With a maximum of 2, <a x="1" y="=" z="3"> returns true at z; the '=' inside the quotes of y is
// skipped. The zero bytes that UTF-16 puts beside ASCII characters match no test and change
// nothing.
bool ResponseTree::hasCrowdedElement(const QByteArray& body, int maximum)
{
    bool inTag = false;
    char quote = 0;
    int attributes = 0;
    for (const char c : body) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (!inTag) {
            // Quotes are ignored between tags; otherwise an apostrophe in text would hide the tags
            // after it.
            if (c == '<') {
                inTag = true;
                attributes = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '=') {
            if (++attributes > maximum)
                return true;
        } else if (c == '>') {
            inTag = false;
        }
    }
    return false;
}

const QString& ResponseTree::text(Index node) const
{
    const qint32 index = at(node).text;
    return index < 0 ? emptyText() : m_texts[size_t(index)];
}

const ResponseTree::Extra& ResponseTree::extra(Index node) const
{
    static const Extra empty;
    const qint32 index = at(node).extra;
    return index < 0 ? empty : m_extras[size_t(index)];
}

ResponseTree::Index ResponseTree::child(Index node, QStringView ns_, QStringView name_) const
{
    for (Index c = firstChild(node); c != none; c = next(c)) {
        if (name(c) == name_ && (ns_.isNull() || ns(c) == ns_))
            return c;
    }
    return none;
}

// Links the new node behind the parent's last child, so appending takes no walk along the
// siblings. Passing none adds a node without a parent, the root.
ResponseTree::Index ResponseTree::add(Index parent)
{
    const Index index = Index(m_nodes.size());
    m_nodes.emplace_back();
    if (parent != none) {
        // Taken only after emplace_back, which may move the nodes and would leave an earlier
        // reference dangling.
        Node& p = m_nodes[size_t(parent)];
        // Blank text before the first child is layout, not content.
        if (p.firstChild == none && p.text >= 0 && isBlank(m_texts[size_t(p.text)]))
            m_texts[size_t(p.text)].clear();
        if (p.lastChild == none)
            p.firstChild = index;
        else
            m_nodes[size_t(p.lastChild)].next = index;
        p.lastChild = index;
    }
    return index;
}

// The reader may deliver one text in several pieces, so pieces are joined. For <a> <b/> x </a> the
// first blank is stored, then cleared when b is added, and " x " is kept.
void ResponseTree::addText(Index node, QStringView text)
{
    Node& n = m_nodes[size_t(node)];
    if (n.firstChild != none && isBlank(text))
        return;
    if (n.text < 0) {
        m_texts.emplace_back();
        n.text = qint32(m_texts.size() - 1);
    }
    m_texts[size_t(n.text)] += text;
}

ResponseTree ResponseTree::parse(QXmlStreamReader& reader, const QByteArray& body,
                                 const Limits& limits)
{
    // Has to come before the first readNext, as the reader collects all attributes of an element
    // in one step.
    if (hasCrowdedElement(body, limits.maximumAttributes))
        malformed(QStringLiteral("an element with more than %1 attributes")
                      .arg(limits.maximumAttributes));
    ResponseTree tree;
    // Every element starts with '<': room for them all at once, no copy while growing.
    tree.m_nodes.reserve(size_t(std::min<qsizetype>(body.count('<'), limits.maximumNodes)));
    // The names table keeps a few names; a hash finds them when the answer has many.
    QHash<QString, qint32> names;
    // Returns the index of a name in m_names, adding it on first sight, so equal names share one
    // string.
    auto internName = [&](QStringView name) {
        const auto found = names.constFind(name.toString());
        if (found != names.cend())
            return *found;
        tree.m_names.push_back(name.toString());
        const qint32 index = qint32(tree.m_names.size() - 1);
        names.insert(tree.m_names.back(), index);
        return index;
    };
    internName(QStringView()); // index 0: the empty name
    std::vector<Index> stack;
    const QString xsi = SchemaInstanceNamespace.toString();
    int tokens = 0;
    while (!reader.atEnd()) {
        // The clock is read at token 256, 512 and so on, to keep its cost off the other tokens.
        if (++tokens % kDeadlineStride == 0 && limits.deadline.hasExpired())
            throw CallError(CallError::Kind::Timeout,
                            QStringLiteral("The answer was not read within the time-out"));
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            malformed(QStringLiteral("a document type declaration is not accepted"));
        case QXmlStreamReader::StartElement: {
            // The stack holds the open ancestors: with a maximum depth of 2, a third nested
            // element finds two entries and is refused.
            if (stack.size() >= size_t(limits.maximumDepth))
                malformed(
                    QStringLiteral("elements nested deeper than %1").arg(limits.maximumDepth));
            if (tree.size() >= limits.maximumNodes)
                throw CallError(CallError::Kind::TooLarge,
                                QStringLiteral("The answer holds more than %1 elements")
                                    .arg(limits.maximumNodes));
            // An empty stack with nodes present means the root has already closed.
            if (stack.empty() && !tree.m_nodes.empty())
                malformed(QStringLiteral("more than one root element"));
            const Index index = tree.add(stack.empty() ? none : stack.back());
            // Valid only until the next add; nothing in this block appends to m_nodes after it.
            Node& node = tree.m_nodes[size_t(index)];
            node.ns = internName(reader.namespaceUri());
            node.name = internName(reader.name());
            Extra extra;
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                if (a.namespaceUri().isEmpty() && a.name() == u"id")
                    extra.id = a.value().toString();
                else if (a.namespaceUri().isEmpty() && a.name() == u"href")
                    extra.href = a.value().toString();
                else if (a.namespaceUri() == xsi && a.name() == u"type")
                    extra.xsiType = localPart(a.value());
                else if (a.namespaceUri() == xsi && a.name() == u"nil")
                    node.nil = a.value() == u"true" || a.value() == u"1";
            }
            // Stored only when one of the three is set, so plain elements keep -1 and take no
            // entry.
            if (!extra.id.isEmpty() || !extra.href.isEmpty() || !extra.xsiType.isEmpty()) {
                tree.m_extras.push_back(std::move(extra));
                node.extra = qint32(tree.m_extras.size() - 1);
            }
            stack.push_back(index);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Characters outside the root have no node to hold them.
            if (!stack.empty())
                tree.addText(stack.back(), reader.text());
            break;
        default:
            break;
        }
    }
    // atEnd() is also true after a reader error, so leaving the loop does not prove the document
    // was read whole.
    if (reader.hasError())
        malformed(
            QStringLiteral("%1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber()));
    if (tree.m_nodes.empty())
        malformed(QStringLiteral("no root element"));
    return tree;
}

} // namespace talus::soap
