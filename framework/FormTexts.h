#pragma once

#include <QString>
#include <QWidget>

namespace talus::framework {

// Retranslates one level of a form (its Designer texts) on a language change without undoing
// the window title that a later level or the code set: levelTitle holds what this level's
// texts made of the title last time.
template <class Ui> void retranslateLevel(Ui& ui, QWidget* form, QString& levelTitle)
{
    const QString title = form->windowTitle();
    ui.retranslateUi(form);
    const QString translated = form->windowTitle();
    if (title != levelTitle)
        form->setWindowTitle(title);
    levelTitle = translated;
}

} // namespace talus::framework
