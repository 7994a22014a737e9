#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace talus::framework {

// Opens an exported spreadsheet in the desktop's programs, started detached with the file as
// an argument (never through a shell).
class SpreadsheetLauncher
{
public:
    // Starts a program; false when it could not be started.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

    SpreadsheetLauncher(); // starts real processes
    // Tests put a recorder here so nothing is started.
    void setStarter(Starter starter) { m_starter = std::move(starter); }

    // The spreadsheet program: LibreOffice Calc.
    bool openInSpreadsheetProgram(const QString& file) const;
    // The desktop's default application for the file.
    bool openWithDesktopDefault(const QString& file) const;

private:
    Starter m_starter;
};

} // namespace talus::framework
