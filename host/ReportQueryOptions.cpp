#include "host/ReportQueryOptions.h"

#include "host/ErpConnection.h"
#include "host/ReportDetailOptions.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <limits>

namespace talus::host {

namespace {
// What the database reads as a number: digits with an optional sign and decimals, blanks
// around them allowed.
bool isNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d{1,15}(\\.\\d{0,6})?|\\.\\d{1,6})\\s*$"));
    return number.match(text).hasMatch();
}

bool isWholeNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    return number.match(text).hasMatch();
}

// A whole number from minimum up to the largest 32-bit one.
bool integerOption(const QCommandLineParser& parser, const QCommandLineOption& option,
                   qint32& value, qint32 minimum, QString& error)
{
    const QString text = parser.value(option);
    if (!isWholeNumber(text)) {
        error = QStringLiteral("--%1: not a number: %2").arg(option.names().constFirst(), text);
        return false;
    }
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum) {
        error = QStringLiteral("--%1: out of range (%2 to %3): %4")
                    .arg(option.names().constFirst())
                    .arg(minimum)
                    .arg(std::numeric_limits<qint32>::max())
                    .arg(text);
        return false;
    }
    return true;
}

bool dateOption(const QCommandLineParser& parser, const QCommandLineOption& option, QDate& value,
                QString& error)
{
    const QString name = option.names().constFirst();
    if (!parser.isSet(option)) {
        error = QStringLiteral("--%1 is required").arg(name);
        return false;
    }
    value = parseDateArgument(parser.value(option));
    if (!value.isValid()) {
        error = QStringLiteral("--%1: not a date (yyyy-mm-dd or dd/mm/yyyy): %2")
                    .arg(name, parser.value(option));
        return false;
    }
    return true;
}
} // namespace

QDate parseDateArgument(const QString& text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("dd/MM/yyyy"));
    return date;
}

bool ReportQueryOptions::parse(const QStringList& arguments, ReportQueryOptions& options,
                               QString& error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs the realized cash flow report's queries and prints their rows as CSV: "
        "Q_Relatorio, and with --quinzena also Q_Saldo and Q_SaldoFinal of that fortnight, "
        "each with a header line, separated by an empty line."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("ERP database: SQLite file or connection string."),
                                QStringLiteral("database"));
    const QCommandLineOption local(QStringLiteral("empresa-local"),
                                   QStringLiteral("Local company code; 0 = all."),
                                   QStringLiteral("code"), QStringLiteral("0"));
    const QCommandLineOption company(
        QStringLiteral("empresa"),
        QStringLiteral("A company of the list (repeat for more); none = all permitted."),
        QStringLiteral("code"));
    const QCommandLineOption companyFlag(
        QStringLiteral("codigo-empresa"),
        QStringLiteral("1 = only the listed companies, 0 = all permitted (default: 1 when "
                       "companies are listed)."),
        QStringLiteral("0|1"));
    const QCommandLineOption species(QStringLiteral("especie"),
                                     QStringLiteral("Species code; 0 or empty = all."),
                                     QStringLiteral("code"), QStringLiteral("0"));
    const QCommandLineOption start(QStringLiteral("inicio"), QStringLiteral("Start of the period."),
                                   QStringLiteral("date"));
    const QCommandLineOption end(QStringLiteral("fim"), QStringLiteral("End of the period."),
                                 QStringLiteral("date"));
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("Base date: later movements are left out."),
                                  QStringLiteral("date"));
    const QCommandLineOption fortnight(
        QStringLiteral("quinzena"),
        QStringLiteral("Also print Q_Saldo and Q_SaldoFinal of this fortnight (0 = first)."),
        QStringLiteral("number"));
    const QCommandLineOption only(
        QStringLiteral("only"), QStringLiteral("Print only Q_Relatorio, Q_Saldo or Q_SaldoFinal."),
        QStringLiteral("name"));
    parser.addOptions(
        {db, local, company, companyFlag, species, start, end, base, fortnight, only});
    const ReportDetailOptions detail;
    parser.addOptions(detail.options());
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        error = parser.helpText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return false;
    }

    options.database = parser.value(db);
    if (options.database.isEmpty()) {
        error = QStringLiteral("--db is required");
        return false;
    }
    error = passwordOnCommandLine(options.database);
    if (!error.isEmpty())
        return false;
    reports::CashFlowParameters& p = options.parameters;
    if (!integerOption(parser, local, p.empresaLocal, 0, error))
        return false;
    // Blank lines count for nothing, as in the form's company memo.
    options.companies.clear();
    for (const QString& line : parser.values(company)) {
        if (line.trimmed().isEmpty())
            continue;
        if (!isNumber(line)) {
            error = QStringLiteral("--empresa: not a number: %1").arg(line);
            return false;
        }
        options.companies.append(line);
    }
    p.codigoEmpresa = options.companies.isEmpty() ? 0 : 1;
    if (parser.isSet(companyFlag)) {
        if (!integerOption(parser, companyFlag, p.codigoEmpresa, 0, error))
            return false;
        if (p.codigoEmpresa != 0 && p.codigoEmpresa != 1) {
            error = QStringLiteral("--codigo-empresa: 0 or 1, not %1").arg(p.codigoEmpresa);
            return false;
        }
    }
    // The species goes to the statement as typed; only a number (or nothing) is accepted.
    p.especie = parser.value(species);
    if (!p.especie.isEmpty() && !isNumber(p.especie)) {
        error = QStringLiteral("--especie: not a number: %1").arg(p.especie);
        return false;
    }
    if (!dateOption(parser, start, p.dataInicial, error) ||
        !dateOption(parser, end, p.dataFinal, error) ||
        !dateOption(parser, base, p.dataBase, error))
        return false;
    if (p.dataFinal < p.dataInicial) {
        error = QStringLiteral("--fim is before --inicio");
        return false;
    }
    options.quinzena.reset();
    if (parser.isSet(fortnight)) {
        qint32 value = 0;
        if (!integerOption(parser, fortnight, value, 0, error))
            return false;
        // A fortnight past the period's last would overflow the statements' date arithmetic.
        const int count = reports::CashFlowCalendar(p.dataInicial, p.dataFinal).count();
        if (value >= count) {
            error = QStringLiteral("--quinzena: 0 to %1 for this period, not %2")
                        .arg(count - 1)
                        .arg(value);
            return false;
        }
        options.quinzena = value;
    }
    options.only = parser.value(only);
    static const QStringList names = {reports::CashFlowQueries::Relatorio,
                                      reports::CashFlowQueries::Saldo,
                                      reports::CashFlowQueries::SaldoFinal};
    if (!options.only.isEmpty() && !names.contains(options.only)) {
        error = QStringLiteral("--only: one of %1, not %2")
                    .arg(names.join(QStringLiteral(", ")), options.only);
        return false;
    }
    if (!options.quinzena && options.only != names.first() && !options.only.isEmpty()) {
        error = QStringLiteral("--only %1 needs --quinzena").arg(options.only);
        return false;
    }
    return detail.read(parser, options.quinzena, options.detalhe, options.banco, error);
}

} // namespace talus::host
