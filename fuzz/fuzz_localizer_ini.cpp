// The localizer's INI file: any content is read or refused with an error.
#include "FuzzInput.h"

#include "platform/i18n/Localizer.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = talus::fuzz::writeInputFile(talus::fuzz::bytes(data, size), ".ini");
    talus::i18n::Localizer localizer;
    try {
        localizer.loadFromFile(path);
        localizer.setLanguageIndex(1);
        localizer.setActive(true);
        (void)localizer.text(QStringLiteral("cxSDateToday"), QStringLiteral("Hoje"));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
