/*
 * Derives the names of a group's two bands from its own: Region gives RegionHeader and
 * RegionFooter.
 */
#include "platform/report/Group.h"

namespace talus::report {

Group::Group(const QString& name, const QString& field)
    : m_name(name), m_field(field),
      m_header(Band::Kind::GroupHeader, name + QStringLiteral("Header")),
      m_footer(Band::Kind::GroupFooter, name + QStringLiteral("Footer"))
{
}

} // namespace talus::report
