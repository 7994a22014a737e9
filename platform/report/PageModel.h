#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <type_traits>
#include <vector>

namespace talus::report {

// One positioned thing on a generated page. Positions are millimetres from the paper's
// top-left corner.
struct PageItem
{
    enum class Kind : quint8
    {
        Text,             // text drawn in rect with alignment, never clipped
        Line,             // from rect.topLeft() to rect.bottomRight()
        Rectangle,        // outline colour/penWidth, fill
        RoundedRectangle, // as Rectangle
        Ellipse,          // as Rectangle
        Image             // image stretched to rect
    };

    Kind kind = Kind::Text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QRgb color = 0xff000000; // text, line or outline colour; alpha 0 = none
    QRgb fill = 0;           // fill of shapes; alpha 0 = none
    float penWidth = 0;      // points
    QRectF rect;
    QString text;
    QString fullText; // a text shortened to fit its box: the whole of it (find matches it)
    QFont font;
    QImage image;
    QString element; // name of the element that produced it
    QVariant cell;   // texts: what the band's cell tag said when it printed (see Band)

    PageItem() = default;
    PageItem(const PageItem&) = default;
    PageItem& operator=(const PageItem&) = default;
    // Moves that cannot throw: vectors of items then move them when they grow, not copy.
    PageItem(PageItem&&) noexcept = default;
    PageItem& operator=(PageItem&&) noexcept = default;
    ~PageItem() = default;
};

// Where one band (or the part of it on this page) printed, in mm from the paper's top.
struct PageBand
{
    QString name;
    double top = 0;
    double height = 0;
    bool continued = false; // the band began on an earlier page
};

// A generated page: what the painter draws and what tests inspect.
struct Page
{
    int number = 0; // 1-based
    QSizeF size;    // paper size in mm, orientation applied
    std::vector<PageItem> items;
    std::vector<PageBand> bands;

    QStringList texts() const;                              // texts of all Text items, in order
    const PageItem* findText(const QString& text) const;    // first Text item with that text
    const PageItem* findElement(const QString& name) const; // first item of that element
    std::vector<const PageItem*> itemsOf(const QString& element) const; // all its items
    const PageBand* findBand(const QString& name) const; // first placement of that band
    int bandCount(const QString& name) const;            // placements of that band
};

static_assert(std::is_nothrow_move_constructible_v<PageItem>);
static_assert(std::is_nothrow_move_constructible_v<PageBand>);
static_assert(std::is_nothrow_move_constructible_v<Page>);

} // namespace talus::report
