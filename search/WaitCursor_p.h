#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace talus::search {

// The hourglass for the length of a scope, restored on every path out of it.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace talus::search
