#pragma once

#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QStringList>

// Checks the movement listing against the report on the "Data_Base" connection: for every
// fortnight, the movements of Q_Detalhe add up, to the cent, to every day and total cell of
// every Q_Relatorio row, to the net movement, and (with the accounts' balances) to every
// final balance of Q_SaldoFinal; Q_DetalheConta adds up to every amount of the balance block
// (each account's line and the block's total line); the listing's own selection (kind,
// origin, group or range of groups, item, day) gives the same sums as picking from the
// fortnight's list. Key 1 must
// hold the companies. Returns one line per difference; the cells compared count up in cells.
QStringList detailDifferences(const talus::reports::CashFlowParameters& parameters, int& cells,
                              int selectionsPerFortnight = 1000000);
