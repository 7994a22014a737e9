#pragma once

#include <QString>

#include <functional>

namespace talus::xlsx {

// A file written under a temporary name beside its target and moved over the target only
// when complete, so a failed or partial write leaves an existing file as it was.
class ReplacementFile
{
public:
    // Creates the temporary file (empty); throws Error when the folder is missing or not
    // writable, or the target is a folder.
    explicit ReplacementFile(const QString& target);
    ~ReplacementFile(); // removes the temporary file unless committed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    QString target() const { return m_target; }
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
    // True when the file starts as a PDF and has its end-of-file marker near the end.
    static bool isCompletePdf(const QString& path);

private:
    QString m_target;
    QString m_temporary;
    bool m_done = false;
};

} // namespace talus::xlsx
