#pragma once

#include <QIODevice>

namespace talus::host {

// The process's standard output as a device that keeps why a write failed (errno), so a full
// disk or a reader that went away is named rather than reported as a generic error.
class StandardOutput : public QIODevice
{
public:
    StandardOutput();

    bool isSequential() const override { return true; }
    // The errno of the first failed write; 0 while every write went through.
    int failure() const { return m_failure; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    int m_failure = 0;
};

} // namespace talus::host
