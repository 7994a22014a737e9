#pragma once

#include <QString>

namespace talus::xlsx {

// Whether a spreadsheet file holds every part whole. A ZIP that ends well can still carry
// parts cut short: the library copies each sheet from a temporary file whose failed writes
// it does not notice (a full disk, a size limit), and zips what got there. Every XML part
// must inflate cleanly and end with its root element's closing tag.
class ZipContents
{
public:
    static bool xmlPartsAreWhole(const QString& path);
};

} // namespace talus::xlsx
