// velmo-fakedevice: a stand-in dash or power module on 127.0.0.1, so that the
// program can be tried without hardware.
//
//   velmo-fakedevice --role dash|pdm --port N
//
// Start the program with VELMO_DEVICE_HOST=127.0.0.1 and VELMO_DEVICE_PORT=N.
// Port 0 takes any free port; the port in use is printed.

#include "fakedevice.h"
#include "fakeresponder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmo-fakedevice"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A stand-in dash or power module on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption role(QStringLiteral("role"), QStringLiteral("dash or pdm"), QStringLiteral("role"),
                                  QStringLiteral("dash"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1 (0: any)"),
                                  QStringLiteral("N"), QStringLiteral("2230"));
    parser.addOption(role);
    parser.addOption(port);
    parser.process(app);

    const QString roleName = parser.value(role);
    if (roleName != QLatin1String("dash") && roleName != QLatin1String("pdm")) {
        std::fprintf(stderr, "--role must be dash or pdm\n");
        return 2;
    }
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535) {
        std::fprintf(stderr, "--port must be a number from 0 to 65535\n");
        return 2;
    }

    FakeDevice device(roleName == QLatin1String("pdm") ? FakeDevice::Role::PowerModule : FakeDevice::Role::Dash);
    FakeResponder responder(&device);
    if (!device.listen(quint16(portNumber))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", portNumber);
        return 1;
    }
    QObject::connect(&device, &FakeDevice::clientConnected, [] {
        std::printf("client connected\n");
        std::fflush(stdout);
    });
    std::printf("fake %s listening on 127.0.0.1:%u\n", qPrintable(roleName), unsigned(device.port()));
    std::fflush(stdout);
    return app.exec();
}
