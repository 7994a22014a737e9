#include "framework/SpreadsheetLauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace talus::framework {

namespace {
// An absolute path starts with "/", so no program can take the file for an option.
QString argumentFor(const QString& file)
{
    return QFileInfo(file).absoluteFilePath();
}
} // namespace

SpreadsheetLauncher::SpreadsheetLauncher()
    : m_starter([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      })
{
}

bool SpreadsheetLauncher::openInSpreadsheetProgram(const QString& file) const
{
    const QString path = argumentFor(file);
    return m_starter(QStringLiteral("localc"), {path}) ||
           m_starter(QStringLiteral("libreoffice"), {QStringLiteral("--calc"), path});
}

bool SpreadsheetLauncher::openWithDesktopDefault(const QString& file) const
{
    return m_starter(QStringLiteral("xdg-open"), {argumentFor(file)});
}

} // namespace talus::framework
