/*
 * Gives each cause its file key and its translated heading, and finds the cause again from a key.
 * Both directions go through one table indexed by the enum's number, so a key written out reads
 * back as the same cause.
 */
#include "reports/cash_flow_realized/reconciliation/ReconciliationCause.h"

#include <QCoreApplication>

namespace talus::reports {

namespace {
const char* const kContext = "TF_Conciliacao";

struct CauseText
{
    const char* key;
    const char* title;
};

const CauseText& textOf(ReconciliationCause cause)
{
    // Entries stand in the enum's order, as the index alone links them: Rateio is 8, so it takes
    // the ninth entry. The fixed size rejects an entry too many, but one too few compiles and
    // leaves null pointers at the end.
    static const CauseText texts[ReconciliationCauseCount] = {
        {"apos_data_base", QT_TRANSLATE_NOOP("TF_Conciliacao", "Após a data base")},
        {"outras_empresas", QT_TRANSLATE_NOOP("TF_Conciliacao", "Outras empresas")},
        {"empresa_local", QT_TRANSLATE_NOOP("TF_Conciliacao", "Outra empresa local")},
        {"outras_especies", QT_TRANSLATE_NOOP("TF_Conciliacao", "Outras espécies")},
        {"sem_item", QT_TRANSLATE_NOOP("TF_Conciliacao", "Sem item")},
        {"fora_do_fluxo", QT_TRANSLATE_NOOP("TF_Conciliacao", "Itens fora do fluxo")},
        {"contas_fora_do_bloco", QT_TRANSLATE_NOOP("TF_Conciliacao", "Contas fora do bloco")},
        {"liquidacao", QT_TRANSLATE_NOOP("TF_Conciliacao", "Liquidação diferente do movimento")},
        {"rateio", QT_TRANSLATE_NOOP("TF_Conciliacao", "Centavos de rateio")},
        {"descartados", QT_TRANSLATE_NOOP("TF_Conciliacao", "Linhas descartadas")},
        {"variacao_indice", QT_TRANSLATE_NOOP("TF_Conciliacao", "Variação do índice")},
        {"saldo_inconsistente",
         QT_TRANSLATE_NOOP("TF_Conciliacao", "Saldo inconsistente no ERP")},
    };
    return texts[ReconciliationCauses::index(cause)];
}
} // namespace

QString ReconciliationCauses::key(ReconciliationCause cause)
{
    return QLatin1String(textOf(cause).key);
}

// Matches the whole key, case included; when none fits, cause keeps the value the caller gave it.
bool ReconciliationCauses::fromKey(const QString& key, ReconciliationCause& cause)
{
    for (ReconciliationCause candidate : all()) {
        if (key == QLatin1String(textOf(candidate).key)) {
            cause = candidate;
            return true;
        }
    }
    return false;
}

QString ReconciliationCauses::title(ReconciliationCause cause)
{
    // The table only marks its titles for extraction; translating on each call lets a language
    // change take effect.
    return QCoreApplication::translate(kContext, textOf(cause).title);
}

QString ReconciliationCauses::unexplainedTitle()
{
    return QCoreApplication::translate(kContext, "Não explicado");
}

} // namespace talus::reports
