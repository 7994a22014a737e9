/*
 * Searches all pages in one go and keeps the hits as a list, through which next and previous
 * merely move an index. Both first ask isStale whether the list still fits, and if not run find
 * again. Hits hold copies of the rectangle and the text, so they don't point into the pages.
 */
#include "framework/PreviewFinder.h"

#include "platform/report/PageModel.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace talus::framework {

namespace {
// Letter case ignored; an amount typed without its thousands separators ("15341,22") finds
// it as printed ("15.341,22").
bool matches(const QString& text, const QString& wanted)
{
    if (text.contains(wanted, Qt::CaseInsensitive))
        return true;
    // The second try is for digits typed without separators. With "." as the locale's separator,
    // "15.341,22" becomes "15341,22" before it is compared.
    const QString group = QLocale().groupSeparator();
    if (group.isEmpty() || wanted.contains(group) ||
        !std::any_of(wanted.begin(), wanted.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    QString plain = text;
    return plain.remove(group).contains(wanted, Qt::CaseInsensitive);
}
} // namespace

std::optional<PreviewFinder::Hit> PreviewFinder::find(const QString& text, int fromPage)
{
    // Kept untrimmed, because isStale compares it with the text as the caller passes it.
    m_text = text;
    m_hits.clear();
    m_current = -1;
    m_searchedPages = m_pages.size();
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    for (int index = 0; index < m_searchedPages; ++index) {
        const report::Page* page = m_pages.at(index);
        if (!page)
            continue;
        std::vector<Hit> onPage;
        for (const report::PageItem& item : page->items) {
            // A shortened name is found by its whole text.
            if (item.kind == report::PageItem::Kind::Text &&
                matches(item.fullText.isEmpty() ? item.text : item.fullText, wanted))
                onPage.push_back(Hit{index, item.rect, item.text});
        }
        std::stable_sort(onPage.begin(), onPage.end(), [](const Hit& a, const Hit& b) {
            // Texts on one line differ in their tops by less than a millimetre.
            if (std::abs(a.rect.top() - b.rect.top()) > 1.0)
                return a.rect.top() < b.rect.top();
            return a.rect.left() < b.rect.left();
        });
        m_hits.insert(m_hits.end(), onPage.begin(), onPage.end());
    }
    if (m_hits.empty())
        return std::nullopt;
    const auto from = std::find_if(m_hits.begin(), m_hits.end(),
                                   [fromPage](const Hit& hit) { return hit.page >= fromPage; });
    // With hits on pages 0, 0 and 3, fromPage 1 gives index 2; fromPage 4 finds none after it and
    // starts over at index 0.
    m_current = from == m_hits.end() ? 0 : int(from - m_hits.begin());
    return current();
}

std::optional<PreviewFinder::Hit> PreviewFinder::next(const QString& text, int fromPage)
{
    if (isStale(text))
        return find(text, fromPage);
    if (m_hits.empty())
        return std::nullopt;
    m_current = (m_current + 1) % hitCount();
    return current();
}

std::optional<PreviewFinder::Hit> PreviewFinder::previous(const QString& text, int fromPage)
{
    // A fresh search lands on the first hit from fromPage on, and the step below then goes one
    // back from there, to the hit before that page or round to the last one.
    if (isStale(text)) {
        if (!find(text, fromPage))
            return std::nullopt;
    }
    if (m_hits.empty())
        return std::nullopt;
    // Adding the count first keeps the remainder from going negative: with 3 hits, index 0 gives
    // (0 - 1 + 3) % 3 = 2.
    m_current = (m_current - 1 + hitCount()) % hitCount();
    return current();
}

std::optional<PreviewFinder::Hit> PreviewFinder::current() const
{
    if (m_current < 0 || m_current >= hitCount())
        return std::nullopt;
    return m_hits[size_t(m_current)];
}

bool PreviewFinder::isStale(const QString& text) const
{
    // A search that found nothing leaves m_current at -1, so it is run again at the next request.
    return text != m_text || m_pages.size() != m_searchedPages || m_current < 0;
}

} // namespace talus::framework
