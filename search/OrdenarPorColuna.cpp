/*
 * Turns a click on a column title into a re-sorted query. The click is resolved to a field name,
 * the query's SQL and parameter values are copied, the text is rewritten by reorderedStatement,
 * and the query is closed and opened again. The sort direction is kept nowhere but in the SQL
 * itself: the marker comment written after the column on one click is what the next click looks
 * for.
 */
#include "search/OrdenarPorColuna.h"

#include "framework/QueryModel.h"
#include "platform/app/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "search/SearchStatement.h"
#include "search/WaitCursor_p.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QVariant>

#include <exception>
#include <utility>
#include <vector>

namespace talus::search {

namespace {

// Strips the one line break that joining the lines added. Left in, the break would make an order
// clause differ from the bare quoted column it is compared with.
QString withoutFinalBreak(QString text)
{
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString ascending()
{
    return QStringLiteral(" ASC /* ORDER ASC */");
}

QString descending()
{
    return QStringLiteral(" DESC /* ORDER DESC */");
}

} // namespace

QString reorderedStatement(const QString& text, const QString& fieldName)
{
    // Keywords are looked up in a lower-case copy, while the pieces are cut from the original text
    // so that literals and names keep their case.
    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype order = lower.indexOf(QLatin1String("order by"));

    QString head = text;
    QString condition;
    QString orderText;
    if (where >= 0 && order < 0) {
        // The 6 skips "where" and one separator character; the 9 used for "order by" does the
        // same.
        condition = withoutFinalBreak(text.mid(where + 6));
        head = text.left(where);
    } else if (order >= 0 && where < 0) {
        orderText = withoutFinalBreak(text.mid(order + 9));
        head = text.left(order);
    } else if (where >= 0 && order >= 0) {
        condition = order > where + 6 ? text.mid(where + 6, order - where - 6) : QString();
        orderText = withoutFinalBreak(text.mid(order + 9));
        head = text.left(where);
    }

    QString result = head;
    if (!condition.isEmpty())
        result += QStringLiteral(" where ") + condition.trimmed();

    const QString quoted = quoteIdentifier(fieldName);
    const QString direction = text.contains(QStringLiteral(" order by ") + quoted + ascending())
                                  ? descending()
                                  : ascending();
    // An order that is exactly this column, without direction, is dropped rather than kept.
    if (orderText != quoted)
        result += QStringLiteral(" order by ") + quoted + direction;
    return result;
}

void OrdenarPorColuna(QAbstractItemView* grid, int column)
{
    const WaitCursor cursor;
    auto* model = grid ? qobject_cast<framework::QueryModel*>(grid->model()) : nullptr;
    if (!model || !model->query())
        return;
    db::Query& query = *model->query();
    const int queryColumn = model->queryColumn(column);
    if (queryColumn < 0)
        return;
    const QString fieldName = query.fieldName(queryColumn);

    const QStringList previousLines = query.sql();
    QString text;
    for (const QString& line : previousLines)
        text += line + QLatin1Char('\n');
    // Names and values are copied out before the SQL is replaced, so they can be put back on the
    // new statement and again on the old one after a failure.
    std::vector<std::pair<QString, QVariant>> params;
    for (const QString& name : query.paramNames())
        params.emplace_back(name, query.paramByName(name).value());

    // The whole statement becomes a single list entry, line breaks included.
    query.sql() = QStringList{reorderedStatement(text, fieldName)};
    for (const auto& [name, value] : params) {
        // A parameter that stood only in the discarded order clause has no counterpart in the new
        // text and is skipped.
        if (query.paramNames().contains(name, Qt::CaseInsensitive))
            query.paramByName(name).setValue(value);
    }
    try {
        query.close();
        query.open();
    } catch (const std::exception&) {
        dialogs::service().error(
            QCoreApplication::translate("TF_PesquisaGlobal", "Erro no filtro!"));
        // The previous lines bring back their own parameters, so here the values are set without a
        // check. Should this reopening throw too, that exception leaves the function and the
        // silent abort is not reached.
        query.sql() = previousLines;
        for (const auto& [name, value] : params)
            query.paramByName(name).setValue(value);
        query.close();
        query.open();
        app::abortSilently();
    }
}

} // namespace talus::search
