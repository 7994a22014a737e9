#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QTranslator;

namespace talus::i18n {

// The library's language switch: 1 Portuguese, 2 Spanish, 3 English. Setting the active
// language installs that language's Qt translator, so every translated form receives a
// LanguageChange event, and emits activeLanguageChanged.
class LangDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit LangDispatcher(QObject* parent = nullptr);
    ~LangDispatcher() override;

    QStringList languages() const;
    int activeLanguage() const { return m_active; }
    // Name of the active language; empty for a number outside the list.
    QString language() const;
    // A number outside 1..3 keeps the source (Portuguese) texts.
    void setActiveLanguage(int number);
    // Folder holding talus_es.qm and talus_en.qm (a resource folder by default).
    void setTranslationsFolder(const QString& folder) { m_folder = folder; }

signals:
    void activeLanguageChanged(int number);

private:
    void installTranslator();

    int m_active = 1;
    QString m_folder = QStringLiteral(":/i18n");
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace talus::i18n
