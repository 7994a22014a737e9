#pragma once

#include "reports/cash_flow_realized/chart/CashPositionSeries.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QChart;

namespace talus::reports {

// What a chart shows, for its subtitle: the report's period and its companies caption.
struct CashPositionCaption
{
    QDate start; // invalid: the days' own first and last
    QDate end;
    std::optional<QString> companies; // the listed companies, empty for all; none: not said
};

// The cash position drawn with Qt Charts: the daily final balance as a line over the day's
// inflows and outflows as bars above and below zero (by week for a long period). The title
// names the period and the companies. Dates in the library's short format, amounts in the
// locale's.
class CashPositionChart
{
public:
    static std::unique_ptr<QChart> build(const std::vector<CashPositionDay>& days,
                                         const CashPositionCaption& caption = {});
    // The subtitle: "Período: 01/03/2025 a 31/03/2025 - Empresas: <Todas>".
    static QString subtitle(const std::vector<CashPositionDay>& days,
                            const CashPositionCaption& caption);
    // The tip shown for one day: its date and its figures.
    static QString dayTip(const CashPositionDay& day);
    // An amount in cents as the report prints it.
    static QString amountText(qint64 cents);
    enum class Format
    {
        Png,
        Pdf
    };
    // PDF for a name that ends in ".pdf", otherwise PNG.
    static Format formatOf(const QString& fileName);
    // Draws the chart of days into fileName, replaced only once complete. Throws an error
    // naming the file when it cannot be written whole.
    static void write(const std::vector<CashPositionDay>& days, const QString& fileName);
    static void write(const std::vector<CashPositionDay>& days, const QString& fileName,
                      Format format, const CashPositionCaption& caption = {});

    static constexpr int FileWidth = 1600; // the drawing's size in pixels
    static constexpr int FileHeight = 900;
};

} // namespace talus::reports
