#include "soap/Value.h"

namespace talus::soap {

Value::Value() = default;
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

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

Value& Value::append(const QString& name, const Value& value)
{
    m_kind = Kind::Compound;
    m_text.clear();
    m_children.push_back(Child{name, value});
    return m_children.back().value;
}

qsizetype Value::childCount() const
{
    return qsizetype(m_children.size());
}

const QString& Value::childName(qsizetype index) const
{
    return m_children.at(size_t(index)).name;
}

const Value& Value::child(qsizetype index) const
{
    return m_children.at(size_t(index)).value;
}

Value& Value::child(qsizetype index)
{
    return m_children.at(size_t(index)).value;
}

void Value::renameChild(qsizetype index, const QString& name)
{
    m_children.at(size_t(index)).name = name;
}

const Value* Value::find(QStringView name) const
{
    for (const Child& c : m_children) {
        if (c.name == name)
            return &c.value;
    }
    return nullptr;
}

Value Value::field(QStringView name) const
{
    const Value* v = find(name);
    return v ? *v : Value();
}

QList<Value> Value::children(QStringView name) const
{
    QList<Value> out;
    for (const Child& c : m_children) {
        if (name.isEmpty() || c.name == name)
            out.append(c.value);
    }
    return out;
}

bool Value::operator==(const Value& other) const
{
    if (m_kind != other.m_kind || m_text != other.m_text || m_typeName != other.m_typeName ||
        m_namespace != other.m_namespace || m_children.size() != other.m_children.size())
        return false;
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].name != other.m_children[i].name ||
            m_children[i].value != other.m_children[i].value)
            return false;
    }
    return true;
}

} // namespace talus::soap
