/*
 * Turns a drill target into statements on the caller's query and streams their columns and rows to
 * two callbacks. A Movements target takes one statement; other targets take the account statement,
 * run once, or once per account when the target names neither a number nor a name. The one query
 * object serves the account lookup first and the listings after it, so the lookup is read to its
 * end before a listing is prepared.
 */
#include "reports/cash_flow_realized/drilldown/MovementListSource.h"

#include <QList>
#include <QPair>

namespace talus::reports {

namespace {
// The block's accounts, each printed number and name once; empty when one of them lacks
// either (an empty text matches any account, so that account could not be read alone).
QList<QPair<QString, QString>> accountsReadOneByOne(db::Query& query,
                                                   const CashFlowParameters& parameters)
{
    CashFlowQueries::openContasDetalhe(query, parameters);
    QList<QPair<QString, QString>> accounts;
    for (; !query.eof(); query.next()) {
        const QString name = query.fieldByName(QStringLiteral("descricao")).asString();
        const QString number = query.fieldByName(QStringLiteral("conta")).asString();
        if (name.isEmpty() || number.isEmpty())
            return {};
        accounts.append({number, name});
    }
    query.close();
    return accounts;
}
} // namespace

void MovementListSource::read(db::Query& query, const DrillTarget& target,
                              const CashFlowParameters& parameters,
                              const db::Query::ColumnsHandler& onColumns,
                              const db::Query::ValuesHandler& onRow)
{
    if (target.kind == DrillTarget::Kind::Movements) {
        CashFlowQueries::prepareDetalhe(query, parameters, target.cell);
        query.streamValues(onColumns, onRow);
        return;
    }
    const bool wholeBlock = target.numeroConta.isEmpty() && target.descricaoConta.isEmpty();
    const QList<QPair<QString, QString>> accounts =
        wholeBlock ? accountsReadOneByOne(query, parameters) : QList<QPair<QString, QString>>{};
    // The list is empty for a target that names an account, for a block without accounts and for a
    // block where one lacks its number or name. One statement then runs with the target's own
    // texts, both empty for a whole block.
    if (accounts.isEmpty()) {
        CashFlowQueries::prepareDetalheConta(query, parameters, target.numeroConta,
                                             target.descricaoConta, target.cell.quinzena,
                                             target.cell.dia);
        query.streamValues(onColumns, onRow);
        return;
    }
    bool columnsTold = false;
    for (const auto& [number, name] : accounts) {
        CashFlowQueries::prepareDetalheConta(query, parameters, number, name,
                                             target.cell.quinzena, target.cell.dia);
        query.streamValues(
            [&](const QList<db::Column>& columns) {
                // Only the first account's columns go out, because MovementRows::setColumns
                // empties the rows already kept: a second call would drop the first account's
                // movements.
                if (!columnsTold)
                    onColumns(columns);
                columnsTold = true;
            },
            onRow);
    }
}

} // namespace talus::reports
