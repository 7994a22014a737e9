#pragma once

#include "platform/report/FigureAdvances_p.h"
#include "platform/report/NumberFormat.h"
#include "platform/report/PageModel.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QStringList>

#include <functional>

namespace talus::report {

// Measures text in millimetres on a high-resolution reference device, so word wrapping does
// not depend on the screen the report is shown on.
class TextMeasure
{
public:
    TextMeasure();
    double lineHeight(const QFont& font) const; // mm
    // The lines of text wrapped to widthMm; a line break starts a new line and empty lines stay.
    QStringList wrap(const QString& text, const QFont& font, double widthMm) const;
    double width(const QString& text, const QFont& font) const; // mm
    // text shortened with "…" to fit widthMm; text itself when it fits.
    QString elided(const QString& text, const QFont& font, double widthMm) const;

private:
    QImage m_device;
    // Measured once per distinct text and font in a generation: a report repeats its
    // captions and many of its amounts on every page.
    mutable QHash<std::pair<QFont, QString>, double> m_widths;
    mutable QHash<QFont, double> m_lineHeights;
};

// What one generation shares between the main report and its child reports.
struct RunState
{
    QDateTime now = QDateTime::currentDateTime();
    QLocale locale;
    TextMeasure measure;
    std::function<void(int)> progress;
    std::function<void(const Page&)> pageFinished;
    const bool* cancelled = nullptr;
    int depth = 0; // nesting of child reports

    const NumberFormat& numberFormat(const QString& pattern);

private:
    QHash<QString, NumberFormat> m_formats;
};

} // namespace talus::report
