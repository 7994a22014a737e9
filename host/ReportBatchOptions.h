#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace talus::host {

// What the person running talus_report_batch asked for: the report form's fields, the
// session the host would open, and where the files go.
struct ReportBatchOptions
{
    QString database;       // SQLite file, or a connection string for a server
    int defaultCompany = 1; // the session's current company (its logo heads the report)
    int language = 1;       // 1 Portuguese, 2 Spanish, 3 English

    qint32 localCompany = 0; // key of "Empresa Local"; 0 = "<Todas>"
    QStringList companies;   // lines of the company list, as typed
    QString species = QStringLiteral("0");
    // A date sets the field, an empty text clears it, nothing keeps the form's default.
    std::optional<QDate> start;
    std::optional<QDate> end;
    std::optional<QDate> base;
    bool analytic = false;
    bool dayColumns = false; // synthetic only: analytic always prints them

    QString pdf;            // optional when the reconciliation or the printed sheet is given
    QString xlsx;           // optional: Q_Relatorio's rows
    QString chart;          // optional: the cash position chart, PDF by a ".pdf" ending, else PNG
    QString reconciliation; // optional: the final balance's reconciliation, XLSX or PDF
    QString printedSheet;   // optional: "Relatório como impresso", one column per day (XLSX)
    bool overwrite = false;
    bool help = false; // --help: the text is in parse's error, for standard output

    // Parses and checks the command line; on a bad option sets error (or the help text) and
    // returns false.
    static bool parse(const QStringList& arguments, ReportBatchOptions& options, QString& error);
};

} // namespace talus::host
