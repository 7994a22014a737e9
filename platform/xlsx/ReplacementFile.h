#pragma once

#include <QString>

#include <functional>

namespace talus::xlsx {

// Why a system call failed (errno), in the session's language for the usual causes.
QString systemCause(int code);

// A file written under a temporary name beside its target and moved over the target only
// when complete, so a failed or partial write leaves an existing file as it was. A target
// that is a symbolic link is followed to its final file (which may not exist yet), and only a
// regular file is ever replaced. The temporary is removed also when a signal ends the process
// (PendingFiles::removeOnSignals).
class ReplacementFile
{
public:
    // Creates the temporary file (empty); throws Error when the folder is missing or not
    // writable, or the target is a folder, a device, a FIFO or a socket.
    explicit ReplacementFile(const QString& target);
    ~ReplacementFile(); // removes the temporary file unless committed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    QString target() const { return m_target; }
    // The file a rename replaces: the target with its symbolic links followed.
    QString finalTarget() const { return m_final; }
    QString temporaryPath() const { return m_temporary; }

    using CompletenessCheck = std::function<bool(const QString& path)>;
    // Moves the written file over the target, after the check (when given) finds it complete;
    // throws Error otherwise, the target untouched. The target's permissions are kept.
    void commit(const CompletenessCheck& isComplete = {});
    // Removes the temporary file.
    void discard();

    // True when the file ends with a ZIP end-of-central-directory record (an XLSX written to
    // the end).
    static bool isCompleteZip(const QString& path);
    // A complete ZIP whose XML parts are whole too (what an XLSX must be).
    static bool isCompleteXlsx(const QString& path);
    // True when the file starts as a PDF and has its end-of-file marker near the end.
    static bool isCompletePdf(const QString& path);
    // True when the file is a PNG that ends with its IEND chunk.
    static bool isCompletePng(const QString& path);

    // The file a path names once its symbolic links are followed; a dangling link names its
    // target. The path itself when it is no link or the links loop.
    static QString followLinks(const QString& path);

private:
    QString m_target;
    QString m_final;
    QString m_temporary;
    int m_pending = -1;
    bool m_done = false;
};

} // namespace talus::xlsx
