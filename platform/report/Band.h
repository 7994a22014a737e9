#pragma once

#include "platform/report/Element.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace talus::report {

// A horizontal strip of elements printed once per occasion (page, row, group...). A band grows
// when a memo or a child report in it needs more room; elements below those move down with them.
class Band
{
public:
    enum class Kind
    {
        Title,
        PageHeader,
        Detail,
        PageFooter,
        Summary,
        GroupHeader,
        GroupFooter
    };

    explicit Band(Kind kind, const QString& name = {}, double height = 0);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    Kind kind() const { return m_kind; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    double height() const { return m_height; } // design height in mm
    void setHeight(double mm) { m_height = mm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Adds an element owned by the band.
    Element& addElement(Element::Kind kind, const QString& name = {});
    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }
    // The element of this band (not of its child reports) with that name, case ignored.
    Element* findElement(QStringView name) const;

    // Runs each time the band is about to print; it may change texts, visibility or data.
    void setBeforePrint(std::function<void()> handler) { m_beforePrint = std::move(handler); }
    const std::function<void()>& beforePrint() const { return m_beforePrint; }

    // Runs each time the band prints, after its handler; its value tags the band's texts in
    // the page model (PageItem::cell), so a viewer can tell which row or group a text shows.
    void setCellTag(std::function<QVariant()> tag) { m_cellTag = std::move(tag); }
    const std::function<QVariant()>& cellTag() const { return m_cellTag; }

private:
    Kind m_kind;
    QString m_name;
    double m_height;
    bool m_visible = true;
    std::vector<std::unique_ptr<Element>> m_elements;
    std::function<void()> m_beforePrint;
    std::function<QVariant()> m_cellTag;
};

} // namespace talus::report
