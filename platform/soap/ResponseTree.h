#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringView>

#include <vector>

class QXmlStreamReader;

namespace talus::soap {

// The elements of an answer as a compact tree: a flat list of nodes linked by index, names
// shared, text kept only where an element has some. Reading it is bounded: nesting depth,
// attributes per element, elements in all and a deadline; a breach throws CallError.
class ResponseTree
{
public:
    struct Limits
    {
        qsizetype maximumNodes = 0;
        int maximumDepth = 0;
        int maximumAttributes = 0;
        QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever);
    };

    using Index = qint32;
    static constexpr Index none = -1;

    // Reads every element of the document; body is the raw answer, scanned for elements with
    // too many attributes before the XML reader (whose cost grows with their square) sees it.
    static ResponseTree parse(QXmlStreamReader& reader, const QByteArray& body,
                              const Limits& limits);

    // Elements with more attributes than maximum; checks bytes of any ASCII-compatible or
    // UTF-16 encoding.
    static bool hasCrowdedElement(const QByteArray& body, int maximum);

    Index root() const { return m_nodes.empty() ? none : 0; }
    qsizetype size() const { return qsizetype(m_nodes.size()); }

    const QString& name(Index node) const { return m_names[size_t(at(node).name)]; }
    const QString& ns(Index node) const { return m_names[size_t(at(node).ns)]; }
    // The element's own text; for an element with children only text that is not blank.
    const QString& text(Index node) const;
    const QString& id(Index node) const { return extra(node).id; }
    const QString& href(Index node) const { return extra(node).href; }
    const QString& xsiType(Index node) const { return extra(node).xsiType; }
    bool nil(Index node) const { return at(node).nil; }

    Index firstChild(Index node) const { return at(node).firstChild; }
    Index next(Index node) const { return at(node).next; }
    bool hasChildren(Index node) const { return at(node).firstChild != none; }
    // The first child of that name (and namespace, unless ns is null), or none.
    Index child(Index node, QStringView ns, QStringView name) const;

private:
    struct Node
    {
        qint32 name = 0;
        qint32 ns = 0;
        Index firstChild = none;
        Index lastChild = none;
        Index next = none;
        qint32 text = -1;
        qint32 extra = -1;
        bool nil = false;
    };
    struct Extra
    {
        QString id;
        QString href;
        QString xsiType;
    };

    const Node& at(Index node) const { return m_nodes[size_t(node)]; }
    const Extra& extra(Index node) const;
    Index add(Index parent);
    void addText(Index node, QStringView text);

    std::vector<Node> m_nodes;
    std::vector<QString> m_names;
    std::vector<QString> m_texts;
    std::vector<Extra> m_extras;
};

} // namespace talus::soap
