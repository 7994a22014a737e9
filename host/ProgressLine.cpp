#include "host/ProgressLine.h"

#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace talus::host {

ProgressLine::ProgressLine(std::function<void(const QString&)> write, bool active)
    : m_write(std::move(write)), m_active(active)
{
}

ProgressLine& ProgressLine::standardError()
{
    static ProgressLine line([](const QString& text) { QTextStream(stderr) << text << Qt::flush; },
                             isatty(fileno(stderr)) != 0);
    return line;
}

void ProgressLine::show(const QString& text)
{
    if (!m_active)
        return;
    // Back to the start of the line, the text, and the rest of the old text erased.
    m_write(QStringLiteral("\r") + text + QStringLiteral("\x1b[K"));
    m_open = true;
}

void ProgressLine::end()
{
    if (!m_open)
        return;
    m_write(QStringLiteral("\n"));
    m_open = false;
}

void ProgressLine::say(const QString& message)
{
    end();
    m_write(message + u'\n');
}

} // namespace talus::host
