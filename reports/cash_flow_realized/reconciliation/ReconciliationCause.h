#pragma once

#include <QString>

#include <array>

namespace talus::reports {

// Why the report's final balance of a day is not the bank block's opening balance of the next
// day: each cause is what the balances count and the report leaves out (positive when it
// raises the opening balance), or what the report counts and the balances do not.
enum class ReconciliationCause : int
{
    AposDataBase,       // movements after the base date: the balances count them
    OutrasEmpresas,     // rows of companies not chosen or not permitted
    EmpresaLocal,       // settlements of another local company
    OutrasEspecies,     // movements of another movement species
    SemItem,            // rows without item, less what the report prints for them
    ForaDoFluxo,        // items the catalogue does not list (outside the cash flow)
    ContasForaDoBloco,  // the report's rows of accounts the bank block does not list
    Liquidacao,         // a movement's amount against what settled it
    Rateio,             // a payment against the sum of its allocations, rounded per allocation
    Descartados,        // rows the statements drop: no positive amount, no bank history
    VariacaoIndice,     // accounts in another currency: the index between the two days
    SaldoInconsistente, // the ERP's stored balance against its previous one plus the movements
};

constexpr int ReconciliationCauseCount = 12;

class ReconciliationCauses
{
public:
    static constexpr std::array<ReconciliationCause, ReconciliationCauseCount> all()
    {
        return {ReconciliationCause::AposDataBase,      ReconciliationCause::OutrasEmpresas,
                ReconciliationCause::EmpresaLocal,      ReconciliationCause::OutrasEspecies,
                ReconciliationCause::SemItem,           ReconciliationCause::ForaDoFluxo,
                ReconciliationCause::ContasForaDoBloco, ReconciliationCause::Liquidacao,
                ReconciliationCause::Rateio,            ReconciliationCause::Descartados,
                ReconciliationCause::VariacaoIndice,    ReconciliationCause::SaldoInconsistente};
    }
    static int index(ReconciliationCause cause) { return int(cause); }
    // The column's name in files (CSV, the tools' options): "apos_data_base", ...
    static QString key(ReconciliationCause cause);
    // The cause a key names, or none.
    static bool fromKey(const QString& key, ReconciliationCause& cause);
    // The column's heading in the session's language.
    static QString title(ReconciliationCause cause);
    // "Não explicado" in the session's language.
    static QString unexplainedTitle();
};

} // namespace talus::reports
