#pragma once

#include <QObject>

#include <functional>

namespace talus::i18n {

// Sets texts now and again each time the widget watched receives LanguageChange (every widget
// of a window does when the dispatcher switches language). For texts that a form sets in code:
// labels made at run time, tool buttons added by another form, captions that depend on state.
// The watcher is a child of watched and goes with it.
void retranslateOnChange(QObject& watched, std::function<void()> setTexts);

} // namespace talus::i18n
