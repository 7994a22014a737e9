#pragma once

#include "search/PgStyle.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace talus::db {
class Query;
}

namespace talus::search {

// The call parameters of the multi-selection dialog; reset after every call.
struct TParametrosPesquisa
{
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;

    void reset() { *this = TParametrosPesquisa(); }
};

// The active-flag column's upper-case name: the one given, else "ATIVO" when the statement
// holds those letters anywhere, else empty (no active filter).
QString activeFieldName(const QString& nomeCampoAtivo, const QString& sql);

// The grid view's eleven columns: the mark, nine data columns and the hidden active flag.
inline constexpr int kGridColumns = 11;
inline constexpr int kDataColumns = 9;
inline constexpr int kActiveGridColumn = 10;

// Where each query column goes in the multi-selection grid.
struct SelectionGridPlan
{
    int selColumn = -1;    // query column of SEL (multi-selection only)
    int activeColumn = -1; // query column of the active flag
    QList<int> dataColumns;
    QStringList searchColumns; // the column list offered for the search
    bool bestFit = false;      // size each column to its content

    // Query column behind each of the eleven grid columns (-1: unbound).
    QList<int> binding() const;
};

// Plans the grid for the result's columns. More than nine data columns is an error of the
// caller and raises.
SelectionGridPlan planSelectionGrid(const QStringList& fieldNames, const QString& activeName,
                                    bool multiSelection);

// The line that continues the WHERE clause with the active filter; empty when both boxes are
// checked. Never called with neither checked.
QString activeConditionLine(const QString& column, bool ativos, bool inativos);

// A row is chosen when its SEL is 1.
bool isMarked(const QVariant& sel);

enum class MarkAction
{
    SelectAll,
    UnselectAll,
    Invert
};
// Changes the SEL of every row in memory; the current row stays current.
void applyMarks(db::Query& query, int selColumn, MarkAction action);
// Marks the current row.
void markCurrent(db::Query& query, int selColumn);

// A key value as text: null gives "", numbers and dates as the library writes them.
QString keyText(const QVariant& value);

// The chosen keys: in multi-selection (selColumn >= 0) the marked rows in the query's order,
// or the only row whatever its mark; otherwise the current row's.
QStringList chosenKeys(db::Query& query, int keyColumn, int selColumn);

struct CellColours
{
    QColor text;
    QColor background;
};
// The current row in white on dark blue; with the active filter shown, a row whose flag text
// is not "1" in red; other rows in black.
CellColours cellColours(bool current, bool activeFilterShown, const QString& activeText);

} // namespace talus::search
