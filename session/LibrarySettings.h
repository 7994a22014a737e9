#pragma once

#include <QString>

namespace talus::session {

// The library's configuration: the database role and the credentials of an own connection.
// Values come from the environment first, then from the settings file, which is only read
// when no one but its owner can read it. Nothing has a built-in secret.
class LibrarySettings
{
public:
    // Reads the environment and the default file (~/.config/talus/fluxocaixa.conf, or the
    // file named by TALUS_SETTINGS_FILE).
    static LibrarySettings load();
    // Reads the environment and the given file (may not exist).
    static LibrarySettings load(const QString& file);

    QString roleName() const { return m_roleName; }
    QString rolePassword() const { return m_rolePassword; }
    QString serverName() const { return m_serverName; }
    QString userName() const { return m_userName; }
    QString password() const { return m_password; }

    static QString defaultFile();

private:
    QString m_roleName = QStringLiteral("TALUS_USER");
    QString m_rolePassword;
    QString m_serverName;
    QString m_userName;
    QString m_password;
};

} // namespace talus::session
