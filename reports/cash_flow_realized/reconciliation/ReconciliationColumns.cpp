/*
 * Maps a column number to its name, heading and figure, so that outputs need to know only the
 * number. Causes take the block from 3 to 14 in the order of all(), with the balances and the
 * difference before it and the unexplained rest after it, at 15. Each lookup tests for that block
 * first and handles the fixed columns separately.
 */
#include "reports/cash_flow_realized/reconciliation/ReconciliationColumns.h"

#include "platform/report/NumberFormat.h"

#include <QCoreApplication>

namespace talus::reports {

namespace {
const char* const kContext = "TF_Conciliacao";
constexpr int kFirstCause = 3;
constexpr int kUnexplained = kFirstCause + ReconciliationCauseCount;

// Call only after isCause has accepted the column: column 3 gives index 0, while a lower one would
// wrap to a huge index in the cast.
ReconciliationCause causeOf(int column)
{
    return ReconciliationCauses::all()[size_t(column - kFirstCause)];
}

bool isCause(int column)
{
    return column >= kFirstCause && column < kUnexplained;
}
} // namespace

QString ReconciliationColumns::key(int column)
{
    if (isCause(column))
        return ReconciliationCauses::key(causeOf(column));
    switch (column) {
    case 0:
        return QStringLiteral("saldo_final");
    case 1:
        return QStringLiteral("saldo_abertura_seguinte");
    case 2:
        return QStringLiteral("diferenca");
    // Any number outside 0 to 14 ends here, not just 15, so a wrong column is not reported.
    default:
        return QStringLiteral("nao_explicado");
    }
}

QString ReconciliationColumns::heading(int column)
{
    if (isCause(column))
        return ReconciliationCauses::title(causeOf(column));
    switch (column) {
    case 0:
        return QCoreApplication::translate(kContext, "Saldo Final");
    case 1:
        return QCoreApplication::translate(kContext, "Abertura do dia seguinte");
    case 2:
        return QCoreApplication::translate(kContext, "Diferença");
    default:
        return ReconciliationCauses::unexplainedTitle();
    }
}

QString ReconciliationColumns::dateHeading()
{
    return QCoreApplication::translate(kContext, "Data");
}

double ReconciliationColumns::value(const ReconciliationDay& day, int column)
{
    double figure = 0;
    if (isCause(column))
        figure = day.cause(causeOf(column));
    else if (column == 0)
        figure = day.saldoFinal;
    else if (column == 1)
        figure = day.saldoAberturaSeguinte;
    else if (column == 2)
        figure = day.diferenca();
    else
        figure = day.naoExplicado();
    // No "-0.00": a rest of a fraction of a cent below zero prints as nothing left.
    const double cents = report::roundHalfAway(figure, 2);
    // Negative zero equals zero, so this test also replaces it with a plain 0.0; -0.004 comes out
    // as 0.0.
    return cents == 0 ? 0.0 : cents;
}

} // namespace talus::reports
