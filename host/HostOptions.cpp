#include "host/HostOptions.h"

#include "host/ErpConnection.h"

#include <QCommandLineParser>

namespace talus::host {

namespace {
bool positiveNumber(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value > 0;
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
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        error = parser.helpText();
        return false;
    }
    options.database = parser.value(db);
    options.library = parser.value(lib);
    options.modal = !parser.isSet(modeless);
    options.screenshot = parser.value(screenshot);
    bool exitOk = false;
    options.exitAfterSeconds = parser.value(exitAfter).toInt(&exitOk);
    if (!exitOk || options.exitAfterSeconds < 0) {
        error = QStringLiteral("--exit-after takes a number of seconds");
        return false;
    }
    if (options.database.isEmpty()) {
        error = QStringLiteral("--db is required");
        return false;
    }
    error = passwordOnCommandLine(options.database);
    if (!error.isEmpty())
        return false;
    if (!positiveNumber(parser.value(language), options.language) ||
        !positiveNumber(parser.value(company), options.defaultCompany) ||
        !positiveNumber(parser.value(windows), options.reportCalls)) {
        error = QStringLiteral("--language, --company and --windows take a positive number");
        return false;
    }
    return true;
}

} // namespace talus::host
