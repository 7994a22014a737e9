/*
 * Holds the decisions behind a multi-selection search, free of widgets: which query column goes
 * into which grid column, the condition for active and inactive rows, the marks, the resulting
 * keys and the cell colours. The plan is made from the result's field names, and its selColumn is
 * the kind of index that the marking functions and chosenKeys take, with -1 meaning there is no
 * SEL column. Marks live in the query's cached rows, written by applyMarks and markCurrent and
 * read back by chosenKeys.
 */
#include "search/ParametrosPesquisa.h"

#include "platform/app/Error.h"
#include "platform/app/FormatSettings.h"
#include "platform/db/Query.h"
#include "search/SearchStatement.h"

#include <QDate>
#include <QDateTime>

namespace talus::search {

// A given name is upper-cased without being looked for in the statement. The fallback is a plain
// substring test: a statement with only INATIVO also yields "ATIVO", and planSelectionGrid then
// leaves activeColumn at -1 unless a field has exactly that name.
QString activeFieldName(const QString& nomeCampoAtivo, const QString& sql)
{
    if (!nomeCampoAtivo.isEmpty())
        return nomeCampoAtivo.toUpper();
    return sql.toUpper().contains(QLatin1String("ATIVO")) ? QStringLiteral("ATIVO") : QString();
}

// Fields SEL, ID, NAME, ATIVO in multi-selection give selColumn 0, dataColumns 1 and 2,
// activeColumn 3, hence the binding 0, 1, 2, then seven times -1, then 3. Data columns start at
// grid column 1, so the limit of nine checked in planSelectionGrid is what keeps them off the
// active column at 10.
QList<int> SelectionGridPlan::binding() const
{
    QList<int> columns(kGridColumns, -1);
    columns[0] = selColumn;
    for (int i = 0; i < dataColumns.size(); ++i)
        columns[i + 1] = dataColumns.at(i);
    columns[kActiveGridColumn] = activeColumn;
    return columns;
}

SelectionGridPlan planSelectionGrid(const QStringList& fieldNames, const QString& activeName,
                                    bool multiSelection)
{
    SelectionGridPlan plan;
    // The special columns are found first, ignoring case, because the second pass must know both
    // to leave them out. If a name occurs twice, the last one wins and the earlier one is treated
    // as data. Without multi-selection a SEL field is ordinary data.
    for (int i = 0; i < fieldNames.size(); ++i) {
        const QString upper = fieldNames.at(i).toUpper();
        if (!activeName.isEmpty() && upper == activeName.toUpper())
            plan.activeColumn = i;
        if (multiSelection && upper == u"SEL")
            plan.selColumn = i;
    }
    for (int i = 0; i < fieldNames.size(); ++i) {
        if (i == plan.activeColumn || i == plan.selColumn)
            continue;
        plan.dataColumns.append(i);
        plan.searchColumns.append(fieldNames.at(i));
    }
    if (plan.dataColumns.size() > kDataColumns)
        throw app::Error(QStringLiteral("The search shows at most %1 data columns, not %2")
                             .arg(kDataColumns)
                             .arg(plan.dataColumns.size()));
    // SEL counts as an entry: three data columns alone give 3 and no best fit, the same three with
    // SEL give 4 and turn it on.
    const int entriesLeft = int(plan.searchColumns.size()) + (plan.selColumn >= 0 ? 1 : 0);
    plan.bestFit = entriesLeft > 3;
    return plan;
}

// The text begins with AND, so it has to follow an existing condition. Once both boxes are ruled
// out only ativos decides: true asks for 1, false for 0.
QString activeConditionLine(const QString& column, bool ativos, bool inativos)
{
    if (ativos && inativos)
        return {};
    return QStringLiteral(" AND ") + quoteIdentifier(column) +
           (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

bool isMarked(const QVariant& sel)
{
    // The conversion flag is read after the call, so text that is not a number is unmarked; so is
    // any number other than 1.
    bool ok = false;
    return sel.toLongLong(&ok) == 1 && ok;
}

void applyMarks(db::Query& query, int selColumn, MarkAction action)
{
    // The query is opened before the emptiness test, so that marks can be applied to a query not
    // yet opened. Rows are addressed by index, without moving the current row.
    if (!query.active())
        query.open();
    if (query.isEmpty() || selColumn < 0)
        return;
    for (int row = 0; row < query.recordCount(); ++row) {
        qint64 mark = 0;
        switch (action) {
        case MarkAction::SelectAll:
            mark = 1;
            break;
        case MarkAction::UnselectAll:
            mark = 0;
            break;
        case MarkAction::Invert:
            // A null converts to 0 and becomes marked; any value other than 0 becomes 0.
            mark = query.valueAt(row, selColumn).toLongLong() == 0 ? 1 : 0;
            break;
        }
        query.setValueAt(row, selColumn, QVariant::fromValue(mark));
    }
}

void markCurrent(db::Query& query, int selColumn)
{
    if (query.isEmpty() || selColumn < 0)
        return;
    // recNo() counts from 1, the cached rows from 0.
    query.setValueAt(query.recNo() - 1, selColumn, QVariant::fromValue(qint64(1)));
}

QString keyText(const QVariant& value)
{
    // Tested before the type, since a null number would otherwise be written as 0.
    if (value.isNull())
        return {};
    const app::FormatSettings& format = app::FormatSettings::current();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return format.numberToText(value.toDouble());
    case QMetaType::QDate:
        return format.dateToText(value.toDate());
    case QMetaType::QDateTime:
        return format.dateTimeToText(value.toDateTime());
    default:
        return value.toString();
    }
}

// A null key still adds an entry, the empty text. With several rows and none marked, or with no
// rows in multi-selection, the list is empty.
QStringList chosenKeys(db::Query& query, int keyColumn, int selColumn)
{
    QStringList keys;
    if (selColumn < 0) {
        keys.append(keyText(query.field(keyColumn).value()));
        return keys;
    }
    if (query.recordCount() == 1) {
        keys.append(keyText(query.valueAt(0, keyColumn)));
        return keys;
    }
    for (int row = 0; row < query.recordCount(); ++row) {
        if (isMarked(query.valueAt(row, selColumn)))
            keys.append(keyText(query.valueAt(row, keyColumn)));
    }
    return keys;
}

CellColours cellColours(bool current, bool activeFilterShown, const QString& activeText)
{
    // The current row is decided first, so its flag does not show. For other rows anything but
    // "1", an empty flag included, counts as inactive while the filter is shown.
    if (current)
        return {QColor(Qt::white), QColor(10, 36, 106)};
    const bool inactive = activeFilterShown && activeText != u"1";
    return {inactive ? QColor(Qt::red) : QColor(Qt::black), QColor(Qt::white)};
}

} // namespace talus::search
