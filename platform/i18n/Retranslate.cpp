/*
 * Runs a text-setting callback at once, then again from an event filter on each language change.
 */
#include "platform/i18n/Retranslate.h"

#include <QEvent>

namespace talus::i18n {

namespace {
class LanguageWatcher : public QObject
{
public:
    LanguageWatcher(QObject& watched, std::function<void()> setTexts)
        : QObject(&watched), m_setTexts(std::move(setTexts))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            m_setTexts();
        // The base filter returns false, so the event still reaches the watched object, after the
        // texts are set.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_setTexts;
};
} // namespace

void retranslateOnChange(QObject& watched, std::function<void()> setTexts)
{
    // Must come before the move below, which takes the callback away.
    setTexts();
    new LanguageWatcher(watched, std::move(setTexts));
}

} // namespace talus::i18n
