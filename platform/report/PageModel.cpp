/*
 * Answers lookups on a generated page by scanning its items or bands in stored order, so a first
 * match is the one placed first. Texts must match exactly, while element and band names match in
 * either case. The pointers returned lead into the page's own vectors and hold only until those
 * are changed.
 */
#include "platform/report/PageModel.h"

namespace talus::report {

QStringList Page::texts() const
{
    QStringList result;
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Kind::Text)
            result.append(item.text);
    }
    return result;
}

const PageItem* Page::findText(const QString& text) const
{
    for (const PageItem& item : items) {
        // Compares the text as printed: an item shortened to fit is not found by its fullText.
        if (item.kind == PageItem::Kind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

const PageItem* Page::findElement(const QString& name) const
{
    for (const PageItem& item : items) {
        if (item.element.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

std::vector<const PageItem*> Page::itemsOf(const QString& element) const
{
    std::vector<const PageItem*> result;
    for (const PageItem& item : items) {
        if (item.element.compare(element, Qt::CaseInsensitive) == 0)
            result.push_back(&item);
    }
    return result;
}

const PageBand* Page::findBand(const QString& name) const
{
    for (const PageBand& band : bands) {
        if (band.name.compare(name, Qt::CaseInsensitive) == 0)
            return &band;
    }
    return nullptr;
}

int Page::bandCount(const QString& name) const
{
    int count = 0;
    for (const PageBand& band : bands) {
        // A band printed several times on the page counts once for each placement.
        if (band.name.compare(name, Qt::CaseInsensitive) == 0)
            ++count;
    }
    return count;
}

} // namespace talus::report
