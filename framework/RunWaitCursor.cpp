/*
 * One flag shared by all callers turns repeated calls into no-ops, because Qt stacks override
 * cursors and each push needs its own pop.
 */
#include "framework/RunWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace talus::framework {

namespace {
bool shown = false;
} // namespace

void RunWaitCursor::begin()
{
    if (shown)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    shown = true;
}

void RunWaitCursor::end()
{
    if (!shown)
        return;
    QGuiApplication::restoreOverrideCursor();
    shown = false;
}

bool RunWaitCursor::isShown()
{
    return shown;
}

} // namespace talus::framework
