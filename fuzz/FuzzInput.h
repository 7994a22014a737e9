#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace talus::fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The entry points that read files get the input through one file of this process.
inline QString writeInputFile(const QByteArray& content, const char* suffix)
{
    const QString path =
        QStringLiteral("/tmp/talus_fuzz_%1%2").arg(::getpid()).arg(QString::fromLatin1(suffix));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size())
        std::abort();
    return path;
}

} // namespace talus::fuzz
