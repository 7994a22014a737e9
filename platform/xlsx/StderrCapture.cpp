/*
 * Points descriptor 2 at a memory file and later puts the saved descriptor back and reads the
 * file. A negative m_memory means that no capture is active, which makes finish() harmless to call
 * again.
 */
#include "platform/xlsx/StderrCapture.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

namespace talus::xlsx {

StderrCapture::StderrCapture()
{
    // Sends text already buffered to the real standard error, so it is not captured.
    std::fflush(stderr);
    m_memory = ::memfd_create("talus-stderr", MFD_CLOEXEC);
    if (m_memory < 0)
        return; // nothing to capture into: the lines show as before
    m_saved = ::dup(STDERR_FILENO);
    if (m_saved < 0 || ::dup2(m_memory, STDERR_FILENO) < 0) {
        ::close(m_memory);
        m_memory = -1;
    }
}

StderrCapture::~StderrCapture()
{
    finish();
}

QString StderrCapture::finish()
{
    if (m_memory < 0)
        return {};
    // Pushes the library's buffered text into the memory file before the descriptor changes back.
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    QByteArray captured;
    char buffer[4096];
    ::lseek(m_memory, 0, SEEK_SET);
    for (ssize_t read = 0; (read = ::read(m_memory, buffer, sizeof buffer)) > 0;)
        captured.append(buffer, read);
    ::close(m_memory);
    m_memory = -1;
    QStringList lines = QString::fromLocal8Bit(captured).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join(QStringLiteral("; "));
}

} // namespace talus::xlsx
