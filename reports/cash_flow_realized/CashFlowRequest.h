#pragma once

#include "platform/dialogs/DialogService.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace talus::reports {

// What a run of the report is asked for, apart from any window: the form turns its fields
// into one, the batch tool its options.
struct CashFlowRequest
{
    qint32 localCompany = 0; // key of the local company; 0 = all
    QStringList companies;   // the company list's lines as typed; blank ones count for nothing
    QString species;         // species code as typed; empty or "0" = all
    QDate start;             // an invalid date is refused by the checks
    QDate end;
    QDate base;
    bool analytic = false;
    bool dayColumns = false; // the synthetic format's choice; the analytic one always has them

    bool showsDayColumns() const { return analytic || dayColumns; }
};

// The field of a request a refusal is about.
enum class CashFlowField
{
    None,
    LocalCompany,
    Companies,
    Species,
    Start,
    End,
    Base,
};

// Why a run does not start: the message as the box shows it, its kind, and the field to put
// the focus on (line: the company list's line, from 1, when the refusal names one).
struct CashFlowRefusal
{
    CashFlowField field = CashFlowField::None;
    dialogs::MessageKind kind = dialogs::MessageKind::Warning;
    QString message;
    int line = 0;
};

} // namespace talus::reports
