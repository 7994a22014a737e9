#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace talus::i18n {

// Translations of the widget suite's own built-in texts (date editor buttons, grid messages).
// The file is INI-like: one [section] per language, in file order, each line textId=translation;
// lines starting with ';' or '#' are comments.
class Localizer
{
public:
    // Reads the file; throws std::runtime_error when it cannot be read or is malformed.
    void loadFromFile(const QString& path);
    QStringList languages() const;
    // An index past the last language is brought down to the last one.
    void setLanguageIndex(int index);
    int languageIndex() const { return m_index; }
    void setActive(bool active) { m_active = active; }
    bool active() const { return m_active; }
    // The active translation of a built-in text, or the fallback when there is none.
    QString text(const QString& id, const QString& fallback) const;

private:
    struct Language
    {
        QString name;
        QHash<QString, QString> texts;
    };
    QList<Language> m_languages;
    int m_index = 0;
    bool m_active = false;
};

} // namespace talus::i18n
