#pragma once

#include "platform/report/Band.h"

#include <QString>

namespace talus::report {

// Rows with the same value of a field, between a header and a footer band. A group also breaks
// whenever a group outside it breaks.
class Group
{
public:
    explicit Group(const QString& name, const QString& field = {});

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString field() const { return m_field; } // the break field
    void setField(const QString& field) { m_field = field; }
    bool newPage() const { return m_newPage; } // each group after the first starts a page
    void setNewPage(bool newPage) { m_newPage = newPage; }
    bool reprintHeader() const { return m_reprintHeader; } // header again on continuation pages
    void setReprintHeader(bool reprint) { m_reprintHeader = reprint; }

    Band& header() { return m_header; }
    const Band& header() const { return m_header; }
    Band& footer() { return m_footer; }
    const Band& footer() const { return m_footer; }

private:
    QString m_name;
    QString m_field;
    bool m_newPage = false;
    bool m_reprintHeader = false;
    Band m_header;
    Band m_footer;
};

} // namespace talus::report
