/*
 * Parses a file of translated texts into one table per language and looks texts up in the selected
 * table. Loading replaces all languages and returns to the first, so the index has to be chosen
 * after it. Lookups give the caller's fallback until setActive(true) is called.
 */
#include "platform/i18n/Localizer.h"

#include <QFile>
#include <QStringDecoder>

#include <stdexcept>

namespace talus::i18n {

namespace {
[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}
} // namespace

void Localizer::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read localization file %1: %2").arg(path, file.errorString()));
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString content = decode(file.readAll());
    if (decode.hasError())
        fail(QStringLiteral("Localization file %1 is not valid UTF-8").arg(path));

    // Filled apart from the members, so a file that fails halfway leaves the earlier translations
    // and index as they were.
    QList<Language> languages;
    int lineNumber = 0;
    for (const QString& raw : content.split(u'\n')) {
        ++lineNumber;
        // Trimming also removes the CR that splitting at LF leaves behind.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        // A bare "[]" is too short to be a section and fails below as malformed.
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2) {
            languages.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        // The first "=" divides the line: "ok=a=b" gives id "ok" and text "a=b". A missing id, or
        // an entry before any section, is an error; a repeated id keeps its last text.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || languages.isEmpty())
            fail(QStringLiteral("Localization file %1 is malformed at line %2")
                     .arg(path)
                     .arg(lineNumber));
        languages.last().texts.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    m_languages = std::move(languages);
    m_index = 0;
}

QStringList Localizer::languages() const
{
    QStringList names;
    for (const Language& language : m_languages)
        names.append(language.name);
    return names;
}

void Localizer::setLanguageIndex(int index)
{
    // With three languages, 7 becomes 2 and -1 becomes 0; with none loaded the index is 0, which
    // text() checks against the list.
    m_index = qBound(0, index, qMax(0, int(m_languages.size()) - 1));
}

QString Localizer::text(const QString& id, const QString& fallback) const
{
    if (!m_active || m_index >= m_languages.size())
        return fallback;
    return m_languages.at(m_index).texts.value(id, fallback);
}

} // namespace talus::i18n
