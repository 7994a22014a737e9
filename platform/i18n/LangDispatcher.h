#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QTranslator;

namespace talus::i18n {

// The library's language switch: 1 Portuguese, 2 Spanish, 3 English. Setting the active
// language installs that language's translators (the library's own and Qt's, for Qt's own
// dialogs), so every translated form receives a LanguageChange event, and emits
// activeLanguageChanged.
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
    // Folder holding Qt's qtbase_*.qm (Qt's own translations folder by default).
    void setQtTranslationsFolder(const QString& folder);
    // Name of the Qt translation file loaded for the active language; empty when none.
    QString qtTranslation() const;

signals:
    void activeLanguageChanged(int number);

private:
    void installTranslator();
    void installQtTranslator();

    int m_active = 1;
    QString m_folder = QStringLiteral(":/i18n");
    QString m_qtFolder;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

} // namespace talus::i18n
