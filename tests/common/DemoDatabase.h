#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <stdexcept>

namespace talus::testing {

// The role password the test databases are generated with; tests hand it to the library
// through the environment, as a site would.
inline const char* const kRolePassword = "senha-de-teste";

// A freshly generated small demo ERP database in a temporary folder.
class DemoDatabase
{
public:
    explicit DemoDatabase(const QString& scale = QStringLiteral("small"))
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        m_path = m_dir.filePath(QStringLiteral("erp.db"));
        QProcess generator;
        generator.setProcessChannelMode(QProcess::MergedChannels);
        generator.start(binDir().filePath(QStringLiteral("talus_erp_gen")),
                        {QStringLiteral("--out"), m_path, QStringLiteral("--scale"), scale,
                         QStringLiteral("--role-password"), QString::fromLatin1(kRolePassword)});
        if (!generator.waitForFinished(120000) || generator.exitCode() != 0)
            throw std::runtime_error("demo generation failed: " +
                                     generator.readAll().toStdString());
    }

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    static QDir binDir() { return QDir(QString::fromLocal8Bit(qgetenv("TALUS_BIN_DIR"))); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace talus::testing
