#pragma once

#include <QString>

#include <functional>

namespace talus::host {

// The batch tool's progress on a terminal: one line rewritten in place, ended with a line
// break before anything else is written, so that a later message starts on a line of its own
// instead of being glued to "Página 275".
class ProgressLine
{
public:
    // Writes through write; an inactive line shows nothing (standard error is no terminal).
    ProgressLine(std::function<void(const QString&)> write, bool active);

    // On standard error, active when it is a terminal.
    static ProgressLine& standardError();

    bool isActive() const { return m_active; }
    // Replaces the line's text.
    void show(const QString& text);
    // Ends the line being shown, if any; the next show starts a new one.
    void end();
    // A message on a line of its own, after the progress line is ended.
    void say(const QString& message);

private:
    std::function<void(const QString&)> m_write;
    bool m_active = false;
    bool m_open = false; // a progress text is on the current line
};

} // namespace talus::host
