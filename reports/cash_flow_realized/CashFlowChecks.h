#pragma once

#include "reports/cash_flow_realized/CashFlowRequest.h"

#include <QString>

#include <optional>
#include <variant>

namespace talus::reports {

// The checks of a request, each giving its refusal instead of showing it: the form shows a
// refusal with a box and the focus on its field, the batch tool prints it.
class CashFlowChecks
{
public:
    // The period: both dates given, the end not before the start.
    static std::optional<CashFlowRefusal> period(const QDate& start, const QDate& end);
    // The species' description ("< Todas >" for all), or why the typed code is refused.
    static std::variant<QString, CashFlowRefusal> species(const QString& typed);
    // True for what stands for all species: nothing, zero, or anything but a whole number.
    static bool allSpecies(const QString& typed);
    // The local company's name as its list shows it, or a refusal when the list lacks it.
    static std::variant<QString, CashFlowRefusal> localCompany(qint32 key);
    // True for a company or species code as typed: digits, maybe signed, blanks around.
    static bool isCode(const QString& text);
};

} // namespace talus::reports
