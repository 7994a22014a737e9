#include "platform/i18n/LangDispatcher.h"

#include <QCoreApplication>
#include <QTranslator>

namespace talus::i18n {

namespace {
const QStringList kLanguages = {QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                                QStringLiteral("English")};
const QStringList kFileSuffixes = {QString(), QStringLiteral("es"), QStringLiteral("en")};
} // namespace

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {}

LangDispatcher::~LangDispatcher()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QStringList LangDispatcher::languages() const
{
    return kLanguages;
}

QString LangDispatcher::language() const
{
    return m_active >= 1 && m_active <= kLanguages.size() ? kLanguages.at(m_active - 1) : QString();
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
    if (m_active < 2 || m_active > kFileSuffixes.size())
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral("talus_") + kFileSuffixes.at(m_active - 1);
    if (translator->load(file, m_folder) && QCoreApplication::instance()) {
        QCoreApplication::installTranslator(translator.get());
        m_translator = std::move(translator);
    }
}

} // namespace talus::i18n
