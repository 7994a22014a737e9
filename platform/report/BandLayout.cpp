/*
 * Turns one band and the current data row into a LaidBand of positioned page items. layoutBand
 * runs the BeforePrint handler, measures the visible elements, moves those below a growing one
 * down, then has placeElement emit their items in element order. Free-space growth, cut filtering
 * and cell tags come last, because they need the finished item list. Page variables are emitted
 * with empty text and noted in out.variables; pageVariableText and provisionalPageVariableText
 * give their text once a page number exists.
 */
#include "platform/report/BandLayout_p.h"

#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/report/RunState_p.h"
#include "platform/report/Traversal_p.h"

#include <algorithm>
#include <cmath>

namespace talus::report {

namespace {

// Tolerance for comparing positions, so rounding in summed heights does not make touching edges
// look like overlaps.
constexpr double Eps = 1e-6;

bool isPageVariable(const Element& e)
{
    // The kind must be tested first: variable() is PageNumber by default on every element, so a
    // plain label would otherwise pass as a page number.
    if (e.kind() != Element::Kind::SystemVariable)
        return false;
    const auto v = e.variable();
    return v == Element::Variable::PageNumber || v == Element::Variable::PageCount ||
           v == Element::Variable::PageSet;
}

bool isWrapped(const Element& e)
{
    return e.kind() == Element::Kind::Memo || e.kind() == Element::Kind::DBMemo;
}

QRgb rgbOf(const QColor& color)
{
    // An invalid colour becomes 0, fully transparent, which addFill takes as no fill; rgba() on an
    // invalid QColor would give opaque black.
    return color.isValid() ? color.rgba() : 0;
}

QString formatValue(const QVariant& value, const Element& e, RunState& run)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const double number = value.toDouble();
        if (!e.displayFormat().isEmpty())
            return run.numberFormat(e.displayFormat())
                .format(number, run.locale, e.blankWhenZero());
        if (e.blankWhenZero() && number == 0)
            return {};
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3, not
        // 0.30000000000000004.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return run.locale.toString(number, 'g', 15);
        return value.toString();
    }
    case QMetaType::QDate:
        return value.toDate().toString(e.displayFormat().isEmpty() ? QStringLiteral("dd/MM/yyyy")
                                                                   : e.displayFormat());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!e.displayFormat().isEmpty())
            return dt.toString(e.displayFormat());
        // A timestamp at exactly midnight is taken for a plain date and prints without its time.
        return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                    : QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // Some drivers hand exact decimals over as text: a number format still applies.
        bool isNumber = false;
        const double number = value.toString().toDouble(&isNumber);
        // Without a 0 or # in the format the text stays as it came, so a code such as "00123"
        // keeps its leading zeros.
        if (isNumber && (e.displayFormat().contains(u'0') || e.displayFormat().contains(u'#')))
            return run.numberFormat(e.displayFormat())
                .format(number, run.locale, e.blankWhenZero());
        return value.toString();
    }
    default:
        return value.toString();
    }
}

QString dateVariableText(const Element& e, const QDateTime& now)
{
    QString format = e.displayFormat();
    switch (e.variable()) {
    case Element::Variable::Date:
        return now.date().toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format);
    case Element::Variable::Time:
        return now.time().toString(format.isEmpty() ? QStringLiteral("hh:mm:ss") : format);
    default:
        return now.toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : format);
    }
}

QString textOf(const Element& e, const EvalContext& context, RunState& run)
{
    switch (e.kind()) {
    case Element::Kind::DBText:
    case Element::Kind::DBMemo:
        return formatValue(context.value(e), e, run);
    case Element::Kind::Sum: {
        const double total = context.sum(e);
        if (e.displayFormat().isEmpty())
            return e.blankWhenZero() && total == 0 ? QString()
                                                   : run.locale.toString(total, 'g', 15);
        return run.numberFormat(e.displayFormat()).format(total, run.locale, e.blankWhenZero());
    }
    case Element::Kind::SystemVariable:
        return isPageVariable(e) ? QString() : dateVariableText(e, run.now);
    default:
        return e.text();
    }
}

// An element as it will print: its place, how much it grows, what it holds.
struct Placed
{
    const Element* element = nullptr;
    // Anchored box in band coordinates, before any shift or growth; the push-down step compares
    // these positions.
    QRectF rect;
    // Height needed beyond rect by a stretching memo or a child report; 0 for the rest.
    double grow = 0;
    // Distance this element moves down because of growth above it.
    double shift = 0;
    QStringList lines;
    double lineHeight = 0;
    // Moved out by placeElement, so a Placed can be emitted only once.
    LaidBand child;
};

PageItem baseItem(const Element& e, PageItem::Kind kind, const QRectF& rect)
{
    PageItem item;
    item.kind = kind;
    item.rect = rect;
    item.element = e.name();
    item.color = rgbOf(e.color());
    return item;
}

void addFill(LaidBand& out, const Element& e, const QRectF& rect, bool splittable)
{
    const QRgb fill = rgbOf(e.background());
    if (qAlpha(fill) == 0)
        return;
    PageItem item = baseItem(e, PageItem::Kind::Rectangle, rect);
    item.color = 0;
    item.fill = fill;
    // The index is taken before push_back, so it names the fill about to be added. A splittable
    // fill does not block page breaks in filterCuts.
    if (splittable)
        out.splittable.push_back(int(out.items.size()));
    out.items.push_back(std::move(item));
}

void addText(LaidBand& out, const Element& e, const QRectF& rect, const QString& text)
{
    PageItem item = baseItem(e, PageItem::Kind::Text, rect);
    item.alignment = e.alignment();
    item.text = text;
    item.font = e.font();
    out.items.push_back(std::move(item));
}

// Screen and printer round glyph advances differently from the reference device: texts are
// fitted and wrapped to a little less than their box.
constexpr double DeviceSlack = 0.97;

// A text without letters is a figure (amount, date, number): it keeps every character.
bool isFigure(const QString& text)
{
    // Spaces, signs and separators are allowed: "1.234,50-" is a figure, "12 kg" is not.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Nothing prints past its box: a name loses its end to "…", a figure gets a smaller font,
// since a finance report never hides digits.
void addFittedText(LaidBand& out, const Element& e, const QRectF& rect, const QString& text,
                   const TextMeasure& measure)
{
    // The item goes in with its whole text and is then adjusted in place, so every early return
    // below leaves a complete item.
    addText(out, e, rect, text);
    const double room = rect.width() * DeviceSlack;
    if (text.isEmpty() || room <= 0)
        return;
    PageItem& item = out.items.back();
    double natural = measure.width(text, item.font);
    if (natural <= room)
        return;
    if (!isFigure(text)) {
        item.text = measure.elided(text, item.font, room);
        // A filled fullText marks the item as shortened; growIntoFreeSpace works from it. Figures
        // never get one.
        item.fullText = text;
        return;
    }
    // Width is only roughly proportional to font size, so retries take off a further 5 percent.
    // With room 20 and a natural width of 25, the first factor is 0.8 and 8 pt becomes 6.4 pt; if
    // that still measures 20.2, the next factor is 20 / 20.2 * 0.95, about 0.94. Eight tries bound
    // the loop.
    for (int attempt = 0; attempt < 8 && natural > room; ++attempt) {
        const double factor = room / natural * (attempt == 0 ? 1.0 : 0.95);
        // A font sized in pixels reports a point size of -1, so its pixel size is scaled instead,
        // never below 1.
        if (item.font.pointSizeF() > 0)
            item.font.setPointSizeF(item.font.pointSizeF() * factor);
        else
            item.font.setPixelSize(std::max(1, int(item.font.pixelSize() * factor)));
        natural = measure.width(text, item.font);
    }
}

// A shortened text that may grow: the room up to the next text printed on its line (or the
// band's edge), the whole text when it fits there.
void growIntoFreeSpace(LaidBand& out, size_t index, double bandWidth, const TextMeasure& measure)
{
    PageItem& item = out.items[index];
    double limit = bandWidth;
    // Only non-empty texts that start further right and overlap the item vertically limit it;
    // lines, fills and images do not.
    for (size_t i = 0; i < out.items.size(); ++i) {
        const PageItem& other = out.items[i];
        if (i == index || other.kind != PageItem::Kind::Text || other.text.isEmpty() ||
            other.rect.left() <= item.rect.left() || other.rect.bottom() <= item.rect.top() ||
            other.rect.top() >= item.rect.bottom())
            continue;
        // A right-aligned figure leaves the left of its box free: up to its digits, and a gap.
        const double starts = (other.alignment & Qt::AlignRight)
                                  ? other.rect.right() - measure.width(other.text, other.font) - 1.0
                                  : other.rect.left();
        // For a right-aligned box from 60 to 90 whose digits measure 12, starts is 90 - 12 - 1 =
        // 77, so the item may run up to 77 instead of 60. When the digits nearly fill the box, the
        // inner max falls back to its left edge.
        limit = std::min(limit, std::max(other.rect.left(), starts));
    }
    const double room = (limit - item.rect.left()) * DeviceSlack;
    // The box only ever widens: if the next text begins inside it, the item keeps its present
    // shortening.
    if (room <= item.rect.width() * DeviceSlack)
        return;
    // Dividing by DeviceSlack turns usable width back into box width, so the right edge lands
    // exactly on limit.
    item.rect.setRight(item.rect.left() + room / DeviceSlack);
    item.text = measure.elided(item.fullText, item.font, room);
    if (item.text == item.fullText)
        item.fullText.clear();
}

QRectF lineRect(const Element& e, const QRectF& r)
{
    // Each case collapses the box to one edge, giving a rectangle of zero width or height whose
    // corners are the line's two ends.
    switch (e.linePosition()) {
    case Element::LinePosition::Top:
        return QRectF(r.topLeft(), QPointF(r.right(), r.top()));
    case Element::LinePosition::Bottom:
        return QRectF(QPointF(r.left(), r.bottom()), r.bottomRight());
    case Element::LinePosition::Left:
        return QRectF(r.topLeft(), QPointF(r.left(), r.bottom()));
    case Element::LinePosition::Right:
        return QRectF(QPointF(r.right(), r.top()), r.bottomRight());
    }
    return r;
}

QRectF imageRect(const Element& e, const QRectF& r)
{
    if (!e.keepAspectRatio() || e.image().isNull())
        return r;
    // A 200 x 100 image in a 40 x 40 mm box scales to 40 x 20 and is centred, 10 mm below the top.
    QSizeF size = QSizeF(e.image().size()).scaled(r.size(), Qt::KeepAspectRatio);
    return QRectF(r.left() + (r.width() - size.width()) / 2,
                  r.top() + (r.height() - size.height()) / 2, size.width(), size.height());
}

void placeElement(LaidBand& out, Placed& p, double bandHeight, const EvalContext& context,
                  RunState& run)
{
    const Element& e = *p.element;
    QRectF r = p.rect.translated(0, p.shift);
    // Needs the band's final height, so layoutBand settles that before placing anything. The max
    // stops the box from turning inside out when the element starts below the band's bottom.
    if (e.stretchWithBand())
        r.setBottom(std::max(r.top(), bandHeight));
    switch (e.kind()) {
    case Element::Kind::Line: {
        PageItem item = baseItem(e, PageItem::Kind::Line, lineRect(e, r));
        item.penWidth = float(e.penWidth());
        const bool vertical = e.linePosition() == Element::LinePosition::Left ||
                              e.linePosition() == Element::LinePosition::Right;
        // A vertical line that follows the band may be divided by a page break; marking it
        // splittable keeps it from blocking every cut along its length.
        if (vertical && e.stretchWithBand())
            out.splittable.push_back(int(out.items.size()));
        out.items.push_back(std::move(item));
        return;
    }
    case Element::Kind::Shape: {
        // Indexed by ShapeType, so the order here must match that enum.
        static constexpr PageItem::Kind kinds[] = {
            PageItem::Kind::Rectangle, PageItem::Kind::RoundedRectangle, PageItem::Kind::Ellipse};
        PageItem item = baseItem(e, kinds[int(e.shapeType())], r);
        item.penWidth = float(e.penWidth());
        if (e.penWidth() <= 0)
            item.color = 0;
        item.fill = rgbOf(e.background());
        // Only a plain rectangle still looks right in two pieces; rounded corners and ellipses
        // must stay whole.
        if (e.stretchWithBand() && e.shapeType() == Element::ShapeType::Rectangle)
            out.splittable.push_back(int(out.items.size()));
        out.items.push_back(std::move(item));
        return;
    }
    case Element::Kind::Image: {
        if (e.image().isNull())
            return;
        PageItem item = baseItem(e, PageItem::Kind::Image, imageRect(e, r));
        item.image = e.image();
        out.items.push_back(std::move(item));
        return;
    }
    case Element::Kind::SubReport: {
        // The block may move to the next page as a whole, before or after its neighbours.
        const double bottom = r.top() + p.child.height;
        // The bottom edge is computed before this call because the move may leave p.child empty.
        out.append(std::move(p.child), r.left(), r.top(), e.keepTogether());
        out.cuts.push_back(r.top());
        out.cuts.push_back(bottom);
        return;
    }
    case Element::Kind::Memo:
    case Element::Kind::DBMemo: {
        // The fill has to cover the added lines too: a 10 mm memo with a grow of 6 gets a 16 mm
        // box.
        if (p.grow > 0)
            r.setHeight(p.rect.height() + p.grow);
        addFill(out, e, r, true);
        for (int i = 0; i < p.lines.size(); ++i) {
            const double top = r.top() + i * p.lineHeight;
            // Every line after the first offers its top as a page break: a memo starting at 10
            // with 4 mm lines offers 14, 18 and so on.
            if (i > 0)
                out.cuts.push_back(top);
            // Lines are fitted one by one, so a line still too wide after wrapping is shortened or
            // shrunk without touching the others.
            addFittedText(out, e, QRectF(r.left(), top, r.width(), p.lineHeight), p.lines.at(i),
                          run.measure);
        }
        return;
    }
    default:
        break;
    }
    addFill(out, e, r, false);
    if (isPageVariable(e)) {
        // Recorded before addText, so the index is that of the empty text item about to be added.
        out.variables.emplace_back(int(out.items.size()), &e);
        addText(out, e, r, QString());
        return;
    }
    addFittedText(out, e, r, textOf(e, context, run), run.measure);
}

// Keeps the cuts that cross no item that must stay whole.
void filterCuts(LaidBand& out)
{
    if (out.cuts.empty() && out.softCuts.empty())
        return;
    std::vector<char> split(out.items.size(), 0);
    for (int index : out.splittable)
        split[index] = 1;
    // The vertical extent of every item that must stay whole, worked out once for all cuts.
    std::vector<std::pair<double, double>> whole;
    whole.reserve(out.items.size());
    for (size_t i = 0; i < out.items.size(); ++i) {
        if (split[i])
            continue;
        const QRectF& r = out.items[i].rect;
        whole.emplace_back(std::min(r.top(), r.bottom()), std::max(r.top(), r.bottom()));
    }
    auto crossesItem = [&](double y) {
        // A cut at the band's top or bottom edge would split nothing off, so it is dropped like
        // one that crosses an item.
        if (y <= Eps || y >= out.height - Eps)
            return true;
        for (const auto& [top, bottom] : whole) {
            // Touching is allowed: an item from 10 to 15 rejects a cut at 12 but lets one at 15
            // through.
            if (top < y - Eps && bottom > y + Eps)
                return true;
        }
        return false;
    };
    // Sorting comes first because std::unique only drops neighbouring duplicates. In a 30 mm band
    // with a whole item from 16 to 20, the cuts 14, 10, 18, 14 end as 10, 14.
    for (auto* list : {&out.cuts, &out.softCuts}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end(),
                                [](double a, double b) { return std::abs(a - b) < Eps; }),
                    list->end());
        list->erase(std::remove_if(list->begin(), list->end(), crossesItem), list->end());
    }
}

} // namespace

namespace {
QString pageVariableText(const Element& e, int page, const QString& pageCount)
{
    QString text = e.text();
    if (text.isEmpty()) {
        text = e.variable() == Element::Variable::PageNumber  ? QStringLiteral("%1")
               : e.variable() == Element::Variable::PageCount ? QStringLiteral("%2")
                                                              : QStringLiteral("%1/%2");
    }
    // Plain replacement lets a template hold either marker, both or neither; arg() would put the
    // page number into one holding only %2.
    text.replace(QStringLiteral("%1"), QString::number(page));
    text.replace(QStringLiteral("%2"), pageCount);
    return text;
}
} // namespace

QString pageVariableText(const Element& e, int page, int pageCount)
{
    return pageVariableText(e, page, QString::number(pageCount));
}

QString provisionalPageVariableText(const Element& e, int page)
{
    return pageVariableText(e, page, QStringLiteral("..."));
}

std::optional<LaidBand> layoutBand(const Band& band, const EvalContext& context, RunState& run,
                                   double width)
{
    // Must run before anything is read from the band: the handler may hide or show it, change its
    // texts or move its data.
    if (band.beforePrint())
        band.beforePrint()();
    if (!band.isVisible())
        return std::nullopt;

    std::vector<Placed> placed;
    placed.reserve(band.elements().size());
    bool anyGrowth = false;
    double designBottom = 0;
    for (const auto& element : band.elements()) {
        const Element& e = *element;
        if (!e.isVisible())
            continue;
        Placed p;
        p.element = &e;
        p.rect = e.geometryIn(width);
        // Hidden elements do not count here, so they add neither height nor padding.
        designBottom = std::max(designBottom, p.rect.bottom());
        if (isWrapped(e)) {
            const QString text = textOf(e, context, run);
            p.lineHeight = run.measure.lineHeight(e.font());
            p.lines = run.measure.wrap(text, e.font(), p.rect.width() * DeviceSlack);
            const double natural = p.lines.size() * p.lineHeight;
            // A stretching memo keeps all its lines and grows: five 4 mm lines in a 12 mm box give
            // a grow of 8.
            if (e.stretches()) {
                p.grow = std::max(0.0, natural - p.rect.height());
            } else {
                // Only whole lines are kept: a 10 mm box with 3.2 mm lines holds 3. One line
                // survives even in a box lower than a line, and Eps keeps a quotient of 2.9999999
                // from losing its third.
                const int fit = std::max(1, int(std::floor(p.rect.height() / p.lineHeight + Eps)));
                if (p.lines.size() > fit)
                    p.lines = p.lines.mid(0, fit);
            }
        } else if (e.kind() == Element::Kind::SubReport && e.childReport()) {
            // The child is laid out at the element's anchored width, and what exceeds the design
            // box counts as growth, just as for a memo.
            p.child = layoutChildReport(*e.childReport(), run, p.rect.width());
            p.grow = std::max(0.0, p.child.height - p.rect.height());
        }
        anyGrowth = anyGrowth || p.grow > 0;
        placed.push_back(std::move(p));
    }

    // Elements below a growing element move down with it.
    double height = band.height();
    if (anyGrowth) {
        // Indexes are sorted instead of the elements, since placed must keep element order for the
        // emitting loop below.
        std::vector<size_t> order(placed.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Going from top to bottom means an element's shift is final before anything below it
        // reads that shift.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return placed[a].rect.top() < placed[b].rect.top();
        });
        double lowest = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            Placed& p = placed[order[i]];
            for (size_t j = 0; j < i; ++j) {
                const Placed& above = placed[order[j]];
                // The largest push wins, so memos side by side growing 3 and 4 move what is below
                // by 4, not 7. Pushes add up down a column: A from 0 to 5 grows 3, B from 5 to 10
                // grows 4, so B shifts 3 and C at 12 shifts 3 + 4 = 7. An element beside the
                // growing one stays put.
                if (above.grow > 0 && above.rect.bottom() <= p.rect.top() + Eps)
                    p.shift = std::max(p.shift, above.shift + above.grow);
            }
            lowest = std::max(lowest, p.rect.bottom() + p.shift + p.grow);
        }
        // The design gap under the lowest element is preserved: a 20 mm band whose elements end at
        // 18 keeps 2 mm, so growth down to 25 gives a height of 27. The band never becomes lower
        // than designed.
        const double padding = std::max(0.0, band.height() - designBottom);
        height = std::max(height, lowest + padding);
    }

    LaidBand out;
    out.height = height;
    out.kind = band.kind();
    out.items.reserve(placed.size() + 4);
    out.bands.push_back(PageBand{band.name(), 0, height, false});
    std::vector<size_t> growing;
    for (Placed& p : placed) {
        const size_t first = out.items.size();
        placeElement(out, p, height, context, run);
        // One element can emit several items, such as a fill and many lines, so the whole range
        // added since first is searched.
        for (size_t i = first; p.element->growsIntoFreeSpace() && i < out.items.size(); ++i) {
            if (!out.items[i].fullText.isEmpty())
                growing.push_back(i);
        }
    }
    // Waits until all elements are placed, because the neighbour that limits a text may come later
    // in element order.
    for (const size_t index : growing)
        growIntoFreeSpace(out, index, width, run.measure);
    if (!out.cuts.empty() || !out.softCuts.empty())
        filterCuts(out);
    // The tag function is called once per printed band, after the handler, so the texts it marks
    // share one value.
    if (band.cellTag()) {
        // Texts of a child report inside keep the tags of its own bands.
        const QVariant tag = band.cellTag()();
        for (PageItem& item : out.items) {
            if (item.kind == PageItem::Kind::Text && !item.cell.isValid())
                item.cell = tag;
        }
    }
    return out;
}

} // namespace talus::report
