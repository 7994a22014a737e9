/*
 * Switches the application's language by swapping two translators, one for the library's texts and
 * one for Qt's. The language number, counted from 1, indexes three parallel lists of names, file
 * suffixes and Qt files. A change stores the number, replaces both translators and then emits the
 * signal, so listeners already find the new texts in place.
 */
#include "platform/i18n/LangDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace talus::i18n {

namespace {
// Function-local so nothing depends on the order of static initialisation at library load.
const QStringList& languageNames()
{
    static const QStringList names = {QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                                      QStringLiteral("English")};
    return names;
}

// Same order and length as languageNames(); the first entry is empty because Portuguese is the
// source language and has no file.
const QStringList& fileSuffixes()
{
    static const QStringList suffixes = {QString(), QStringLiteral("es"), QStringLiteral("en")};
    return suffixes;
}

// Qt's own texts are English at the source; Debian's qt6-translations-l10n brings the others.
const QStringList& qtFiles()
{
    static const QStringList files = {QStringLiteral("qtbase_pt_BR"), QStringLiteral("qtbase_es"),
                                      QString()};
    return files;
}

// Uninstalls the translator before freeing it and leaves the pointer null, so a repeated call does
// nothing.
void remove(std::unique_ptr<QTranslator>& translator)
{
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
}
} // namespace

LangDispatcher::LangDispatcher(QObject* parent)
    : QObject(parent), m_qtFolder(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
{
    // Language 1 needs no library translator, but Qt's own texts are English and need one from the
    // start.
    installQtTranslator();
}

LangDispatcher::~LangDispatcher()
{
    remove(m_translator);
    remove(m_qtTranslator);
}

void LangDispatcher::setQtTranslationsFolder(const QString& folder)
{
    m_qtFolder = folder;
    installQtTranslator();
}

QString LangDispatcher::qtTranslation() const
{
    return m_qtTranslator ? qtFiles().at(m_active - 1) : QString();
}

QStringList LangDispatcher::languages() const
{
    return languageNames();
}

QString LangDispatcher::language() const
{
    return m_active >= 1 && m_active <= languageNames().size() ? languageNames().at(m_active - 1)
                                                               : QString();
}

void LangDispatcher::setActiveLanguage(int number)
{
    // Setting the current number again reloads nothing and emits nothing, so a folder given to
    // setTranslationsFolder() takes effect at the next real change.
    if (number == m_active)
        return;
    m_active = number;
    installTranslator();
    installQtTranslator();
    emit activeLanguageChanged(number);
}

void LangDispatcher::installTranslator()
{
    remove(m_translator);
    // Number 2 gives index 1 and the file "talus_es"; 1 and numbers outside the list stop here
    // with the old translator already removed.
    if (m_active < 2 || m_active > fileSuffixes().size())
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral("talus_") + fileSuffixes().at(m_active - 1);
    // The member is set only for a translator that was loaded and installed. On failure the local
    // one is freed and the source texts show.
    if (translator->load(file, m_folder) && QCoreApplication::instance()) {
        QCoreApplication::installTranslator(translator.get());
        m_translator = std::move(translator);
    }
}

void LangDispatcher::installQtTranslator()
{
    remove(m_qtTranslator);
    // The empty entry for English ends here too, as Qt's texts need no translation.
    if (m_active < 1 || m_active > qtFiles().size() || qtFiles().at(m_active - 1).isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(qtFiles().at(m_active - 1), m_qtFolder) && QCoreApplication::instance()) {
        QCoreApplication::installTranslator(translator.get());
        m_qtTranslator = std::move(translator);
    }
}

} // namespace talus::i18n
