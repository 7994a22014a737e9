/*
 * Turns the batch tool's command line into a ReportBatchOptions, or into a message ready to show.
 * The arguments are split first, then checked in a fixed order: help, stray words, required
 * options, file endings, password, numbers, dates and format. The first check that fails sets the
 * error and ends the parsing, so options may be partly filled after a false return. No output file
 * is opened or looked for here; the names are judged by their text alone.
 */
#include "host/ReportBatchOptions.h"

#include "host/ErpConnection.h"
#include "host/ToolCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>

namespace talus::host {

namespace {
// ISO "yyyy-mm-dd" or the library's short format "dd/mm/yyyy".
QDate parseDate(const QString& text)
{
    // The separators differ, so a text can fit only one of the two patterns: 31/12/2024 fails the
    // first and is read by the second. A day that does not exist, such as 2024-02-30, fits neither
    // and comes back as an invalid date.
    const QString trimmed = text.trimmed();
    const QDate iso = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    return iso.isValid() ? iso : QDate::fromString(trimmed, QStringLiteral("dd/MM/yyyy"));
}

// An empty text clears the field (the form then says the date is missing).
bool dateOption(const QCommandLineParser& parser, const QCommandLineOption& option,
                std::optional<QDate>& value, QString& error)
{
    // The result has three states: no value when the option is absent, an invalid date when it was
    // given empty, and a valid date otherwise. Absent and empty must stay distinct, because only
    // an absent option leaves room for the default that the help text names.
    value.reset();
    if (!parser.isSet(option))
        return true;
    const QString text = parser.value(option);
    if (text.trimmed().isEmpty()) {
        value = QDate();
        return true;
    }
    value = parseDate(text);
    // After this failure value holds an invalid date, just as it does for an empty text, so only
    // the return value tells the two cases apart.
    if (!value->isValid()) {
        error = notADate(option.names().constFirst(), text);
        return false;
    }
    return true;
}

// Also serves options that were not given, because the parser then returns their default, such as
// "1" for --company. An option with no default gives an empty text and is refused as not being a
// number.
bool numberOption(const QCommandLineParser& parser, const QCommandLineOption& option, int& value,
                  int minimum, int maximum, QString& error)
{
    bool ok = false;
    const QString text = parser.value(option);
    value = text.trimmed().toInt(&ok);
    if (ok && value >= minimum && value <= maximum)
        return true;
    // Separates a number outside the limits from a text that is no number. With limits 1 and 3,
    // both "7" and "99999999999" are reported as out of range, although toInt fails on the second;
    // "abc" is reported as not a number. The expression is static so that it is built only once.
    static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    error = digits.match(text).hasMatch()
                ? outOfRange(option.names().constFirst(), minimum, maximum, text)
                : notANumber(option.names().constFirst(), text);
    return false;
}

// The chart is drawn as PNG or PDF by the file's ending; any other ending would get a PNG
// under a name that says otherwise.
bool chartFileOption(const QString& fileName, QString& error)
{
    // suffix takes what follows the last dot, and the case does not matter: "saldo.v2.PDF" gives
    // "pdf". An empty name passes because no chart is asked for then.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (fileName.isEmpty() || suffix == QLatin1String("png") || suffix == QLatin1String("pdf"))
        return true;
    error = QCoreApplication::translate("CommandLine",
                                        "--grafico: o arquivo deve terminar em .png ou .pdf: %1")
                .arg(fileName);
    return false;
}

// The reconciliation is a workbook or a printed report, told apart by the file's ending.
bool reconciliationFileOption(const QString& fileName, QString& error)
{
    // Same test as for the chart, with a workbook in place of the picture; an empty name means
    // that no reconciliation file is wanted.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (fileName.isEmpty() || suffix == QLatin1String("xlsx") || suffix == QLatin1String("pdf"))
        return true;
    error = QCoreApplication::translate(
                "CommandLine", "--conciliacao: o arquivo deve terminar em .xlsx ou .pdf: %1")
                .arg(fileName);
    return false;
}
} // namespace

bool ReportBatchOptions::parse(const QStringList& arguments, ReportBatchOptions& options,
                               QString& error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Emite o relatório de fluxo de caixa realizado sem a sua janela, com as verificações e "
        "as mensagens do formulário (na saída de erros), e o grava em PDF e, se pedido, as "
        "suas linhas em XLSX. Código de saída 0 quando os arquivos foram gravados, 1 quando "
        "uma verificação falhou, não havia dados ou houve um erro, 2 para uma linha de comando "
        "errada."));
    // The test for "help" further down relies on this call registering an option of that name.
    addHelpOption(parser);
    const QCommandLineOption db = databaseOption();
    const QCommandLineOption company(
        QStringLiteral("company"),
        QCoreApplication::translate("CommandLine", "A empresa atual da sessão."),
        QCoreApplication::translate("CommandLine", "código"), QStringLiteral("1"));
    const QCommandLineOption language = languageOption();
    const QCommandLineOption local = localCompanyOption();
    const QCommandLineOption companies(
        QStringLiteral("empresa"),
        QCoreApplication::translate("CommandLine", "Uma linha da lista de empresas (repita para "
                                                   "mais); nenhuma = todas as permitidas."),
        QCoreApplication::translate("CommandLine", "código"));
    const QCommandLineOption species = speciesOption();
    const QCommandLineOption start(
        QStringLiteral("inicio"),
        QCoreApplication::translate("CommandLine", "Início do período (padrão: hoje)."),
        QCoreApplication::translate("CommandLine", "data"));
    const QCommandLineOption end(
        QStringLiteral("fim"),
        QCoreApplication::translate("CommandLine", "Fim do período (padrão: hoje + 30)."),
        QCoreApplication::translate("CommandLine", "data"));
    const QCommandLineOption base(
        QStringLiteral("base"),
        QCoreApplication::translate("CommandLine", "Data base: os movimentos posteriores ficam "
                                                   "de fora (padrão: hoje)."),
        QCoreApplication::translate("CommandLine", "data"));
    const QCommandLineOption format(
        QStringLiteral("formato"),
        QCoreApplication::translate("CommandLine", "sintetico (padrão) ou analitico."),
        QCoreApplication::translate("CommandLine", "formato"), QStringLiteral("sintetico"));
    const QCommandLineOption dayColumns(
        QStringLiteral("valores-por-data"),
        QCoreApplication::translate("CommandLine",
                                    "Imprime as quinze colunas de dias (sempre no analitico)."));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QCoreApplication::translate("CommandLine", "O PDF do relatório."),
                                 QCoreApplication::translate("CommandLine", "arquivo"));
    const QCommandLineOption xlsx(
        QStringLiteral("xlsx"),
        QCoreApplication::translate("CommandLine", "Grava também as linhas do relatório neste "
                                                   "arquivo."),
        QCoreApplication::translate("CommandLine", "arquivo"));
    const QCommandLineOption chart(
        QStringLiteral("grafico"),
        QCoreApplication::translate("CommandLine",
                                    "Desenha também o gráfico do saldo neste arquivo (.png ou "
                                    ".pdf)."),
        QCoreApplication::translate("CommandLine", "arquivo"));
    const QCommandLineOption reconciliation(
        QStringLiteral("conciliacao"),
        QCoreApplication::translate(
            "CommandLine",
            "Grava também a conciliação do saldo final, dia a dia e por causa, neste arquivo "
            "(.xlsx ou .pdf); sem --pdf, só ela e as outras saídas pedidas."),
        QCoreApplication::translate("CommandLine", "arquivo"));
    const QCommandLineOption printedSheet(
        QStringLiteral("xlsx-relatorio"),
        QCoreApplication::translate(
            "CommandLine",
            "Grava também o relatório como impresso nesta planilha: uma coluna por dia do "
            "período, as linhas na ordem impressa; sem --pdf, só ela e as outras saídas pedidas."),
        QCoreApplication::translate("CommandLine", "arquivo"));
    const QCommandLineOption overwrite(
        QStringLiteral("overwrite"),
        QCoreApplication::translate("CommandLine", "Substitui os arquivos de saída que "
                                                   "já existem."));
    // An option declared above but left out of this list would be rejected by the parser as
    // unknown, and reading its value would give nothing.
    parser.addOptions({db, company, language, local, companies, species, start, end, base, format,
                       dayColumns, pdf, xlsx, chart, reconciliation, printedSheet, overwrite});
    if (!parser.parse(arguments)) {
        error = parseError(parser, arguments);
        return false;
    }
    // Help comes before the checks for stray words and required options, so --help works without
    // them. An unknown option still wins, because the parser has already failed on it. The false
    // return is shared with real mistakes, and options.help marks the difference.
    if (parser.isSet(QStringLiteral("help"))) {
        options.help = true;
        error = parser.helpText();
        return false;
    }
    // Catches a file name with an unquoted space: in --pdf fluxo maio.pdf the option takes "fluxo"
    // and "maio.pdf" is left over here. Without this check the report would go to the wrong file.
    if (!parser.positionalArguments().isEmpty()) {
        error = unexpectedArgument(parser.positionalArguments().first());
        return false;
    }
    options.database = parser.value(db);
    options.pdf = parser.value(pdf);
    options.xlsx = parser.value(xlsx);
    options.chart = parser.value(chart);
    options.reconciliation = parser.value(reconciliation);
    options.printedSheet = parser.value(printedSheet);
    // --pdf may be missing only when --conciliacao or --xlsx-relatorio names a file; --xlsx and
    // --grafico do not lift the requirement. So --db x alone fails here, and --db x --conciliacao
    // c.xlsx goes on.
    if (options.reconciliation.isEmpty() && options.printedSheet.isEmpty() &&
        (options.database.isEmpty() || options.pdf.isEmpty())) {
        error = QCoreApplication::translate("CommandLine", "--db e --pdf são obrigatórios");
        return false;
    }
    // Reached with an empty database only when one of those two outputs was asked for, so the
    // message names --db alone and does not demand a PDF that is not needed.
    if (options.database.isEmpty()) {
        error = requiredOption(db.names().constFirst());
        return false;
    }
    // The second check runs only if the first has passed, so the error keeps the message of the
    // first wrong ending.
    if (!chartFileOption(options.chart, error) ||
        !reconciliationFileOption(options.reconciliation, error))
        return false;
    // An empty answer means no objection. The message itself is the result, so it needs no further
    // wording here.
    error = passwordOnCommandLine(options.database);
    if (!error.isEmpty())
        return false;
    // Read into a local variable so that options.localCompany changes only once all three numbers
    // have passed. Zero is accepted for this company, while the session's company starts at 1.
    int localCompany = 0;
    if (!numberOption(parser, company, options.defaultCompany, 1, INT_MAX, error) ||
        !numberOption(parser, language, options.language, 1, 3, error) ||
        !numberOption(parser, local, localCompany, 0, INT_MAX, error))
        return false;
    options.localCompany = localCompany;
    // values returns each --empresa in the order given, whereas value would return only the last
    // one. The codes stay text and are not checked here; with none given the list is empty, which
    // stands for all permitted companies.
    options.companies = parser.values(companies);
    options.species = parser.value(species);
    // This settles only whether each date can be read. A date left empty passes, since reporting
    // it as missing is the form's task.
    if (!dateOption(parser, start, options.start, error) ||
        !dateOption(parser, end, options.end, error) ||
        !dateOption(parser, base, options.base, error))
        return false;
    // Spaces and case are ignored, so " Analitico " is accepted, while the message quotes the text
    // as typed. Without the option the parser supplies "sintetico", so this check passes.
    const QString formatName = parser.value(format).trimmed().toLower();
    if (formatName != QLatin1String("sintetico") && formatName != QLatin1String("analitico")) {
        error =
            QCoreApplication::translate("CommandLine", "--formato: sintetico ou analitico, não %1")
                .arg(parser.value(format));
        return false;
    }
    // Only the two known names get this far, so one comparison decides between them.
    options.analytic = formatName == QLatin1String("analitico");
    // Records just whether the option was given. The analytic format prints the day columns in any
    // case, so false here does not by itself mean a report without them.
    options.dayColumns = parser.isSet(dayColumns);
    options.overwrite = parser.isSet(overwrite);
    return true;
}

} // namespace talus::host
