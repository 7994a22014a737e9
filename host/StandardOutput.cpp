/*
 * Writes blocks straight to the process's standard output descriptor, continuing after partial
 * writes, and refuses further data after the first failure.
 */
#include "host/StandardOutput.h"

#include <cerrno>
#include <unistd.h>

namespace talus::host {

StandardOutput::StandardOutput()
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StandardOutput::writeData(const char* data, qint64 size)
{
    if (m_failure != 0)
        return -1;
    qint64 written = 0;
    while (written < size) {
        const ssize_t done = ::write(STDOUT_FILENO, data + written, size_t(size - written));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A write of zero bytes sets no errno, so EIO stands for it.
            m_failure = done < 0 ? errno : EIO;
            return -1;
        }
        written += done;
    }
    return written;
}

} // namespace talus::host
