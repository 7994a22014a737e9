/*
 * Guards the files a batch run is asked to write. The constructor records which outputs were
 * requested and the identity of what lay at each path, so it has to run before the exports.
 * check() then looks for clashes and obstacles without touching a file, and notWritten() compares
 * the recorded identities with the disk afterwards. Paths are passed through followLinks before
 * they are examined, so a link is judged by its target.
 */
#include "host/BatchOutputs.h"

#include "platform/xlsx/ReplacementFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace talus::host {

namespace {
// The path a name stands for, its symbolic links and those of its folder followed; the file
// itself may not exist yet (a dangling link stands for its target).
QString resolved(const QString& path)
{
    const QFileInfo info(xlsx::ReplacementFile::followLinks(path));
    // Only the folder is made canonical, because canonicalFilePath is empty for a file that does
    // not exist yet. When the folder is missing too, the cleaned absolute path has to do.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}
} // namespace

// The options are held by reference and read again in check(), so they must outlive this object.
BatchOutputs::BatchOutputs(const ReportBatchOptions& options) : m_options(options)
{
    // The order counts: check() relies on "pdf" coming before "xlsx" to choose its message.
    const std::pair<const char*, const QString*> asked[] = {
        {"pdf", &options.pdf},
        {"xlsx", &options.xlsx},
        {"grafico", &options.chart},
        {"conciliacao", &options.reconciliation},
        {"xlsx-relatorio", &options.printedSheet},
    };
    for (const auto& [option, path] : asked) {
        if (!path->isEmpty())
            m_outputs.push_back({QLatin1String(option), *path, stampOf(*path)});
    }
}

BatchOutputs::Stamp BatchOutputs::stampOf(const QString& path)
{
    struct stat status = {};
    // A failed stat, whatever the reason, is recorded as no file there.
    if (::stat(QFile::encodeName(xlsx::ReplacementFile::followLinks(path)).constData(), &status) !=
        0)
        return {};
    return {true, status.st_dev, status.st_ino};
}

// Two existing files are compared by device and inode, which also catches hard links under
// different names. If either is absent there is no inode to compare, so the resolved paths decide.
bool BatchOutputs::sameFile(const QString& a, const QString& b)
{
    const Stamp first = stampOf(a);
    const Stamp second = stampOf(b);
    if (first.exists && second.exists)
        return first.device == second.device && first.inode == second.inode;
    return resolved(a) == resolved(b);
}

// Only a regular file is ever replaced: a device, FIFO or socket (also behind a link) is not.
bool BatchOutputs::isSpecial(const QString& path)
{
    struct stat status = {};
    const QByteArray final = QFile::encodeName(xlsx::ReplacementFile::followLinks(path));
    // A missing file is not special, and folders are left to folderProblem, which has its own
    // message for them.
    return ::stat(final.constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
           !S_ISDIR(status.st_mode);
}

QString BatchOutputs::folderProblem(const QString& path)
{
    const QFileInfo info(xlsx::ReplacementFile::followLinks(path));
    if (info.isDir())
        return QCoreApplication::translate("ReportBatch", "%1 é uma pasta, não um arquivo.")
            .arg(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QCoreApplication::translate("ReportBatch", "A pasta de %1 não existe.").arg(path);
    if (!folder.isDir())
        return QCoreApplication::translate(
                   "ReportBatch", "O caminho de %1 passa por um arquivo, não por uma pasta.")
            .arg(path);
    // The folder's rights are what matter, since an export puts a new file in place: writing
    // creates the entry, and execute permission allows reaching it.
    if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return QCoreApplication::translate("ReportBatch",
                                           "Sem permissão de gravação na pasta de %1.")
            .arg(path);
    return {};
}

// Conflicts are looked for across all outputs before any refusal. If the first file already exists
// and the second is the database, the verdict is Conflict, not Refused.
BatchOutputs::Verdict BatchOutputs::check(QString& message) const
{
    // Connection text such as "host=db1 dbname=erp", or a value starting with "postgres", names a
    // server. Anything else is taken as a database file that an output must not replace, even with
    // overwrite.
    const bool isServer = m_options.database.contains(QLatin1Char('=')) ||
                          m_options.database.startsWith(QLatin1String("postgres"));
    for (const Output& output : m_outputs) {
        const QString& file = output.path;
        if (isSpecial(file)) {
            message = QCoreApplication::translate(
                          "ReportBatch",
                          "%1 não é um arquivo comum (dispositivo, FIFO ou soquete); nada foi "
                          "gravado.")
                          .arg(file);
            return Verdict::Conflict;
        }
        if (!isServer && sameFile(file, m_options.database)) {
            message =
                QCoreApplication::translate(
                    "ReportBatch", "%1 é o banco de dados; o relatório vai para outro arquivo.")
                    .arg(file);
            return Verdict::Conflict;
        }
    }
    for (size_t i = 0; i < m_outputs.size(); ++i) {
        // Starting at i + 1 tests each pair once and never an output against itself.
        for (size_t j = i + 1; j < m_outputs.size(); ++j) {
            if (!sameFile(m_outputs[i].path, m_outputs[j].path))
                continue;
            // One order is enough to test, as the constructor adds the PDF first.
            const bool pdfAndXlsx = m_outputs[i].option == QLatin1String("pdf") &&
                                    m_outputs[j].option == QLatin1String("xlsx");
            message = (pdfAndXlsx ? QCoreApplication::translate(
                                        "ReportBatch", "--pdf e --xlsx indicam o mesmo arquivo %1.")
                                  : QCoreApplication::translate(
                                        "ReportBatch", "Duas saídas indicam o mesmo arquivo %1."))
                          .arg(m_outputs[j].path);
            return Verdict::Conflict;
        }
    }
    for (const Output& output : m_outputs) {
        const QString& file = output.path;
        // Empty when the folder is usable, so a Free verdict with outputs also leaves the message
        // empty.
        message = folderProblem(file);
        if (!message.isEmpty())
            return Verdict::Refused;
        if (QFileInfo::exists(file) && !m_options.overwrite) {
            message = QCoreApplication::translate(
                          "ReportBatch", "O arquivo %1 já existe; --overwrite o substitui.")
                          .arg(file);
            return Verdict::Refused;
        }
    }
    return Verdict::Free;
}

QString BatchOutputs::notWritten() const
{
    // A file with inode 41 before and after counts as not written; inode 52 afterwards, or a file
    // where none was, counts as written.
    const auto fresh = [](const QString& path, const Stamp& before) {
        const Stamp now = stampOf(path);
        // The exports put a new file in place: a new inode, or a file where none was.
        return now.exists &&
               (!before.exists || now.device != before.device || now.inode != before.inode);
    };
    for (const Output& output : m_outputs) {
        if (!fresh(output.path, output.before))
            return QCoreApplication::translate("ReportBatch", "O arquivo %1 não foi gravado.")
                .arg(output.path);
    }
    return {};
}

} // namespace talus::host
