#pragma once

#include <QRectF>
#include <QWidget>

#include <optional>

namespace talus::framework {

class PageViewer;

// Marks a found text over the viewer's pages, following its scrolling and zoom; it takes
// no input.
class HitHighlight : public QWidget
{
    Q_OBJECT
public:
    explicit HitHighlight(PageViewer& viewer);

    // The text's box on a page (0-based), in millimetres; nothing clears the mark.
    void mark(int page, const QRectF& rect);
    void clear();
    // Where the mark is drawn, in the viewer's display; empty without a mark.
    QRect markedRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PageViewer& m_viewer;
    std::optional<std::pair<int, QRectF>> m_mark;
};

} // namespace talus::framework
