#include "host/ReportBatchOptions.h"

#include "host/ErpConnection.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <climits>

namespace talus::host {

namespace {
// ISO "yyyy-mm-dd" or the library's short format "dd/mm/yyyy".
QDate parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QDate iso = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    return iso.isValid() ? iso : QDate::fromString(trimmed, QStringLiteral("dd/MM/yyyy"));
}

// An empty text clears the field (the form then says the date is missing).
bool dateOption(const QCommandLineParser& parser, const QCommandLineOption& option,
                std::optional<QDate>& value, QString& error)
{
    value.reset();
    if (!parser.isSet(option))
        return true;
    const QString text = parser.value(option);
    if (text.trimmed().isEmpty()) {
        value = QDate();
        return true;
    }
    value = parseDate(text);
    if (!value->isValid()) {
        error = QStringLiteral("--%1: not a date (yyyy-mm-dd or dd/mm/yyyy): %2")
                    .arg(option.names().constFirst(), text);
        return false;
    }
    return true;
}

bool numberOption(const QCommandLineParser& parser, const QCommandLineOption& option, int& value,
                  int minimum, int maximum, QString& error)
{
    bool ok = false;
    const QString text = parser.value(option);
    value = text.trimmed().toInt(&ok);
    if (ok && value >= minimum && value <= maximum)
        return true;
    static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    error = digits.match(text).hasMatch()
                ? QStringLiteral("--%1: out of range (%2 to %3): %4")
                      .arg(option.names().constFirst())
                      .arg(minimum)
                      .arg(maximum)
                      .arg(text)
                : QStringLiteral("--%1: not a number: %2").arg(option.names().constFirst(), text);
    return false;
}
} // namespace

bool ReportBatchOptions::parse(const QStringList& arguments, ReportBatchOptions& options,
                               QString& error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs the realized cash flow report without its window, with the form's checks and "
        "messages (on standard error), and writes it as PDF and optionally its rows as XLSX. "
        "Exit status 0 when the files were written, 1 when a check failed, there was no data "
        "or an error occurred, 2 for a bad command line."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("ERP database: SQLite file or connection string."),
                                QStringLiteral("database"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("The session's current company."),
                                     QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                      QStringLiteral("number"), QStringLiteral("1"));
    const QCommandLineOption local(QStringLiteral("empresa-local"),
                                   QStringLiteral("Local company code; 0 = all."),
                                   QStringLiteral("code"), QStringLiteral("0"));
    const QCommandLineOption companies(
        QStringLiteral("empresa"),
        QStringLiteral("A line of the company list (repeat for more); none = all permitted."),
        QStringLiteral("code"));
    const QCommandLineOption species(QStringLiteral("especie"),
                                     QStringLiteral("Species code; 0 or empty = all."),
                                     QStringLiteral("code"), QStringLiteral("0"));
    const QCommandLineOption start(QStringLiteral("inicio"),
                                   QStringLiteral("Start of the period (default: today)."),
                                   QStringLiteral("date"));
    const QCommandLineOption end(QStringLiteral("fim"),
                                 QStringLiteral("End of the period (default: today + 30)."),
                                 QStringLiteral("date"));
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("Base date: later movements are left out "
                                                 "(default: today)."),
                                  QStringLiteral("date"));
    const QCommandLineOption format(QStringLiteral("formato"),
                                    QStringLiteral("sintetico (default) or analitico."),
                                    QStringLiteral("format"), QStringLiteral("sintetico"));
    const QCommandLineOption dayColumns(
        QStringLiteral("valores-por-data"),
        QStringLiteral("Print the fifteen day columns (always so for analitico)."));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("The report's PDF file."),
                                 QStringLiteral("file"));
    const QCommandLineOption xlsx(QStringLiteral("xlsx"),
                                  QStringLiteral("Also write the report's rows to this file."),
                                  QStringLiteral("file"));
    const QCommandLineOption chart(
        QStringLiteral("grafico"),
        QStringLiteral("Also draw the cash position chart into this file (PDF by a .pdf ending, "
                       "else PNG)."),
        QStringLiteral("file"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"),
                                       QStringLiteral("Replace output files that exist."));
    parser.addOptions({db, company, language, local, companies, species, start, end, base, format,
                       dayColumns, pdf, xlsx, chart, overwrite});
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        options.help = true;
        error = parser.helpText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return false;
    }
    options.database = parser.value(db);
    options.pdf = parser.value(pdf);
    options.xlsx = parser.value(xlsx);
    options.chart = parser.value(chart);
    if (options.database.isEmpty() || options.pdf.isEmpty()) {
        error = QStringLiteral("--db and --pdf are required");
        return false;
    }
    error = passwordOnCommandLine(options.database);
    if (!error.isEmpty())
        return false;
    int localCompany = 0;
    if (!numberOption(parser, company, options.defaultCompany, 1, INT_MAX, error) ||
        !numberOption(parser, language, options.language, 1, 3, error) ||
        !numberOption(parser, local, localCompany, 0, INT_MAX, error))
        return false;
    options.localCompany = localCompany;
    options.companies = parser.values(companies);
    options.species = parser.value(species);
    if (!dateOption(parser, start, options.start, error) ||
        !dateOption(parser, end, options.end, error) ||
        !dateOption(parser, base, options.base, error))
        return false;
    const QString formatName = parser.value(format).trimmed().toLower();
    if (formatName != QLatin1String("sintetico") && formatName != QLatin1String("analitico")) {
        error =
            QStringLiteral("--formato: sintetico or analitico, not %1").arg(parser.value(format));
        return false;
    }
    options.analytic = formatName == QLatin1String("analitico");
    options.dayColumns = parser.isSet(dayColumns);
    options.overwrite = parser.isSet(overwrite);
    return true;
}

} // namespace talus::host
