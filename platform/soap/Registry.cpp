/*
 * Keeps interface and type descriptions in two lists and answers lookups by scanning them in
 * registration order. Registering runs the matching lookup first, so a key is held at most once.
 * Results point to entries the registry owns, so callers must not delete them.
 */
#include "soap/Registry.h"

#include <stdexcept>

namespace talus::soap {

Registry::Registry() = default;
Registry::~Registry() = default;

Registry& Registry::global()
{
    // Built on the first call, so code running during static initialisation can already register
    // here.
    static Registry registry;
    return registry;
}

void Registry::registerInterface(InterfaceInfo info)
{
    if (interfaceInfo(info.name))
        throw std::logic_error("SOAP interface registered twice: " + info.name.toStdString());
    // Each entry has its own allocation, so pointers handed out earlier stay valid when the vector
    // grows.
    m_interfaces.push_back(std::make_unique<InterfaceInfo>(std::move(info)));
}

void Registry::registerType(TypeInfo info)
{
    // The key is the pair: two units may each register the same class name.
    if (type(info.unit, info.className))
        throw std::logic_error("SOAP type registered twice: " + info.unit.toStdString() + "." +
                               info.className.toStdString());
    m_types.push_back(std::make_unique<TypeInfo>(std::move(info)));
}

const InterfaceInfo* Registry::interfaceInfo(QStringView name) const
{
    for (const auto& i : m_interfaces) {
        if (i->name == name)
            return i.get();
    }
    return nullptr;
}

QList<const InterfaceInfo*> Registry::interfaces() const
{
    QList<const InterfaceInfo*> out;
    for (const auto& i : m_interfaces)
        out.append(i.get());
    return out;
}

const TypeInfo* Registry::type(QStringView unit, QStringView className) const
{
    for (const auto& t : m_types) {
        if (t->unit == unit && t->className == className)
            return t.get();
    }
    return nullptr;
}

// XML names are not checked for uniqueness on registration, hence a list, empty when nothing
// matches.
QList<const TypeInfo*> Registry::typesByXmlName(QStringView unit, QStringView xmlName) const
{
    QList<const TypeInfo*> out;
    for (const auto& t : m_types) {
        if (t->unit == unit && t->xmlName == xmlName)
            out.append(t.get());
    }
    return out;
}

QList<const TypeInfo*> Registry::types(QStringView unit) const
{
    QList<const TypeInfo*> out;
    for (const auto& t : m_types) {
        if (t->unit == unit)
            out.append(t.get());
    }
    return out;
}

} // namespace talus::soap
