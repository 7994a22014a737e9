#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace talus::soap {

// One value of a SOAP message: nil, a scalar in its XML lexical form, or a compound
// (record or array) whose children keep their element names and their order.
class Value
{
public:
    enum class Kind
    {
        Null,
        Scalar,
        Compound
    };
    struct Child;

    Value();
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    static Value null(const QString& typeName = {});
    static Value scalar(const QString& text, const QString& typeName = {});
    static Value compound(const QString& typeName = {});

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isScalar() const { return m_kind == Kind::Scalar; }
    bool isCompound() const { return m_kind == Kind::Compound; }

    // Scalar text; empty for nil and compounds.
    const QString& text() const { return m_text; }
    // XML type: a built-in schema type ("int", "string", ...) or a registered class name.
    const QString& typeName() const { return m_typeName; }
    void setTypeName(const QString& typeName) { m_typeName = typeName; }
    // Namespace of the children's elements when the registration does not give one.
    const QString& xmlNamespace() const { return m_namespace; }
    void setXmlNamespace(const QString& ns) { m_namespace = ns; }

    // Appends a child; a nil or scalar value becomes a compound.
    Value& append(const QString& name, const Value& value);
    Value& append(const QString& name, Value&& value);
    // Room for that many children, for a caller that knows how many will come.
    void reserveChildren(qsizetype count);
    qsizetype childCount() const;
    const QString& childName(qsizetype index) const;
    const Value& child(qsizetype index) const;
    Value& child(qsizetype index);
    void renameChild(qsizetype index, const QString& name);
    // First child of that name, or null when there is none.
    const Value* find(QStringView name) const;
    // First child of that name, or a nil value.
    Value field(QStringView name) const;
    // Children in order; with a name, only those of that name.
    QList<Value> children(QStringView name = {}) const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Kind m_kind = Kind::Null;
    QString m_text;
    QString m_typeName;
    QString m_namespace;
    // Shared between copies until one of them changes: a value taken out of a large answer
    // costs no copy of its children.
    std::shared_ptr<std::vector<Child>> m_children;

    const std::vector<Child>& childList() const;
    std::vector<Child>& ownChildren();
};

struct Value::Child
{
    QString name;
    Value value;
};

// A named argument of a call, or an out value of a response.
struct Argument
{
    QString name;
    Value value;
};
using Arguments = QList<Argument>;

} // namespace talus::soap
