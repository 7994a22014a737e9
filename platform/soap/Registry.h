#pragma once

#include "soap/ServiceInfo.h"

#include <memory>
#include <vector>

namespace talus::soap {

// The registrations of invokable interfaces and their data types. The library's units
// fill the global registry once at load; it is read afterwards and never changes.
class Registry
{
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    static Registry& global();

    // Throws std::logic_error when an interface of that name is registered already.
    void registerInterface(InterfaceInfo info);
    // Throws std::logic_error when the unit holds that class name already.
    void registerType(TypeInfo info);

    const InterfaceInfo* interfaceInfo(QStringView name) const;
    // In registration order.
    QList<const InterfaceInfo*> interfaces() const;
    const TypeInfo* type(QStringView unit, QStringView className) const;
    // Every class registered under that XML name in the unit, in registration order.
    QList<const TypeInfo*> typesByXmlName(QStringView unit, QStringView xmlName) const;
    QList<const TypeInfo*> types(QStringView unit) const;

private:
    std::vector<std::unique_ptr<InterfaceInfo>> m_interfaces;
    std::vector<std::unique_ptr<TypeInfo>> m_types;
};

} // namespace talus::soap
