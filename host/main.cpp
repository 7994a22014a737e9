#include "host/HostOptions.h"
#include "host/HostRunner.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("talus_host"));
    QApplication::setApplicationDisplayName(QStringLiteral("TALUS - Sistemas Corporativos"));

    talus::host::HostOptions options;
    QString error;
    if (!talus::host::HostOptions::parse(QApplication::arguments(), options, error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 2;
    }
    return talus::host::HostRunner(options).run();
}
