#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

namespace talus::report {

class Report;

// One printed element of a band. Geometry is in millimetres: x from the left edge of the band
// (the left margin, or the child report's left edge), y from the top of the band.
class Element
{
public:
    enum class Kind
    {
        Label,          // fixed text
        Memo,           // fixed text, word-wrapped
        DBText,         // a field of the current row
        DBMemo,         // a field of the current row, word-wrapped
        Sum,            // running sum of a field, reset by a group
        SystemVariable, // page number, page count, date, time
        Line,
        Shape,
        Image,
        SubReport // a child report printed inside the band
    };
    enum class Anchor
    {
        Left,     // keeps its x
        Right,    // keeps its distance to the right edge
        LeftRight // keeps both: its width follows the band's width
    };
    enum class Variable
    {
        PageNumber, // text "%1" by default
        PageCount,  // "%2"
        PageSet,    // "%1/%2"
        Date,       // format "dd/MM/yyyy" by default
        Time,       // "hh:mm:ss"
        DateTime    // "dd/MM/yyyy hh:mm:ss"
    };
    enum class LinePosition
    {
        Top,
        Bottom,
        Left,
        Right
    };
    enum class ShapeType
    {
        Rectangle,
        RoundedRectangle,
        Ellipse
    };

    explicit Element(Kind kind, const QString& name = {});
    ~Element();

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    QRectF geometry() const { return m_geometry; } // design geometry in mm
    void setGeometry(const QRectF& mm) { m_geometry = mm; }
    Anchor anchor() const { return m_anchor; }
    double rightGap() const { return m_rightGap; } // mm to the right edge, for right anchors
    // Anchors to the right edge of a band designed designWidth mm wide; after setGeometry.
    void setAnchor(Anchor anchor, double designWidth);
    // Geometry in a band width mm wide, anchors applied.
    QRectF geometryIn(double width) const;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    const QString& text() const { return m_text; } // label/memo text; template of a page variable
    void setText(const QString& text) { m_text = text; }
    const QString& field() const { return m_field; } // data field of DBText, DBMemo and Sum
    void setField(const QString& field) { m_field = field; }
    const QString& displayFormat() const { return m_format; } // number or Qt date format
    void setDisplayFormat(const QString& format) { m_format = format; }
    bool blankWhenZero() const { return m_blankWhenZero; }
    void setBlankWhenZero(bool blank) { m_blankWhenZero = blank; }
    Variable variable() const { return m_variable; }
    void setVariable(Variable variable) { m_variable = variable; }
    QString resetGroup() const { return m_resetGroup; } // Sum: group name; empty = own band's
    void setResetGroup(const QString& group) { m_resetGroup = group; }

    const QFont& font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    QColor color() const { return m_color; } // text, line or outline colour
    void setColor(const QColor& color) { m_color = color; }
    QColor background() const { return m_background; } // fill; invalid or transparent = none
    void setBackground(const QColor& color) { m_background = color; }

    double penWidth() const { return m_penWidth; } // points; 0 = no outline
    void setPenWidth(double points) { m_penWidth = points; }
    LinePosition linePosition() const { return m_linePosition; }
    void setLinePosition(LinePosition position) { m_linePosition = position; }
    ShapeType shapeType() const { return m_shapeType; }
    void setShapeType(ShapeType type) { m_shapeType = type; }
    bool stretchWithBand() const { return m_stretchWithBand; } // shape: as tall as its band
    void setStretchWithBand(bool stretch) { m_stretchWithBand = stretch; }
    // Text: when it does not fit its box, it takes the room to its right up to the next text
    // printed on its line (or the band's edge) before it is shortened.
    bool growsIntoFreeSpace() const { return m_growsIntoFreeSpace; }
    void setGrowsIntoFreeSpace(bool grows) { m_growsIntoFreeSpace = grows; }
    bool stretches() const { return m_stretch; } // memo: grows to its whole text
    void setStretches(bool stretch) { m_stretch = stretch; }

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image) { m_image = image; }
    bool keepAspectRatio() const { return m_keepAspect; }
    void setKeepAspectRatio(bool keep) { m_keepAspect = keep; }

    Report* childReport() const { return m_child.get(); } // SubReport: the child, owned
    void setChildReport(std::unique_ptr<Report> child);
    bool keepTogether() const { return m_keepTogether; } // SubReport: one page when it fits
    void setKeepTogether(bool keep) { m_keepTogether = keep; }

private:
    Kind m_kind;
    QString m_name;
    QRectF m_geometry;
    Anchor m_anchor = Anchor::Left;
    double m_rightGap = 0;
    bool m_visible = true;
    bool m_blankWhenZero = false;
    bool m_stretchWithBand = false;
    bool m_growsIntoFreeSpace = false;
    bool m_stretch = true;
    bool m_keepAspect = false;
    bool m_keepTogether = false;
    QString m_text;
    QString m_field;
    QString m_format;
    QString m_resetGroup;
    Variable m_variable = Variable::PageNumber;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor m_color = Qt::black;
    QColor m_background;
    double m_penWidth = 0.75;
    LinePosition m_linePosition = LinePosition::Top;
    ShapeType m_shapeType = ShapeType::Rectangle;
    QImage m_image;
    std::unique_ptr<Report> m_child;
};

} // namespace talus::report
