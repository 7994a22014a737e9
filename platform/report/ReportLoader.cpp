// Reads report layouts written as JSON:
//
// { "name", "documentName",
//   "page": { "size": "A4" | "width"+"height" (mm), "orientation": "portrait" | "landscape",
//             "margins": { "left", "top", "right", "bottom" } },
//   "font": { "family", "size", "bold", "italic", "underline" },   default of every element
//   "title" | "pageHeader" | "detail" | "pageFooter" | "summary": band,
//   "groups": [ { "name", "field", "newPage", "reprintHeader", "header": band, "footer": band } ] }
//
// band:    { "name", "height", "visible", "elements": [ element, ... ] }
// element: { "type": "label" | "memo" | "dbText" | "dbMemo" | "sum" | "systemVariable" | "line"
//                    | "shape" | "image" | "subReport",
//            "name", "x", "y", "width", "height", "anchor": "left" | "right" | "both", "visible",
//            "text", "field", "format", "blankWhenZero", "reset" (group name or "report"),
//            "variable": "pageNumber" | "pageCount" | "pageSet" | "date" | "time" | "dateTime",
//            "font", "align": "left" | "center" | "right", "valign": "top" | "center" | "bottom",
//            "color", "background" ("#rrggbb" or a colour name), "penWidth" (points),
//            "position": "top" | "bottom" | "left" | "right", "shape": "rectangle" |
//            "roundedRectangle" | "ellipse", "stretchWithBand", "growIntoFreeSpace" (texts),
//            "stretch", "image" (path), "keepAspectRatio", "keepTogether", "report" (the child: as
//            above, without "page") }
//
// Lengths are millimetres, x from the left margin; unknown properties are errors.

#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace talus::report {

namespace {

// Fills a Report from parsed JSON, going down from the report through its bands to their elements,
// and from a subReport element back to loadReport() for the child. number(), boolean(), string()
// and choice() share a rule: a missing property gives a default, while a value of the wrong type,
// null included, throws. The first fault ends the load. The where arguments name the spot in the
// layout for the message and do not affect the result.
class Loader
{
public:
    explicit Loader(const QString& origin) : m_origin(origin) {}

    // designWidth is the width in mm that the elements were laid out for. The argument counts only
    // for a child, where it is the width of the subReport element; a top-level report replaces it
    // with the printable width of its page.
    void loadReport(Report& report, const QJsonObject& json, double designWidth, bool child);

private:
    // Being noreturn, it lets choice() end without a return value and the callers go on as if the
    // value were good.
    [[noreturn]] void fail(const QString& where, const QString& what) const
    {
        // One arg() call fills in all three texts at once, so a "%1" inside a name or value from
        // the layout is not taken for a placeholder.
        throw ReportError(QStringLiteral("Report layout %1: %2: %3").arg(m_origin, where, what));
    }
    void checkKeys(const QJsonObject& json, std::initializer_list<const char*> allowed,
                   const QString& where) const;
    double number(const QJsonObject& json, const char* key, double fallback,
                  const QString& where) const;
    bool boolean(const QJsonObject& json, const char* key, bool fallback,
                 const QString& where) const;
    QString string(const QJsonObject& json, const char* key, const QString& where) const;
    QColor color(const QJsonValue& value, const QString& where) const;
    QFont font(const QJsonValue& value, const QFont& base, const QString& where) const;
    template <typename T>
    T choice(const QJsonObject& json, const char* key, T fallback,
             std::initializer_list<std::pair<const char*, T>> options, const QString& where) const;
    void loadPage(PageSetup& page, const QJsonValue& value) const;
    void loadBand(Band& band, const QJsonValue& value, const QFont& font, double designWidth);
    void loadElement(Band& band, const QJsonValue& value, const QFont& font, double designWidth,
                     const QString& where);

    // The loader's only state, so the same loader can serve nested child reports.
    QString m_origin;
};

void Loader::checkKeys(const QJsonObject& json, std::initializer_list<const char*> allowed,
                       const QString& where) const
{
    // Property names must match exactly, case included, whereas choice() ignores the case of its
    // options: "penwidth" is an error, but "type": "DBTEXT" is accepted. Without this check a
    // misspelt property would silently give its default.
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        for (const char* key : allowed)
            known = known || it.key() == QLatin1String(key);
        if (!known)
            fail(where, QStringLiteral("unknown property '%1'").arg(it.key()));
    }
}

double Loader::number(const QJsonObject& json, const char* key, double fallback,
                      const QString& where) const
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    // JSON has a single number type, so 10 and 10.5 both pass, while the text "10" does not.
    if (!value.isDouble())
        fail(where, QStringLiteral("'%1' must be a number").arg(QLatin1String(key)));
    return value.toDouble();
}

bool Loader::boolean(const QJsonObject& json, const char* key, bool fallback,
                     const QString& where) const
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isBool())
        fail(where, QStringLiteral("'%1' must be true or false").arg(QLatin1String(key)));
    return value.toBool();
}

QString Loader::string(const QJsonObject& json, const char* key, const QString& where) const
{
    const QJsonValue value = json.value(QLatin1String(key));
    // Missing and empty text look alike to the caller; where the difference matters, as for the
    // name of a band, the caller asks json.contains() first.
    if (value.isUndefined())
        return {};
    if (!value.isString())
        fail(where, QStringLiteral("'%1' must be text").arg(QLatin1String(key)));
    return value.toString();
}

QColor Loader::color(const QJsonValue& value, const QString& where) const
{
    // toString() gives empty text for a value that is not a string, so the message then shows ''.
    const QColor result = QColor::fromString(value.toString());
    if (!value.isString() || !result.isValid())
        fail(where, QStringLiteral("invalid colour '%1'").arg(value.toString()));
    return result;
}

// Lays the given properties over base and leaves the others alone. Over Arial 8, {"bold": true}
// gives Arial 8 bold, and "bold": false on an element switches off the bold that the report's font
// set.
QFont Loader::font(const QJsonValue& value, const QFont& base, const QString& where) const
{
    if (value.isUndefined())
        return base;
    if (!value.isObject())
        fail(where, QStringLiteral("'font' must be an object"));
    const QJsonObject json = value.toObject();
    const QString at = where + QStringLiteral(" font");
    checkKeys(json, {"family", "size", "bold", "italic", "underline"}, at);
    QFont result = base;
    if (json.contains(QLatin1String("family")))
        result.setFamily(string(json, "family", at));
    if (json.contains(QLatin1String("size"))) {
        const double size = number(json, "size", 8, at);
        // QFont takes only point sizes above 0.
        if (size <= 0)
            fail(at, QStringLiteral("size must be positive"));
        result.setPointSizeF(size);
    }
    result.setBold(boolean(json, "bold", base.bold(), at));
    result.setItalic(boolean(json, "italic", base.italic(), at));
    result.setUnderline(boolean(json, "underline", base.underline(), at));
    return result;
}

// Turns one of a fixed set of names into its value; missing or empty text gives the fallback, any
// other text must match an option. Callers name T outright, which for alignments makes it
// Qt::Alignment and not the single flag type of the fallback.
template <typename T>
T Loader::choice(const QJsonObject& json, const char* key, T fallback,
                 std::initializer_list<std::pair<const char*, T>> options,
                 const QString& where) const
{
    const QString text = string(json, key, where);
    if (text.isEmpty())
        return fallback;
    for (const auto& [name, value] : options) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value;
    }
    fail(where, QStringLiteral("invalid %1 '%2'").arg(QLatin1String(key), text));
}

// Changes only what the layout gives. A new report otherwise keeps A4 portrait with margins of
// 6.35 mm.
void Loader::loadPage(PageSetup& page, const QJsonValue& value) const
{
    if (value.isUndefined())
        return;
    const QString at = QStringLiteral("page");
    if (!value.isObject())
        fail(at, QStringLiteral("must be an object"));
    const QJsonObject json = value.toObject();
    checkKeys(json, {"size", "width", "height", "orientation", "margins"}, at);
    const QString size = string(json, "size", at);
    if (!size.isEmpty()) {
        // A named size takes precedence over width and height. The text is known not to be empty
        // here, so choice() finds the name or throws, and the A4 fallback does not come into play.
        page.pageSize = choice<QPageSize::PageSizeId>(json, "size", QPageSize::A4,
                                                      {{"A4", QPageSize::A4},
                                                       {"A3", QPageSize::A3},
                                                       {"A5", QPageSize::A5},
                                                       {"Letter", QPageSize::Letter},
                                                       {"Legal", QPageSize::Legal}},
                                                      at);
    } else if (json.contains(QLatin1String("width"))) {
        // A missing height is taken as 297: a width of 100 alone makes a page of 100 x 297 mm.
        page.pageSize =
            QPageSize(QSizeF(number(json, "width", 210, at), number(json, "height", 297, at)),
                      QPageSize::Millimeter);
    }
    // Width and height are given as for portrait, since paperSize() swaps them for landscape: 100
    // x 150 becomes 150 x 100.
    page.orientation = choice<QPageLayout::Orientation>(
        json, "orientation", page.orientation,
        {{"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}}, at);
    const QJsonValue margins = json.value(QLatin1String("margins"));
    if (margins.isObject()) {
        const QJsonObject m = margins.toObject();
        const QString mat = QStringLiteral("page margins");
        checkKeys(m, {"left", "top", "right", "bottom"}, mat);
        // Each side falls back on its own. With only "left": 20 the other three stay at 6.35, and
        // A4 portrait has 210 - 20 - 6.35 = 183.65 mm to print on.
        page.margins = QMarginsF(number(m, "left", page.margins.left(), mat),
                                 number(m, "top", page.margins.top(), mat),
                                 number(m, "right", page.margins.right(), mat),
                                 number(m, "bottom", page.margins.bottom(), mat));
    } else if (!margins.isUndefined()) {
        fail(at, QStringLiteral("'margins' must be an object"));
    }
}

// Adds one element to band and sets its properties without regard to its kind, so "penWidth" on a
// label is no error. The exception is "report", which a subReport must have and the other kinds
// must not.
void Loader::loadElement(Band& band, const QJsonValue& value, const QFont& baseFont,
                         double designWidth, const QString& bandWhere)
{
    if (!value.isObject())
        fail(bandWhere, QStringLiteral("elements must be objects"));
    const QJsonObject json = value.toObject();
    // Read first, so that later messages can point to the element; a fault in the name itself is
    // reported against the band.
    const QString name = string(json, "name", bandWhere);
    const QString where = name.isEmpty() ? bandWhere + QStringLiteral(" element")
                                         : QStringLiteral("element '%1'").arg(name);
    checkKeys(json,
              {"type",
               "name",
               "x",
               "y",
               "width",
               "height",
               "anchor",
               "visible",
               "text",
               "field",
               "format",
               "blankWhenZero",
               "reset",
               "variable",
               "font",
               "align",
               "valign",
               "color",
               "background",
               "penWidth",
               "position",
               "shape",
               "stretchWithBand",
               "growIntoFreeSpace",
               "stretch",
               "image",
               "keepAspectRatio",
               "keepTogether",
               "report"},
              where);
    using K = Element::Kind;
    // choice() has to be given some fallback; an element without "type" is turned away just below,
    // before anything is added to the band.
    const K kind = choice<K>(json, "type", K::Label,
                             {{"label", K::Label},
                              {"memo", K::Memo},
                              {"dbText", K::DBText},
                              {"dbMemo", K::DBMemo},
                              {"sum", K::Sum},
                              {"systemVariable", K::SystemVariable},
                              {"line", K::Line},
                              {"shape", K::Shape},
                              {"image", K::Image},
                              {"subReport", K::SubReport}},
                             where);
    if (!json.contains(QLatin1String("type")))
        fail(where, QStringLiteral("'type' is missing"));
    // From here on the band holds the element, still half filled. If a later property throws, the
    // whole report is dropped with it, so no caller of fromJson() gets to see it.
    Element& e = band.addElement(kind, name);
    e.setGeometry(QRectF(number(json, "x", 0, where), number(json, "y", 0, where),
                         number(json, "width", 0, where), number(json, "height", 0, where)));
    // The one place where designWidth is used; the functions that lead here only hand it down.
    e.setAnchor(choice<Element::Anchor>(json, "anchor", Element::Anchor::Left,
                                        {{"left", Element::Anchor::Left},
                                         {"right", Element::Anchor::Right},
                                         {"both", Element::Anchor::LeftRight}},
                                        where),
                designWidth);
    e.setVisible(boolean(json, "visible", true, where));
    e.setText(string(json, "text", where));
    e.setField(string(json, "field", where));
    e.setDisplayFormat(string(json, "format", where));
    e.setBlankWhenZero(boolean(json, "blankWhenZero", false, where));
    // Kept as text and not looked up here: the title, detail and summary bands are read before the
    // groups, so the group named may not exist yet.
    e.setResetGroup(string(json, "reset", where));
    using V = Element::Variable;
    e.setVariable(choice<V>(json, "variable", V::PageNumber,
                            {{"pageNumber", V::PageNumber},
                             {"pageCount", V::PageCount},
                             {"pageSet", V::PageSet},
                             {"date", V::Date},
                             {"time", V::Time},
                             {"dateTime", V::DateTime}},
                            where));
    // baseFont is the font of the report that the element belongs to; bands have none of their
    // own.
    e.setFont(font(json.value(QLatin1String("font")), baseFont, where));
    // The two directions are separate flags of one Qt::Alignment, so they are read apart and
    // joined below. Without either property the element is aligned top left.
    const Qt::Alignment horizontal = choice<Qt::Alignment>(
        json, "align", Qt::AlignLeft,
        {{"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}}, where);
    const Qt::Alignment vertical = choice<Qt::Alignment>(
        json, "valign", Qt::AlignTop,
        {{"top", Qt::AlignTop}, {"center", Qt::AlignVCenter}, {"bottom", Qt::AlignBottom}}, where);
    e.setAlignment(horizontal | vertical);
    if (json.contains(QLatin1String("color")))
        e.setColor(color(json.value(QLatin1String("color")), where));
    if (json.contains(QLatin1String("background")))
        e.setBackground(color(json.value(QLatin1String("background")), where));
    // Falls back to the width that the new element already has, so that default is kept in Element
    // alone.
    e.setPenWidth(number(json, "penWidth", e.penWidth(), where));
    using P = Element::LinePosition;
    e.setLinePosition(choice<P>(
        json, "position", P::Top,
        {{"top", P::Top}, {"bottom", P::Bottom}, {"left", P::Left}, {"right", P::Right}}, where));
    using S = Element::ShapeType;
    e.setShapeType(choice<S>(json, "shape", S::Rectangle,
                             {{"rectangle", S::Rectangle},
                              {"roundedRectangle", S::RoundedRectangle},
                              {"ellipse", S::Ellipse}},
                             where));
    e.setStretchWithBand(boolean(json, "stretchWithBand", false, where));
    e.setGrowsIntoFreeSpace(boolean(json, "growIntoFreeSpace", false, where));
    // Unlike the flags around it, this one is on unless the layout turns it off.
    e.setStretches(boolean(json, "stretch", true, where));
    e.setKeepAspectRatio(boolean(json, "keepAspectRatio", false, where));
    e.setKeepTogether(boolean(json, "keepTogether", false, where));
    const QString imagePath = string(json, "image", where);
    if (!imagePath.isEmpty()) {
        // The picture is read while loading, so a missing file shows up now and not during a
        // generation. A relative path counts from the working directory, not from the folder of
        // the layout.
        QImage image(imagePath);
        if (image.isNull())
            fail(where, QStringLiteral("cannot read image '%1'").arg(imagePath));
        e.setImage(image);
    }
    const QJsonValue child = json.value(QLatin1String("report"));
    if (kind == K::SubReport) {
        if (!child.isObject())
            fail(where, QStringLiteral("a subReport needs a 'report' object"));
        // The child starts with the name of its element and keeps it unless its own object has a
        // "name".
        auto report = std::make_unique<Report>(name);
        // The child is laid out against this element and not the page: with "width": 80, the
        // anchors in its bands work from 80 mm. The recursion adds elements only to the child's
        // own bands, so e stays valid.
        loadReport(*report, child.toObject(), e.geometry().width(), true);
        e.setChildReport(std::move(report));
    } else if (!child.isUndefined()) {
        fail(where, QStringLiteral("only a subReport has a 'report'"));
    }
}

void Loader::loadBand(Band& band, const QJsonValue& value, const QFont& font, double designWidth)
{
    // A band missing from the layout stays as the Report or Group constructed it.
    if (value.isUndefined())
        return;
    const QString where = QStringLiteral("band '%1'").arg(band.name());
    if (!value.isObject())
        fail(where, QStringLiteral("must be an object"));
    const QJsonObject json = value.toObject();
    checkKeys(json, {"name", "height", "visible", "elements"}, where);
    if (json.contains(QLatin1String("name")))
        band.setName(string(json, "name", where));
    // Built again because the name may just have changed; from here on messages use the name that
    // the layout gives the band.
    const QString at = QStringLiteral("band '%1'").arg(band.name());
    band.setHeight(number(json, "height", 0, at));
    band.setVisible(boolean(json, "visible", true, at));
    const QJsonValue elements = json.value(QLatin1String("elements"));
    if (!elements.isUndefined() && !elements.isArray())
        fail(at, QStringLiteral("'elements' must be a list"));
    // toArray() turns a missing list into an empty one, so a band without elements needs no case
    // of its own.
    for (const QJsonValue& element : elements.toArray())
        loadElement(band, element, font, designWidth, at);
}

// The order of steps matters: the page comes before the bands because its printable width is their
// design width, and the font comes before them because the fonts of their elements build on it.
void Loader::loadReport(Report& report, const QJsonObject& json, double designWidth, bool child)
{
    const QString where =
        child ? QStringLiteral("child report '%1'").arg(report.name()) : QStringLiteral("report");
    if (child) {
        // A child has no pages of its own, so apart from "page" it must also do without
        // "pageHeader", "pageFooter" and "documentName".
        checkKeys(json, {"name", "font", "title", "detail", "summary", "groups"}, where);
    } else {
        checkKeys(json,
                  {"name", "documentName", "page", "font", "title", "pageHeader", "detail",
                   "pageFooter", "summary", "groups"},
                  where);
    }
    // Only a name that is present replaces the old one; otherwise a child would lose the name
    // taken from its element.
    if (json.contains(QLatin1String("name")))
        report.setName(string(json, "name", where));
    report.setDocumentName(string(json, "documentName", where));
    if (!child) {
        loadPage(report.pageSetup(), json.value(QLatin1String("page")));
        // Replaces the 0 that fromJson() passes in, for instance with 197.3 for A4 portrait and
        // default margins.
        designWidth = report.pageSetup().printableWidth();
    }
    // Every report starts from Arial 8, child reports included. A child does not take over its
    // parent's font, so a layout that wants the same font in both has to give it twice.
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(8);
    base = font(json.value(QLatin1String("font")), base, where);
    loadBand(report.title(), json.value(QLatin1String("title")), base, designWidth);
    loadBand(report.detail(), json.value(QLatin1String("detail")), base, designWidth);
    loadBand(report.summary(), json.value(QLatin1String("summary")), base, designWidth);
    if (!child) {
        loadBand(report.pageHeader(), json.value(QLatin1String("pageHeader")), base, designWidth);
        loadBand(report.pageFooter(), json.value(QLatin1String("pageFooter")), base, designWidth);
    }
    const QJsonValue groups = json.value(QLatin1String("groups"));
    if (!groups.isUndefined() && !groups.isArray())
        fail(where, QStringLiteral("'groups' must be a list"));
    // The list runs from the outermost group inwards, since addGroup() puts each new group inside
    // those before it.
    for (const QJsonValue& value : groups.toArray()) {
        if (!value.isObject())
            fail(where, QStringLiteral("groups must be objects"));
        const QJsonObject g = value.toObject();
        const QString name = string(g, "name", where);
        const QString at = QStringLiteral("group '%1'").arg(name);
        checkKeys(g, {"name", "field", "newPage", "reprintHeader", "header", "footer"}, at);
        if (name.isEmpty())
            fail(where, QStringLiteral("a group needs a name"));
        // The group must exist before its bands are read, because header and footer are part of it
        // and are filled in place.
        Group& group = report.addGroup(name, string(g, "field", at));
        group.setNewPage(boolean(g, "newPage", false, at));
        group.setReprintHeader(boolean(g, "reprintHeader", false, at));
        loadBand(group.header(), g.value(QLatin1String("header")), base, designWidth);
        loadBand(group.footer(), g.value(QLatin1String("footer")), base, designWidth);
    }
}

} // namespace

std::unique_ptr<Report> Report::fromJson(const QByteArray& json, const QString& origin)
{
    // Faults of syntax are reported here with their offset in the text; faults of content come
    // from the loader, which names the band, group or element instead.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    const QString name = origin.isEmpty() ? QStringLiteral("(text)") : origin;
    if (error.error != QJsonParseError::NoError) {
        throw ReportError(QStringLiteral("Report layout %1: %2 at offset %3")
                              .arg(name, error.errorString())
                              .arg(error.offset));
    }
    if (!document.isObject())
        throw ReportError(QStringLiteral("Report layout %1: not a JSON object").arg(name));
    auto report = std::make_unique<Report>();
    // The width of 0 only fills the parameter until the page has been read. If loading throws, the
    // unique_ptr frees the partly filled report.
    Loader(name).loadReport(*report, document.object(), 0, false);
    return report;
}

std::unique_ptr<Report> Report::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Cannot read report layout '%1': %2").arg(path, file.errorString()));
    // The path becomes the origin, so messages about the content name the file as well.
    return fromJson(file.readAll(), path);
}

} // namespace talus::report
