/*
 * Collects the database role and credentials from environment variables, falling back to an INI
 * file. load checks the file before opening it, then resolves each value separately, so one
 * setting may come from the environment and the next from the file.
 */
#include "session/LibrarySettings.h"

#include "platform/app/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace talus::session {

namespace {
// Pairs the two names of one setting: its environment variable and its group/key path in the INI
// file.
struct Key
{
    const char* environment;
    const char* setting;
};

QString lookup(const Key& key, const QSettings* file)
{
    const QByteArray env = qgetenv(key.environment);
    // A variable that is set but empty counts as unset, so it cannot blank out a value from the
    // file.
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    if (file)
        return file->value(QString::fromLatin1(key.setting)).toString();
    return {};
}

// Secrets may sit in the file only while nobody else can read it; a folder, device or pipe
// is no settings file (reading one could block or never end).
void checkPrivate(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw app::Error(
            QCoreApplication::translate("LibrarySettings",
                                        "O arquivo de configuração %1 não é um arquivo comum.")
                .arg(path));
    const QFileDevice::Permissions open = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther;
    // One group or other bit for reading or writing is enough to refuse the file: mode 0600
    // passes, 0640 fails on ReadGroup.
    if (info.permissions() & open)
        throw app::Error(QCoreApplication::translate(
                             "LibrarySettings",
                             "O arquivo de configuração %1 deve ser legível somente pelo seu dono.")
                             .arg(path));
}
} // namespace

QString LibrarySettings::defaultFile()
{
    const QByteArray named = qgetenv("TALUS_SETTINGS_FILE");
    if (!named.isEmpty())
        return QString::fromUtf8(named);
    return QDir::homePath() + QStringLiteral("/.config/talus/fluxocaixa.conf");
}

LibrarySettings LibrarySettings::load()
{
    return load(defaultFile());
}

LibrarySettings LibrarySettings::load(const QString& path)
{
    std::unique_ptr<QSettings> file;
    // An empty path or a missing file is no error; file stays null and lookup uses the environment
    // alone.
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        checkPrivate(path);
        file = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    LibrarySettings settings;
    const QString role = lookup({"TALUS_ROLE_NAME", "Database/RoleName"}, file.get());
    // The role is replaced only by a non-empty value, which keeps the default from the class. The
    // settings below have no default and simply stay empty.
    if (!role.isEmpty())
        settings.m_roleName = role;
    settings.m_rolePassword = lookup({"TALUS_ROLE_PASSWORD", "Database/RolePassword"}, file.get());
    settings.m_serverName = lookup({"TALUS_SERVER_NAME", "Database/ServerName"}, file.get());
    settings.m_userName = lookup({"TALUS_USER_NAME", "Database/UserName"}, file.get());
    settings.m_password = lookup({"TALUS_PASSWORD", "Database/Password"}, file.get());
    return settings;
}

} // namespace talus::session
