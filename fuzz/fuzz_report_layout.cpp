// The report layout loader: any JSON is loaded or refused with an error.
#include "FuzzInput.h"

#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts and colours of a layout need a GUI application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = talus::fuzz::writeInputFile(talus::fuzz::bytes(data, size), ".json");
    try {
        (void)talus::report::Report::load(path);
    } catch (const talus::report::ReportError&) {
    }
    return 0;
}
