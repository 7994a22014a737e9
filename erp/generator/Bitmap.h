#pragma once

#include "RowSink.h"

#include <cstdint>

namespace talus::erp {

// A small 24-bit Windows bitmap (BMP) to serve as a company logo: an emblem and bars in a
// colour of the company's own.
Blob companyLogoBitmap(std::int64_t companyCode, int width = 160, int height = 64);

} // namespace talus::erp
