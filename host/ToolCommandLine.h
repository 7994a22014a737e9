#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QCommandLineOption;
class QCommandLineParser;

namespace talus::i18n {
class LangDispatcher;
}

namespace talus::host {

// The language the command line asks for with --language (1 Portuguese, 2 Spanish, 3
// English), read before the options are parsed so that their own errors speak it; 1 when the
// option is missing or its value is not one of them (the parse then says why).
int requestedLanguage(const QStringList& arguments);

// Installs the library's translations (and Qt's) for the tool's session language, for as long
// as the object returned lives.
std::unique_ptr<i18n::LangDispatcher> speakLanguage(int language);

// -h, --help, described in the session's language (Qt's own help option is English here).
void addHelpOption(QCommandLineParser& parser);

// Why QCommandLineParser::parse refused the arguments, in the session's language: an unknown
// option, an option without its value or a switch given a value.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments);

// The options both tools take alike, described in the session's language: --db, --language,
// --empresa-local and --especie.
QCommandLineOption databaseOption();
QCommandLineOption languageOption();
QCommandLineOption localCompanyOption();
QCommandLineOption speciesOption();

// Texts every tool's options share, in the session's language.
QString notANumber(const QString& option, const QString& text);
QString outOfRange(const QString& option, qint64 minimum, qint64 maximum, const QString& text);
QString notADate(const QString& option, const QString& text);
QString unexpectedArgument(const QString& argument);
QString requiredOption(const QString& option);

} // namespace talus::host
