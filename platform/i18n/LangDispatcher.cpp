#include "platform/i18n/LangDispatcher.h"

#include <QCoreApplication>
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

const QStringList& fileSuffixes()
{
    static const QStringList suffixes = {QString(), QStringLiteral("es"), QStringLiteral("en")};
    return suffixes;
}
} // namespace

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {}

LangDispatcher::~LangDispatcher()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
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
    if (number == m_active)
        return;
    m_active = number;
    installTranslator();
    emit activeLanguageChanged(number);
}

void LangDispatcher::installTranslator()
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (m_active < 2 || m_active > fileSuffixes().size())
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral("talus_") + fileSuffixes().at(m_active - 1);
    if (translator->load(file, m_folder) && QCoreApplication::instance()) {
        QCoreApplication::installTranslator(translator.get());
        m_translator = std::move(translator);
    }
}

} // namespace talus::i18n
