#pragma once

#include <QLocale>
#include <QProcessEnvironment>

#include <optional>

namespace talus::host {

// The number and date formats of the ERP session's language (1 Portuguese of Brazil,
// 2 Spanish, 3 English), as the ERP's own program sets them; nothing when the environment
// names a locale of its own, which then wins.
std::optional<QLocale> sessionLocale(int language, const QProcessEnvironment& environment);

// Makes sessionLocale the process's default locale when there is one.
void applySessionLocale(int language);

} // namespace talus::host
