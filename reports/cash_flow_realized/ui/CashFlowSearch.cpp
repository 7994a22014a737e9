#include "reports/cash_flow_realized/ui/CashFlowSearch.h"

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/layout/CashFlowLayout.h"
#include "search/C_PesquisaGlobal5.h"

#include <stdexcept>

namespace talus::reports {

namespace {
// The titles of the look-ups' columns (their statements' names), for the translations.
[[maybe_unused]] constexpr const char* columnTitles[] = {
    QT_TRANSLATE_NOOP("SearchColumn", "Código"), QT_TRANSLATE_NOOP("SearchColumn", "Descrição"),
    QT_TRANSLATE_NOOP("SearchColumn", "Empresa")};

search::TF_PesquisaGlobal5& dialog()
{
    if (!search::F_PesquisaGlobal5)
        throw std::logic_error("The search dialog F_PesquisaGlobal5 does not exist");
    return *search::F_PesquisaGlobal5;
}
} // namespace

QString CashFlowSearch::statement(const QString& name)
{
    CashFlowLayout::initResources();
    db::Query query;
    query.loadStatement(QStringLiteral(":/cash_flow_realized_form/sql"), name);
    return query.statement();
}

QVariant CashFlowSearch::searchCompany()
{
    // Result "Código", searched by "Empresa" with "Contendo", rows in the statement's order.
    return dialog().Open(statement(QStringLiteral("PesquisaEmpresa")), 1, 2, 3,
                         search::pgWordSearch, QString());
}

QVariant CashFlowSearch::searchSpecies()
{
    // Result "Código", searched by "Descrição" with "Iniciado", ordered by "Descrição".
    return dialog().Open(statement(QStringLiteral("PesquisaEspecie")), 2, 1, 1,
                         search::pgWordSearch, QStringLiteral("Descrição"));
}

} // namespace talus::reports
