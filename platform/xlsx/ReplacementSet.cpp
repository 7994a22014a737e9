/*
 * Holds several replacement files, each with its own check, and commits them in two passes.
 * stage() creates the temporary file and returns its name for a writer to fill; commitAll() comes
 * once the writers have closed their files. Members not committed are removed when the set is
 * destroyed.
 */
#include "platform/xlsx/ReplacementSet.h"

#include "platform/xlsx/XlsxError.h"

#include <QCoreApplication>

namespace talus::xlsx {

ReplacementSet::~ReplacementSet() = default;

QString ReplacementSet::stage(const QString& target, ReplacementFile::CompletenessCheck isComplete)
{
    m_members.push_back({std::make_unique<ReplacementFile>(target), std::move(isComplete)});
    return m_members.back().file->temporaryPath();
}

void ReplacementSet::commitAll()
{
    // This pass finishes before the first move, so one incomplete file stops the run while the
    // targets are still untouched.
    for (const Member& member : m_members) {
        if (member.isComplete && !member.isComplete(member.file->temporaryPath()))
            throw Error(QCoreApplication::translate(
                            "ReplacementFile",
                            "Não é possível gravar %1: o arquivo não foi gravado até o fim "
                            "(disco cheio?); nenhum arquivo foi substituído.")
                            .arg(member.file->target()));
    }
    QStringList replaced;
    for (const Member& member : m_members) {
        try {
            // No check is passed, since the first pass has already made it.
            member.file->commit();
        } catch (const Error& error) {
            if (replaced.isEmpty())
                throw;
            throw Error(QCoreApplication::translate("ReplacementFile",
                                                    "%1 Já substituídos: %2.")
                            .arg(QString::fromUtf8(error.what()),
                                 replaced.join(QStringLiteral(", "))));
        }
        replaced << member.file->target();
    }
}

QString ReplacementSet::explain(QString message) const
{
    // Writers know just the temporary names, which mean nothing to the user.
    for (const Member& member : m_members)
        message.replace(member.file->temporaryPath(), member.file->target());
    return message;
}

} // namespace talus::xlsx
