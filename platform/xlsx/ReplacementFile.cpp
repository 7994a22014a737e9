/*
 * Creates an empty temporary file in the target's own folder, lets a writer fill it by name, and
 * renames it over the target in commit(). The constructor settles the final path and refuses
 * unsuitable targets before it creates anything. m_done marks the end of the object's work, by
 * commit or by discard, and keeps the destructor from removing a file twice. The isComplete
 * functions read a finished file back and look for the marks its format has at its end, which a
 * cut-off write lacks.
 */
#include "platform/xlsx/ReplacementFile.h"

#include "platform/xlsx/PendingFiles.h"
#include "platform/xlsx/XlsxError.h"
#include "platform/xlsx/ZipContents.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talus::xlsx {

QString systemCause(int code)
{
    switch (code) {
    case ENOENT:
        return QCoreApplication::translate("ReplacementFile", "a pasta não existe");
    case ENOTDIR:
        return QCoreApplication::translate("ReplacementFile", "o caminho passa por um arquivo");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("ReplacementFile", "sem permissão de gravação");
    case EROFS:
        return QCoreApplication::translate("ReplacementFile", "o disco é somente leitura");
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("ReplacementFile", "o disco está cheio");
    case EFBIG:
        return QCoreApplication::translate("ReplacementFile",
                                           "o arquivo passa do tamanho permitido");
    case ENAMETOOLONG:
        return QCoreApplication::translate("ReplacementFile", "o nome é longo demais");
    case EPIPE:
        return QCoreApplication::translate("ReplacementFile", "o leitor fechou a saída");
    case EIO:
        return QCoreApplication::translate("ReplacementFile", "erro de entrada e saída do disco");
    default:
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

namespace {

QString cannotWrite(const QString& target, const QString& why)
{
    return QCoreApplication::translate("ReplacementFile", "Não é possível gravar %1: %2")
        .arg(target, why);
}

// A temporary name beside the target: ".name.XXXXXXXX.tmp", the name shortened so that the
// whole stays within the folder's limit for a name.
QString temporaryName(const QString& folder, const QString& fileName, quint32 random)
{
    // Eight hexadecimal digits padded with zeros: 7 gives ".00000007.tmp", 13 bytes.
    const QString suffix = QStringLiteral(".%1.tmp").arg(random, 8, 16, QLatin1Char('0'));
    // Gives -1 when the folder does not exist or sets no limit; 255 then stands in, and a missing
    // folder is reported later by open().
    long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    QString name = fileName;
    // The limit is in bytes, so the encoded name is measured, not its characters. With a limit of
    // 255, the leading dot and the 13-byte suffix leave 241 bytes for the name, or 120 letters of
    // two bytes each.
    while (!name.isEmpty() &&
           QFile::encodeName(QLatin1Char('.') + name + suffix).size() > limit)
        name.chop(1);
    return QDir(folder).filePath(QLatin1Char('.') + name + suffix);
}

// The last bytes of a file (fewer when it is shorter); empty when it cannot be read.
QByteArray tail(const QString& path, qint64 count, qint64* size = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (size)
        *size = file.size();
    // A shorter file is read from its start. The size, when asked for, is that of the whole file,
    // not of the part returned.
    if (file.size() > count)
        file.seek(file.size() - count);
    return file.readAll();
}
} // namespace

QString ReplacementFile::followLinks(const QString& path)
{
    QString current = path;
    // Each turn follows one link. The bound ends a loop such as a to b to a, and the path then
    // comes back as it was given.
    for (int depth = 0; depth < 40; ++depth) {
        const QByteArray encoded = QFile::encodeName(current);
        struct stat status = {};
        // A path that cannot be examined ends the walk too: this is how a dangling link yields the
        // name of the file it would create.
        if (::lstat(encoded.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        QByteArray link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(encoded.constData(), link.data(), size_t(link.size()));
        // A length equal to the buffer's may mean a truncated text, so it counts as unreadable and
        // the walk stops at this link.
        if (length <= 0 || length >= link.size())
            return current;
        link.truncate(length);
        const QString target = QFile::decodeName(link);
        // A relative link starts from the link's own folder, not the process's: /data/last.xlsx
        // pointing to v2/r.xlsx gives /data/v2/r.xlsx.
        current = QDir::isAbsolutePath(target)
                      ? target
                      : QDir::cleanPath(QFileInfo(current).absolutePath() + QLatin1Char('/') +
                                        target);
    }
    return path;
}

ReplacementFile::ReplacementFile(const QString& target) : m_target(target)
{
    if (target.isEmpty())
        throw Error(QCoreApplication::translate("ReplacementFile", "Nenhum arquivo informado"));
    m_final = followLinks(target);
    const QFileInfo info(m_final);
    if (info.isDir())
        throw Error(
            cannotWrite(target, QCoreApplication::translate("ReplacementFile", "é uma pasta")));
    const QString folder = info.absolutePath();
    struct stat existing = {};
    // A failed stat() is taken as no file yet, and the new file then keeps the mode open() gives
    // it.
    const bool exists = ::stat(QFile::encodeName(m_final).constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        throw Error(cannotWrite(
            target, QCoreApplication::translate(
                        "ReplacementFile",
                        "não é um arquivo comum (dispositivo, FIFO ou soquete) e não é substituído")));
    // Created like any new file (0666 less the umask), or with the replaced file's mode.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            temporaryName(folder, info.fileName(), QRandomGenerator::global()->generate());
        const QByteArray encoded = QFile::encodeName(candidate);
        // O_EXCL makes open() fail on a name already in use instead of sharing that file. That
        // failure alone leads to another random name; other causes, such as a missing folder,
        // would repeat and are thrown at once.
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            throw Error(cannotWrite(target, systemCause(errno)));
        }
        // May be -1 when the table is full: the file is still written, but a signal will not
        // remove it, and forget() ignores the -1.
        m_pending = PendingFiles::add(encoded);
        // open() took the umask's bits away; fchmod() sets the old mode exactly, so a file with
        // 0664 keeps it under a umask of 022.
        if (exists)
            (void)::fchmod(fd, existing.st_mode & 07777);
        ::close(fd);
        // Set last: while it is empty, discard() has nothing to remove.
        m_temporary = candidate;
        return;
    }
    throw Error(cannotWrite(
        target, QCoreApplication::translate("ReplacementFile", "nenhum nome temporário livre")));
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

void ReplacementFile::commit(const CompletenessCheck& isComplete)
{
    if (m_done)
        throw Error(cannotWrite(
            m_target, QCoreApplication::translate("ReplacementFile", "o arquivo já foi fechado")));
    // A file found incomplete is discarded at once, so commit() cannot be tried again on this
    // object.
    if (isComplete && !isComplete(m_temporary)) {
        discard();
        throw Error(cannotWrite(
            m_target,
            QCoreApplication::translate("ReplacementFile",
                                        "o arquivo não foi gravado até o fim (disco cheio?)")));
    }
    // Both names are in one folder, so the rename stays within a file system and swaps the file in
    // one step: a reader finds the old file or the new one.
    if (std::rename(QFile::encodeName(m_temporary).constData(),
                    QFile::encodeName(m_final).constData()) != 0) {
        // Saved first, because removing the temporary file may change errno.
        const int code = errno;
        discard();
        throw Error(cannotWrite(m_target, systemCause(code)));
    }
    m_done = true;
    PendingFiles::forget(m_pending);
}

void ReplacementFile::discard()
{
    if (m_done || m_temporary.isEmpty())
        return;
    // Also set here, so a later commit() throws instead of renaming a file that is gone.
    m_done = true;
    // Removed before it is forgotten, so a signal between the two steps still finds it registered.
    QFile::remove(m_temporary);
    PendingFiles::forget(m_pending);
}

bool ReplacementFile::isCompleteZip(const QString& path)
{
    // The record is 22 bytes plus a comment of at most 65535.
    qint64 size = 0;
    const QByteArray end = tail(path, 22 + 65535, &size);
    const qsizetype at = end.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    // The 22 fixed bytes must all follow the signature. Without a comment it sits exactly 22 bytes
    // before the end; a file cut 5 bytes short leaves 17 and fails.
    return size >= 22 && at >= 0 && end.size() - at >= 22;
}

bool ReplacementFile::isCompleteXlsx(const QString& path)
{
    return isCompleteZip(path) && ZipContents::xmlPartsAreWhole(path);
}

bool ReplacementFile::isCompletePng(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.read(8).startsWith("\x89PNG\r\n\x1a\n"))
        return false;
    // The IEND chunk: length 0, type, CRC.
    return tail(path, 12) == QByteArrayLiteral("\0\0\0\0IEND\xae\x42\x60\x82");
}

bool ReplacementFile::isCompletePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.read(5).startsWith("%PDF-"))
        return false;
    // Searched for in the last 1024 bytes rather than at the very end, since line ends may follow
    // the marker.
    return tail(path, 1024).contains("%%EOF");
}

} // namespace talus::xlsx
