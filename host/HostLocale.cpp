/*
 * Chooses number and date conventions from the session's language when the environment names no
 * locale of its own.
 */
#include "host/HostLocale.h"

namespace talus::host {

namespace {
// The variables QLocale::system() reads for numbers, in its order.
bool namesLocale(const QProcessEnvironment& environment)
{
    // The first non-empty variable decides alone: LC_ALL=C.UTF-8 gives the base "C" and returns
    // false, even if LANG is pt_BR.UTF-8.
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(name));
        if (value.isEmpty())
            continue;
        const QString base = value.section(u'.', 0, 0);
        return base != QLatin1String("C") && base != QLatin1String("POSIX");
    }
    return false;
}
} // namespace

std::optional<QLocale> sessionLocale(int language, const QProcessEnvironment& environment)
{
    // No value means the default locale stays as it is.
    if (namesLocale(environment))
        return std::nullopt;
    switch (language) {
    case 2:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case 3:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    default:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

void applySessionLocale(int language)
{
    // setDefault affects QLocale objects default-constructed afterwards, so call this before
    // creating them.
    if (const auto locale = sessionLocale(language, QProcessEnvironment::systemEnvironment()))
        QLocale::setDefault(*locale);
}

} // namespace talus::host
