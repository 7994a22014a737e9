/*
 * Builds a complete BMP file in memory, headers first and then the pixels row by row. Each pixel
 * is decided on its own from its position: a border, a hatched disc with a ring on the left, and
 * bars on the right. The company code picks the colour and the number of bars, so the same code
 * and size give the same bytes.
 */
#include "Bitmap.h"

namespace talus::erp {

namespace {

void put16(Blob& out, std::uint32_t v)
{
    // BMP fields are little-endian, so the low byte goes first.
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(Blob& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

struct Rgb
{
    unsigned char r, g, b;
};

} // namespace

Blob companyLogoBitmap(std::int64_t companyCode, int width, int height)
{
    static const Rgb palette[] = {{0x1f, 0x4e, 0x96}, {0x2e, 0x7d, 0x32}, {0xb7, 0x1c, 0x1c},
                                  {0xef, 0x6c, 0x00}, {0x6a, 0x1b, 0x9a}, {0x00, 0x83, 0x8f}};
    const Rgb ink = palette[static_cast<std::size_t>(companyCode) % std::size(palette)];
    const Rgb white{0xff, 0xff, 0xff};

    // BMP rows must fill whole groups of 4 bytes. A width of 5 needs 15 bytes and is padded to 16;
    // 160 needs 480 and no padding.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    Blob out;
    out.reserve(54 + pixelBytes);
    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    put32(out, 54);
    // BITMAPINFOHEADER: bottom-up rows, no compression, 72 dpi.
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, pixelBytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);

    const int radius = height / 2 - 6;
    const int cx = height / 2, cy = height / 2;
    const int stripes = 3 + static_cast<int>(companyCode % 3);
    for (int y = 0; y < height; ++y) {
        const int top = height - 1 - y; // rows are stored bottom-up
        for (int x = 0; x < width; ++x) {
            Rgb c = white;
            const int dx = x - cx, dy = top - cy;
            const bool border = x < 2 || top < 2 || x >= width - 2 || top >= height - 2;
            const bool disc = dx * dx + dy * dy <= radius * radius;
            const bool ring = disc && dx * dx + dy * dy >= (radius - 5) * (radius - 5);
            const int barLeft = height + 4;
            const int barHeight = (height - 16) / (2 * stripes - 1);
            // Even bands are bars and odd ones gaps. For code 1 and height 64 there are 4 bars in
            // 7 bands of 6 rows; the first bar ends at x 152, the next at 140.
            const int band = (top - 8) / (barHeight > 0 ? barHeight : 1);
            const bool bar = x >= barLeft && x < width - 8 - 12 * (band / 2) && top >= 8 &&
                             band < 2 * stripes - 1 && band % 2 == 0;
            if (border || ring || bar || (disc && (dx + dy) % 7 == 0))
                c = ink;
            // Pixels are stored blue, green, red.
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (int pad = width * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

} // namespace talus::erp
