/*
 * Gives command-line tools their shared options and the texts of their errors. The order of calls
 * matters, because texts are translated at the moment they are built: requestedLanguage scans the
 * raw arguments, speakLanguage installs the translations, and the options are built and parsed
 * after that. When the parse fails, parseError walks the same arguments against the parser's
 * results to find the cause.
 */
#include "host/ToolCommandLine.h"

#include "platform/i18n/LangDispatcher.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace talus::host {

namespace {
// "--name=value", "--name value" or "-name" as the parser reads them: the name and whether a
// value was attached with "=".
struct Written
{
    QString name;
    bool attachedValue = false;
};

Written written(const QString& argument)
{
    QString body = argument;
    // The caller passes an argument that starts with a dash. "--db=x" gives the name db with a
    // value attached; "-h" gives h without one.
    body.remove(0, argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = body.indexOf(u'=');
    return Written{equals < 0 ? body : body.left(equals), equals >= 0};
}
} // namespace

int requestedLanguage(const QStringList& arguments)
{
    QString value;
    // Starts after the program name and keeps the last value found, as the parser's value() does:
    // "--language 2 --language=3" gives 3.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // What follows a bare "--" is positional, even if it looks like an option.
        if (argument == QLatin1String("--"))
            break;
        if (argument == QLatin1String("--language") && i + 1 < arguments.size())
            value = arguments[++i];
        else if (argument.startsWith(QLatin1String("--language=")))
            value = argument.mid(int(qstrlen("--language=")));
    }
    bool ok = false;
    // A missing option leaves the text empty, which fails to convert and so gives 1, as do "abc"
    // and "4".
    const int language = value.trimmed().toInt(&ok);
    return ok && language >= 1 && language <= 3 ? language : 1;
}

std::unique_ptr<i18n::LangDispatcher> speakLanguage(int language)
{
    auto dispatcher = std::make_unique<i18n::LangDispatcher>();
    dispatcher->setActiveLanguage(language);
    return dispatcher;
}

void addHelpOption(QCommandLineParser& parser)
{
    // A plain switch to the parser: it prints nothing by itself, so the tool has to test for it.
    parser.addOption(QCommandLineOption(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Mostra esta ajuda.")));
}

QString parseError(const QCommandLineParser& parser, const QStringList& arguments)
{
    // Unknown names are reported before the arguments are walked, since the parser has already
    // collected them.
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.size() == 1)
        return QCoreApplication::translate("CommandLine", "Opção desconhecida '%1'.")
            .arg(unknown.constFirst());
    if (unknown.size() > 1)
        return QCoreApplication::translate("CommandLine", "Opções desconhecidas: %1.")
            .arg(unknown.join(QStringLiteral(", ")));
    // Every option the parser knows takes a value or not; a switch with "=value", or a last
    // argument that needs a value, is what is left.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        // Plain words and a lone "-" are values or positional arguments, not options.
        if (!argument.startsWith(u'-') || argument == QLatin1String("-"))
            continue;
        const Written option = written(argument);
        // Found but without a value: a switch given one, or the last word wanting one.
        if (!parser.isSet(option.name) || !parser.values(option.name).isEmpty())
            continue;
        // "--help=1" ends here: help is set and has no values, yet one was attached.
        if (option.attachedValue)
            return QCoreApplication::translate("CommandLine", "A opção '%1' não leva valor.")
                .arg(option.name);
        // An earlier option would have taken the next word as its value, whatever it looks like,
        // so a value can be lacking only at the end. Switches elsewhere in the line pass through.
        if (i + 1 == arguments.size())
            return QCoreApplication::translate("CommandLine", "Falta o valor depois de '%1'.")
                .arg(argument);
    }
    // No cause was recognized above, so Qt's own text is returned.
    return parser.errorText();
}

QString notANumber(const QString& option, const QString& value)
{
    // Both texts go in with one arg call, so a "%2" typed inside the option or value is not
    // replaced in turn.
    return QCoreApplication::translate("CommandLine", "--%1: não é um número: %2")
        .arg(option, value);
}

QString outOfRange(const QString& option, qint64 minimum, qint64 maximum, const QString& value)
{
    // The numbers need separate arg calls. The typed value goes last, so a "%1" inside it stays as
    // it was written.
    return QCoreApplication::translate("CommandLine", "--%1: fora do intervalo (%2 a %3): %4")
        .arg(option)
        .arg(minimum)
        .arg(maximum)
        .arg(value);
}

QString notADate(const QString& option, const QString& value)
{
    return QCoreApplication::translate("CommandLine",
                                       "--%1: não é uma data (aaaa-mm-dd ou dd/mm/aaaa): %2")
        .arg(option, value);
}

QString unexpectedArgument(const QString& argument)
{
    return QCoreApplication::translate("CommandLine", "argumento inesperado: %1").arg(argument);
}

QString requiredOption(const QString& option)
{
    return QCoreApplication::translate("CommandLine", "--%1 é obrigatório").arg(option);
}

QCommandLineOption databaseOption()
{
    // Has no default, unlike the options below: when it is not given, its value is empty.
    return QCommandLineOption(
        QStringLiteral("db"),
        QCoreApplication::translate("CommandLine",
                                    "Banco de dados do ERP: arquivo SQLite ou texto de conexão."),
        QCoreApplication::translate("CommandLine", "banco"));
}

QCommandLineOption languageOption()
{
    // The default matches the language requestedLanguage falls back to.
    return QCommandLineOption(
        QStringLiteral("language"),
        QCoreApplication::translate("CommandLine", "1 português, 2 espanhol, 3 inglês."),
        QCoreApplication::translate("CommandLine", "número"), QStringLiteral("1"));
}

QCommandLineOption localCompanyOption()
{
    // With a default, value() returns "0" when the option is absent, while isSet() still tells
    // that it was not given.
    return QCommandLineOption(
        QStringLiteral("empresa-local"),
        QCoreApplication::translate("CommandLine", "Código da empresa local; 0 = todas."),
        QCoreApplication::translate("CommandLine", "código"), QStringLiteral("0"));
}

QCommandLineOption speciesOption()
{
    return QCommandLineOption(
        QStringLiteral("especie"),
        QCoreApplication::translate("CommandLine", "Código da espécie; 0 ou vazio = todas."),
        QCoreApplication::translate("CommandLine", "código"), QStringLiteral("0"));
}

} // namespace talus::host
