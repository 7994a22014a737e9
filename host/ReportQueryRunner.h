#pragma once

#include "host/ReportQueryOptions.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class QTextStream;

namespace talus::db {
class Query;
}

namespace talus::host {

// Runs the report's statements on the "Data_Base" database as the report form does: records
// the company list under key 1 of TALUS.CLAUSULA_IN, then opens Q_Relatorio (and, for a
// fortnight, Q_Saldo and Q_SaldoFinal) and writes their rows as CSV.
class ReportQueryRunner
{
public:
    explicit ReportQueryRunner(const ReportQueryOptions& options) : m_options(options) {}

    // Raises app::Error for a company line the database does not know, DatabaseError for
    // anything the database rejects.
    void run(QTextStream& out);

    // One statement's rows: a header of column names, then one line per row. Numbers with a
    // fraction print with two decimals (an index factor with all its digits, and the converted
    // amounts of a balance listing exact, at least with cents), nulls as nothing; texts are
    // quoted when they must be.
    static void writeCsv(db::Query& query, QTextStream& out);
    // The same for a prepared statement, each row written as it is read and none kept.
    static void streamCsv(db::Query& query, QTextStream& out);

    // A text as a CSV field, quoted when it must be.
    static QString csvText(const QString& text);
    // An amount as it is, to 15 significant digits and at least with cents: 670.597245.
    static QString exactAmount(double value);
    // One CSV line; raises app::Error when standard output takes no more.
    static void writeLine(const QStringList& fields, QTextStream& out);

private:
    enum class Kind
    {
        Plain,
        Factor,
        ExactAmount
    };
    static QList<Kind> kindsOf(const QStringList& names);
    static QString csvField(const QVariant& value, Kind kind);
    static void writeRow(const QVariantList& row, const QList<Kind>& kinds, QTextStream& out);

    void recordCompanies();

    const ReportQueryOptions& m_options;
};

} // namespace talus::host
