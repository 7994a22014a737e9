/*
 * Implements a value tree whose copies share their child lists until one of them is changed. Reads
 * go through childList(), which never allocates; changes go through ownChildren(), which first
 * makes the list exclusive to this value. A mutator that bypassed it would alter other copies as
 * well.
 */
#include "soap/Value.h"

namespace talus::soap {

Value::Value() = default;
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

const std::vector<Value::Child>& Value::childList() const
{
    static const std::vector<Child> none;
    return m_children ? *m_children : none;
}

// With a use count of 1 the list is changed in place; with 2 or more it is copied first and the
// others keep the old one. The copy is one level deep, since the copied children still share their
// own lists.
std::vector<Value::Child>& Value::ownChildren()
{
    if (!m_children)
        m_children = std::make_shared<std::vector<Child>>();
    else if (m_children.use_count() > 1)
        m_children = std::make_shared<std::vector<Child>>(*m_children);
    return *m_children;
}

// Leaves the kind as it is; only append makes the value a compound.
void Value::reserveChildren(qsizetype count)
{
    ownChildren().reserve(size_t(count));
}

Value Value::null(const QString& typeName)
{
    Value v;
    v.m_typeName = typeName;
    return v;
}

Value Value::scalar(const QString& text, const QString& typeName)
{
    Value v;
    v.m_kind = Kind::Scalar;
    v.m_text = text;
    v.m_typeName = typeName;
    return v;
}

Value Value::compound(const QString& typeName)
{
    Value v;
    v.m_kind = Kind::Compound;
    v.m_typeName = typeName;
    return v;
}

// The returned reference lets a caller fill the child in place; use it before the next append,
// which may move the list.
Value& Value::append(const QString& name, const Value& value)
{
    m_kind = Kind::Compound;
    m_text.clear();
    std::vector<Child>& children = ownChildren();
    children.push_back(Child{name, value});
    return children.back().value;
}

Value& Value::append(const QString& name, Value&& value)
{
    m_kind = Kind::Compound;
    m_text.clear();
    std::vector<Child>& children = ownChildren();
    children.push_back(Child{name, std::move(value)});
    return children.back().value;
}

qsizetype Value::childCount() const
{
    return qsizetype(childList().size());
}

const QString& Value::childName(qsizetype index) const
{
    return childList().at(size_t(index)).name;
}

const Value& Value::child(qsizetype index) const
{
    return childList().at(size_t(index)).value;
}

// Throws std::out_of_range for a bad index. Even a caller that only reads through this overload
// detaches a shared list.
Value& Value::child(qsizetype index)
{
    (void)childList().at(size_t(index)); // range check before copying anything
    return ownChildren().at(size_t(index)).value;
}

void Value::renameChild(qsizetype index, const QString& name)
{
    (void)childList().at(size_t(index));
    ownChildren().at(size_t(index)).name = name;
}

const Value* Value::find(QStringView name) const
{
    for (const Child& c : childList()) {
        if (c.name == name)
            return &c.value;
    }
    return nullptr;
}

// An absent child and a nil child can look alike here; find() tells them apart.
Value Value::field(QStringView name) const
{
    const Value* v = find(name);
    return v ? *v : Value();
}

QList<Value> Value::children(QStringView name) const
{
    QList<Value> out;
    for (const Child& c : childList()) {
        if (name.isEmpty() || c.name == name)
            out.append(c.value);
    }
    return out;
}

// Child order, type names and namespaces count too. Sizes are compared first, so the loop can
// index both lists.
bool Value::operator==(const Value& other) const
{
    const std::vector<Child>& mine = childList();
    const std::vector<Child>& theirs = other.childList();
    if (m_kind != other.m_kind || m_text != other.m_text || m_typeName != other.m_typeName ||
        m_namespace != other.m_namespace || mine.size() != theirs.size())
        return false;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (mine[i].name != theirs[i].name || mine[i].value != theirs[i].value)
            return false;
    }
    return true;
}

} // namespace talus::soap
