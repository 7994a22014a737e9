#pragma once

#include "framework/PageSource.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace talus::framework {

// Finds text in a report's generated pages: the hits in reading order (page, then top to
// bottom, left to right) and a current hit that steps forward and back, wrapping around.
class PreviewFinder
{
public:
    struct Hit
    {
        int page = 0; // 0-based
        QRectF rect;  // millimetres on the page
        QString text; // the whole text that holds the match
    };
    explicit PreviewFinder(PageSource pages) : m_pages(std::move(pages)) {}

    // Looks for text (letter case ignored; an amount also without its thousands separators);
    // the current hit becomes the first one on
    // fromPage (0-based) or after it. Returns it, or nothing when there is no hit.
    std::optional<Hit> find(const QString& text, int fromPage = 0);
    // The next and the previous hit, wrapping around; nothing when there is none. A search
    // text that changed, or pages added since, are looked for afresh first.
    std::optional<Hit> next(const QString& text, int fromPage = 0);
    std::optional<Hit> previous(const QString& text, int fromPage = 0);

    int hitCount() const { return int(m_hits.size()); }
    int currentIndex() const { return m_current; } // 0-based; -1 without hits
    std::optional<Hit> current() const;

private:
    bool isStale(const QString& text) const;

    PageSource m_pages;
    QString m_text;
    int m_searchedPages = 0;
    std::vector<Hit> m_hits;
    int m_current = -1;
};

} // namespace talus::framework
