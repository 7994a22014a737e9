/*
 * Reads and checks the command line of a tool that prints the rows of the cash flow report's
 * queries as CSV. parse() registers its own options together with those of ReportDetailOptions and
 * ReconciliationOptions, then validates step by step and stops at the first failure with its
 * message in error. The order matters: the period bounds the fortnight, and the fortnight is
 * needed by --only and by the detail options. Values are stored as they are checked, so options is
 * complete only when parse() returns true.
 */
#include "host/ReportQueryOptions.h"

#include "host/ErpConnection.h"
#include "host/ReportDetailOptions.h"
#include "host/ToolCommandLine.h"
#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <limits>

namespace talus::host {

namespace {
// What the database reads as a number: digits with an optional sign and decimals, blanks
// around them allowed.
bool isNumber(const QString& text)
{
    // At most 15 digits before the point and 6 after it, or a bare fraction. "12", "-3." and ".5"
    // pass; "1,5", "1e3", "." and an empty text do not.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d{1,15}(\\.\\d{0,6})?|\\.\\d{1,6})\\s*$"));
    return number.match(text).hasMatch();
}

// The number of digits is left open so that an overlong number gets past this test and
// integerOption reports it as out of range, not as something that is no number.
bool isWholeNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    return number.match(text).hasMatch();
}

// A whole number from minimum up to the largest 32-bit one.
bool integerOption(const QCommandLineParser& parser, const QCommandLineOption& option,
                   qint32& value, qint32 minimum, QString& error)
{
    // For an option not given this is its default, or an empty text that fails as no number. That
    // is why parse() tests isSet before reading --codigo-empresa and --quinzena.
    const QString text = parser.value(option);
    if (!isWholeNumber(text)) {
        error = notANumber(option.names().constFirst(), text);
        return false;
    }
    // ok turns false when the number does not fit 32 bits: 3000000000 is made of digits but ends
    // in the range message. value is overwritten even when the check fails.
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum) {
        error = outOfRange(option.names().constFirst(), minimum, std::numeric_limits<qint32>::max(),
                           text);
        return false;
    }
    return true;
}

// The date is mandatory: a missing option and an unreadable date both fail, each with its own
// message.
bool dateOption(const QCommandLineParser& parser, const QCommandLineOption& option, QDate& value,
                QString& error)
{
    const QString name = option.names().constFirst();
    if (!parser.isSet(option)) {
        error = requiredOption(name);
        return false;
    }
    value = parseDateArgument(parser.value(option));
    if (!value.isValid()) {
        error = notADate(name, parser.value(option));
        return false;
    }
    return true;
}
} // namespace

// Tries the ISO form first, then day/month/year, so "2024-03-05" and "05/03/2024" both give 5
// March 2024. The different separators keep the two from being confused. Text that fits neither,
// or a day that does not exist such as 31/02/2024, gives an invalid date, which the caller has to
// test for.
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
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Executa as consultas do relatório de fluxo de caixa realizado e imprime as suas linhas "
        "em CSV: Q_Relatorio e, com --quinzena, também Q_Saldo e Q_SaldoFinal dessa quinzena, "
        "cada uma com uma linha de cabeçalho, separadas por uma linha vazia."));
    addHelpOption(parser);
    const QCommandLineOption db = databaseOption();
    const QCommandLineOption language = languageOption();
    const QCommandLineOption local = localCompanyOption();
    const QCommandLineOption company(
        QStringLiteral("empresa"),
        QCoreApplication::translate("CommandLine", "Uma empresa da lista (repita para mais); "
                                                   "nenhuma = todas as permitidas."),
        QCoreApplication::translate("CommandLine", "código"));
    const QCommandLineOption companyFlag(
        QStringLiteral("codigo-empresa"),
        QCoreApplication::translate("CommandLine",
                                    "1 = só as empresas da lista, 0 = todas as permitidas "
                                    "(padrão: 1 quando há empresas na lista)."),
        QStringLiteral("0|1"));
    const QCommandLineOption species = speciesOption();
    const QCommandLineOption start(QStringLiteral("inicio"),
                                   QCoreApplication::translate("CommandLine", "Início do período."),
                                   QCoreApplication::translate("CommandLine", "data"));
    const QCommandLineOption end(QStringLiteral("fim"),
                                 QCoreApplication::translate("CommandLine", "Fim do período."),
                                 QCoreApplication::translate("CommandLine", "data"));
    const QCommandLineOption base(
        QStringLiteral("base"),
        QCoreApplication::translate("CommandLine",
                                    "Data base: os movimentos posteriores ficam de fora."),
        QCoreApplication::translate("CommandLine", "data"));
    const QCommandLineOption fortnight(
        QStringLiteral("quinzena"),
        QCoreApplication::translate("CommandLine", "Imprime também Q_Saldo e Q_SaldoFinal desta "
                                                   "quinzena (0 = a primeira)."),
        QCoreApplication::translate("CommandLine", "número"));
    const QCommandLineOption only(
        QStringLiteral("only"),
        QCoreApplication::translate("CommandLine",
                                    "Imprime só Q_Relatorio, Q_Saldo ou Q_SaldoFinal."),
        QCoreApplication::translate("CommandLine", "nome"));
    parser.addOptions(
        {db, language, local, company, companyFlag, species, start, end, base, fortnight, only});
    // Each group owns its option objects and later finds its values through them, so both are
    // registered before parsing and live until their read() calls.
    const ReportDetailOptions detail;
    parser.addOptions(detail.options());
    const ReconciliationOptions reconciliation;
    parser.addOptions(reconciliation.options());
    // parse() reports a bad option through its return value, where process() would print and exit
    // the program. It does not act on --help either, hence the test that follows.
    if (!parser.parse(arguments)) {
        error = parseError(parser, arguments);
        return false;
    }
    // Tested before any required option, so --help works without --db. It also ends in false, with
    // the help text in error.
    if (parser.isSet(QStringLiteral("help"))) {
        error = parser.helpText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = unexpectedArgument(parser.positionalArguments().first());
        return false;
    }

    options.database = parser.value(db);
    if (options.database.isEmpty()) {
        error = requiredOption(QStringLiteral("db"));
        return false;
    }
    {
        // integerOption knows only a lower bound, so the upper one is checked here: 4 is refused
        // with the range 1 to 3.
        qint32 chosen = 1;
        if (!integerOption(parser, language, chosen, 1, error))
            return false;
        if (chosen > 3) {
            error = outOfRange(QStringLiteral("language"), 1, 3, parser.value(language));
            return false;
        }
        options.language = chosen;
    }
    // The returned text is also the verdict: empty means go on, anything else is the refusal shown
    // to the user.
    error = passwordOnCommandLine(options.database);
    if (!error.isEmpty())
        return false;
    // A reference, so the checks below write straight into options.parameters.
    reports::CashFlowParameters& p = options.parameters;
    if (!integerOption(parser, local, p.empresaLocal, 0, error))
        return false;
    // Blank lines count for nothing, as in the form's company memo.
    options.companies.clear();
    // Accepted lines are stored untrimmed, just as typed, since isNumber allows blanks around the
    // digits.
    for (const QString& line : parser.values(company)) {
        if (line.trimmed().isEmpty())
            continue;
        if (!isNumber(line)) {
            error = notANumber(QStringLiteral("empresa"), line);
            return false;
        }
        options.companies.append(line);
    }
    // The list decides the flag unless --codigo-empresa is given: one --empresa gives 1, none
    // gives 0. An explicit 0 wins even over a filled list, which is kept but then does not
    // restrict the companies.
    p.codigoEmpresa = options.companies.isEmpty() ? 0 : 1;
    if (parser.isSet(companyFlag)) {
        if (!integerOption(parser, companyFlag, p.codigoEmpresa, 0, error))
            return false;
        // Negative values were already refused by the minimum of 0, so this catches 2 and above.
        if (p.codigoEmpresa != 0 && p.codigoEmpresa != 1) {
            error = QCoreApplication::translate("CommandLine", "--codigo-empresa: 0 ou 1, não %1")
                        .arg(p.codigoEmpresa);
            return false;
        }
    }
    // The species goes to the statement as typed; only a number (or nothing) is accepted.
    p.especie = parser.value(species);
    if (!p.especie.isEmpty() && !isNumber(p.especie)) {
        error = notANumber(QStringLiteral("especie"), p.especie);
        return false;
    }
    if (!dateOption(parser, start, p.dataInicial, error) ||
        !dateOption(parser, end, p.dataFinal, error) ||
        !dateOption(parser, base, p.dataBase, error))
        return false;
    // Equal dates are accepted as a period of one day. The base date is not compared with the
    // period.
    if (p.dataFinal < p.dataInicial) {
        error = QCoreApplication::translate("CommandLine", "--fim é anterior a --inicio");
        return false;
    }
    // Runs after the period is checked because it receives the parameters. When it sets
    // options.conciliacao, parsing ends there: the fortnight, --only and detail fields keep what
    // the caller passed in.
    if (!reconciliation.read(parser, p, options.conciliacao, error))
        return false;
    if (options.conciliacao)
        return true;
    options.quinzena.reset();
    if (parser.isSet(fortnight)) {
        qint32 value = 0;
        if (!integerOption(parser, fortnight, value, 0, error))
            return false;
        // A fortnight past the period's last would overflow the statements' date arithmetic.
        const int count = reports::CashFlowCalendar(p.dataInicial, p.dataFinal).count();
        // Fortnights count from 0, so a period with 3 of them accepts 0 to 2 and refuses 3. The
        // count relies on the dates having been validated above.
        if (value >= count) {
            error = QCoreApplication::translate("CommandLine",
                                                "--quinzena: de 0 a %1 neste período, não %2")
                        .arg(count - 1)
                        .arg(value);
            return false;
        }
        options.quinzena = value;
    }
    options.only = parser.value(only);
    // Q_Relatorio must stay first: the check for a missing fortnight below uses names.first() as
    // the one query that runs without it.
    static const QStringList names = {reports::CashFlowQueries::Relatorio,
                                      reports::CashFlowQueries::Saldo,
                                      reports::CashFlowQueries::SaldoFinal};
    if (!options.only.isEmpty() && !names.contains(options.only)) {
        error = QCoreApplication::translate("CommandLine", "--only: um de %1, não %2")
                    .arg(names.join(QStringLiteral(", ")), options.only);
        return false;
    }
    // An empty --only passes as well, so without a fortnight only Q_Saldo and Q_SaldoFinal are
    // refused.
    if (!options.quinzena && options.only != names.first() && !options.only.isEmpty()) {
        error = QCoreApplication::translate("CommandLine", "--only %1 precisa de --quinzena")
                    .arg(options.only);
        return false;
    }
    // Comes last because --detalhe needs the fortnight settled above; its result and message
    // become those of parse().
    return detail.read(parser, options.quinzena, options.detalhe, options.banco, error);
}

} // namespace talus::host
