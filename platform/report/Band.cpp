/*
 * Keeps a band's elements in the order they were added, each in its own allocation, so a reference
 * from addElement stays valid as the vector grows.
 */
#include "platform/report/Band.h"

namespace talus::report {

Band::Band(Kind kind, const QString& name, double height)
    : m_kind(kind), m_name(name), m_height(height)
{
}

Band::~Band() = default;

Element& Band::addElement(Element::Kind kind, const QString& name)
{
    m_elements.push_back(std::make_unique<Element>(kind, name));
    return *m_elements.back();
}

Element* Band::findElement(QStringView name) const
{
    // Among duplicate names the first added wins.
    for (const auto& element : m_elements) {
        if (element->name().compare(name, Qt::CaseInsensitive) == 0)
            return element.get();
    }
    return nullptr;
}

} // namespace talus::report
