// velmo-fakedevice: a stand-in dash or power module on 127.0.0.1, so that the
// program can be tried without hardware.
//
//   velmo-fakedevice --role dash|pdm|dash-boot|pdm-boot --port N
//                    [--firmware S120] [--image FILE] [--state DIR] [--logs DIR] [--quiet]
//
// Start the program with VELMO_DEVICE_HOST=127.0.0.1 and VELMO_DEVICE_PORT=N.
// Port 0 takes any free port; the port in use is printed on the first line.
// Every message received or sent is printed on a line of its own.

#include "boundedinput.h"
#include "standin.h"
#include "vlogreader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <cctype>
#include <cstdio>

namespace {

// An image file is read up to this size; a Qt-compressed settings file
// (as the program exports them) may declare at most this much.
constexpr qint64 LargestImageFile = 1024 * 1024;

// Flushes after every line, so a process reading this tool's output through a pipe gets each line,
// including the first one with the port, as soon as it is printed.
void printLine(const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The image of FILE: its bytes as they are, or the content of a settings
// file the program exported (a Qt-compressed block).
QByteArray readImage(const QString &path, int size, QString *error)
{
    // On any failure the error text is set and an empty array comes back; main treats an empty
    // image as failure.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return QByteArray();
    }
    // Reads one byte past the limit, so a file larger than LargestImageFile shows up as too long
    // and fails the size test below.
    const QByteArray bytes = f.read(LargestImageFile + 1);
    // A raw image must match the expected size exactly; a file of any other size is only tried as
    // a compressed settings file.
    if (bytes.size() == size)
        return bytes;
    // The Qt compression format begins with the uncompressed length as a 4-byte big-endian number,
    // and that length must equal the image size. For a 16588-byte image the file must start with
    // 00 00 40 CC. More than four bytes are needed so that some compressed data follows.
    if (bytes.size() > 4 && bytes.size() <= LargestImageFile && qFromBigEndian<quint32>(bytes.constData()) == quint32(size)) {
        QByteArray inner;
        // Inflation is capped at the image size, and the result is checked again for that exact
        // length.
        if (BoundedInput::inflate(bytes, size, inner) == BoundedInput::Inflate::Ok && inner.size() == size)
            return inner;
    }
    *error = QStringLiteral("%1 holds no image of %2 bytes").arg(path).arg(size);
    return QByteArray();
}

} // namespace

// Exits with 2 on bad arguments or an unreadable image and with 1 if the port cannot be opened;
// otherwise it serves until the event loop ends.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmo-fakedevice"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A stand-in dash or power module on 127.0.0.1: keeps the settings it receives, offers logs, "
        "streams live data and takes firmware uploads."));
    parser.addHelpOption();
    const QCommandLineOption role(QStringLiteral("role"), QStringLiteral("dash, pdm, dash-boot or pdm-boot"),
                                  QStringLiteral("role"), QStringLiteral("dash"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1 (0: any)"),
                                  QStringLiteral("N"), QStringLiteral("2230"));
    const QCommandLineOption firmware(QStringLiteral("firmware"),
                                      QStringLiteral("the dash's firmware as four characters (S120; S114 and older: "
                                                     "the older log protocol; S094 and older: the 16588-byte image)"),
                                      QStringLiteral("version"), QString::fromLatin1(StandInContent::DefaultDashFirmware));
    const QCommandLineOption image(QStringLiteral("image"),
                                   QStringLiteral("start from this settings image (raw, or a settings file of the program)"),
                                   QStringLiteral("FILE"));
    const QCommandLineOption state(QStringLiteral("state"), QStringLiteral("keep the settings image in DIR between runs"),
                                   QStringLiteral("DIR"));
    const QCommandLineOption logs(QStringLiteral("logs"), QStringLiteral("offer the .vlog files of DIR as the dash's logs"),
                                  QStringLiteral("DIR"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("print no line per message"));
    parser.addOptions({role, port, firmware, image, state, logs, quiet});
    // process() prints help or an option error and exits by itself, so nothing after this line
    // runs in those cases.
    parser.process(app);

    const QString roleName = parser.value(role);
    StandIn::Options options;
    if (roleName == QLatin1String("dash"))
        options.role = StandIn::Role::Dash;
    else if (roleName == QLatin1String("pdm"))
        options.role = StandIn::Role::PowerModule;
    else if (roleName == QLatin1String("dash-boot"))
        options.role = StandIn::Role::DashBoot;
    else if (roleName == QLatin1String("pdm-boot"))
        options.role = StandIn::Role::PowerModuleBoot;
    else {
        std::fprintf(stderr, "--role must be dash, pdm, dash-boot or pdm-boot\n");
        return 2;
    }
    bool ok = false;
    // toUInt rejects text that is not a number; 0 is allowed and lets the system choose a free
    // port.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535) {
        std::fprintf(stderr, "--port must be a number from 0 to 65535\n");
        return 2;
    }
    const QByteArray version = parser.value(firmware).toLatin1();
    // ok is set by toUInt before !ok is tested, because || runs left to right. "S120" passes: 'S'
    // is a letter and "120" parses to 120, which is within 999. "S12x" fails because ok comes back
    // false.
    if (version.size() != 4 || !std::isalpha(uchar(version.at(0))) || version.mid(1).toUInt(&ok) > 999 || !ok) {
        std::fprintf(stderr, "--firmware must be a letter and three digits, such as S120\n");
        return 2;
    }
    options.firmware = version;
    options.stateDir = parser.value(state);
    options.logsDir = parser.value(logs);
    if (parser.isSet(image)) {
        QString error;
        // The expected size depends on the role and the firmware, so a dash image has to match the
        // layout that this firmware uses.
        options.image = readImage(parser.value(image), StandIn::imageSizeFor(options.role, version), &error);
        if (options.image.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
    }

    StandIn device(options);
    // These problems are reported but do not stop the device from starting.
    for (const QString &problem : device.problems())
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    if (!device.listen(quint16(portNumber))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", portNumber);
        return 1;
    }
    // The port is read back from the device so that with --port 0 the first line names the port
    // actually chosen.
    printLine(QStringLiteral("fake %1 listening on 127.0.0.1:%2").arg(roleName).arg(device.device()->port()));
    if (!parser.isSet(quiet)) {
        // The CRC is printed as eight hex digits padded with zeros.
        printLine(QStringLiteral("settings image: %1 bytes, CRC %2%3")
                      .arg(device.image().size())
                      .arg(device.imageCrc(), 8, 16, QLatin1Char('0'))
                      .arg(options.stateDir.isEmpty() ? QString() : QStringLiteral(", kept in ") + options.stateDir));
        for (int i = 0; i < device.logs().size(); ++i) {
            const StandInContent::Log &l = device.logs().at(i);
            printLine(QStringLiteral("log %1: %2, %3 bytes, %4 %").arg(i).arg(l.name).arg(l.file.size()).arg(l.percent));
        }
        // The trace hook is set only without --quiet, which is what keeps per-message lines off in
        // quiet mode.
        device.trace = printLine;
    }
    return app.exec();
}
