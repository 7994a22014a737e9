/*
 * Turns the host's command line into a HostOptions, or into a text for the user when it cannot.
 * The options are declared first, QCommandLineParser splits the arguments, and the values are then
 * copied and checked step by step, stopping at the first one refused. After a false return the
 * error text is set and options may be only partly filled, so its values are complete only after
 * true.
 */
#include "host/HostOptions.h"

#include "host/ErpConnection.h"

#include <QCommandLineParser>

#include <climits>

namespace talus::host {

namespace {
// Both limits are included. toInt gives 0 with ok false for text that is empty, no number or too
// large for an int, so value is overwritten even when the check fails: with limits 1 and 3, "4"
// leaves 4 in value and returns false.
bool numberIn(const QString& text, int& value, int minimum, int maximum)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= minimum && value <= maximum;
}
} // namespace

bool HostOptions::parse(const QStringList& arguments, HostOptions& options, QString& error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays the ERP's part: opens the database, loads the realized cash flow "
                       "library and shows its report window."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("ERP database: SQLite file or connection string."),
                                QStringLiteral("database"));
    const QCommandLineOption lib(QStringLiteral("library"),
                                 QStringLiteral("Plug-in to load (default: beside the host)."),
                                 QStringLiteral("path"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                      QStringLiteral("number"), QStringLiteral("1"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("The session's default company."),
                                     QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption modeless(QStringLiteral("modeless"),
                                      QStringLiteral("Show the report window without waiting."));
    const QCommandLineOption windows(QStringLiteral("windows"),
                                     QStringLiteral("How many report windows to open."),
                                     QStringLiteral("count"), QStringLiteral("1"));
    const QCommandLineOption exitAfter(
        QStringLiteral("exit-after"),
        QStringLiteral("Close every window after this many seconds (unattended runs)."),
        QStringLiteral("seconds"), QStringLiteral("0"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("With --exit-after: save a picture of the report window first."),
        QStringLiteral("file"));
    parser.addOptions({db, lib, language, company, modeless, windows, exitAfter, screenshot});
    // parse neither prints nor exits, unlike QCommandLineParser::process, so the caller decides
    // where the text goes. It does not act on --help either, hence the test that follows.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    // Answered before the required options are checked, so that --help works without --db. It
    // returns false just as a mistake does; options.help is what tells the two apart.
    if (parser.isSet(QStringLiteral("help"))) {
        options.help = true;
        error = parser.helpText();
        return false;
    }
    options.database = parser.value(db);
    options.library = parser.value(lib);
    options.modal = !parser.isSet(modeless);
    options.screenshot = parser.value(screenshot);
    if (!numberIn(parser.value(exitAfter), options.exitAfterSeconds, 0, maximumExitAfterSeconds)) {
        error = QStringLiteral("--exit-after takes a number of seconds from 0 to %1")
                    .arg(maximumExitAfterSeconds);
        return false;
    }
    if (options.database.isEmpty()) {
        error = QStringLiteral("--db is required");
        return false;
    }
    // The function answers with the message itself, so an empty text means that parsing goes on.
    error = passwordOnCommandLine(options.database);
    if (!error.isEmpty())
        return false;
    if (!numberIn(parser.value(language), options.language, 1, 3)) {
        error = QStringLiteral("--language: 1 Portuguese, 2 Spanish or 3 English, not %1")
                    .arg(parser.value(language));
        return false;
    }
    // One message serves both numbers, and zero is refused for both. When the company fails, the
    // window count is not read and keeps its earlier value.
    if (!numberIn(parser.value(company), options.defaultCompany, 1, INT_MAX) ||
        !numberIn(parser.value(windows), options.reportCalls, 1, INT_MAX)) {
        error = QStringLiteral("--company and --windows take a positive number");
        return false;
    }
    return true;
}

} // namespace talus::host
