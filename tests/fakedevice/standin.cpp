/*
 * Emulates a dash or a power module on a FakeDevice, holding a settings image that the program
 * reads, writes and compares by CRC, kept in a state file when stateDir is set. setUp picks the
 * image, takes over the device's frame callback and, for a dash, prepares the skin mode, reference
 * lap and logs. onFrame routes each frame to onData or to the dash or module command handler,
 * which answer through sendCommand and sendData. PrepareToFlash hands the device to a fake boot
 * loader; when its upload completes, restartRunning restores the running role and drops the
 * connection.
 */
#include "standin.h"

#include "dashimage.h"
#include "fakedashbootloader.h"
#include "fakepdmbootloader.h"
#include "outgoingframe.h"
#include "pdmimage.h"
#include "testsupport.h"
#include "velmoenums.h"

#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QSaveFile>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A settings payload larger than this is refused before it is inflated.
constexpr qsizetype LargestSettingsPayload = 256 * 1024;
// ChangeScreen takes no parameter at or above this as a screen mode.
constexpr quint8 NoSkinMode = 255;
constexpr quint32 ModuleFirmware = 0x30312E53u;   // "S.10"

QString partName(quint8 type)
{
    switch (type) {
    case VelmoEnums::AllData: return QStringLiteral("the whole image");
    case VelmoEnums::CommonSettingsData: return QStringLiteral("common record");
    case VelmoEnums::AllSensorData: return QStringLiteral("sensor records");
    case VelmoEnums::AllCustomSensorData: return QStringLiteral("custom sensor records");
    case VelmoEnums::SkinsPosData: return QStringLiteral("skin cells");
    case VelmoEnums::CustomAnalogSensorsData: return QStringLiteral("custom analog sensors");
    case VelmoEnums::DashExtraSettingsData: return QStringLiteral("extra block");
    default: return QStringLiteral("?");
    }
}

QString codeName(bool isCommand, quint8 code)
{
    const QMetaEnum e = isCommand ? QMetaEnum::fromType<VelmoEnums::CommandsEnum>()
                                  : QMetaEnum::fromType<VelmoEnums::MessageDataTypes>();
    const char *key = e.valueToKey(code);
    // A code with no enum key shows as "command N" or "data N".
    return key ? QString::fromLatin1(key) : QStringLiteral("%1 %2").arg(isCommand ? "command" : "data").arg(code);
}

QString hex(quint32 v)
{
    // Eight zero-padded hex digits, e.g. 26 shows as 0000001a.
    return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0'));
}

// A start-line coordinate as the dash reports it: whole degrees times 10^7
// plus minutes times 10^5.
qint32 startLineCode(double deg)
{
    // E.g. 48.5 degrees gives 48 * 10^7 + 0.5 * 60 * 10^5 = 483000000; the sign of deg is applied
    // afterwards.
    const double a = std::fabs(deg);
    const double whole = std::floor(a);
    const double v = whole * 1e7 + (a - whole) * 60 * 1e5;
    return qint32(std::llround(deg < 0 ? -v : v));
}

} // namespace

StandIn::StandIn(FakeDevice *device, const Options &options, QObject *parent)
    : QObject(parent)
    , dev(device)
    , opts(options)
{
    setUp();
}

StandIn::StandIn(const Options &options, QObject *parent)
    : QObject(parent)
    , dev(new FakeDevice(FakeDevice::Role::Dash, this))
    , opts(options)
{
    setUp();
}

// An owned device goes with this object; a device passed in outlives it, so its callbacks, which
// capture this, are cleared.
StandIn::~StandIn()
{
    if (dev && dev->parent() != this) {
        dev->onFrame = nullptr;
        dev->onRawBytes = nullptr;
    }
}

void StandIn::setUp()
{
    clock.start();
    dev->setRole(isDash() ? FakeDevice::Role::Dash : FakeDevice::Role::PowerModule);
    // Drops any raw-byte sink left on a device passed in, so bytes reach the frame reader and
    // onFrame.
    dev->onRawBytes = nullptr;
    dev->onFrame = [this](const FakeDevice::Received &r) { onFrame(r); };
    connect(dev, &FakeDevice::clientConnected, this, &StandIn::onClientConnected);
    connect(&liveTimer, &QTimer::timeout, this, &StandIn::sendLive);
    // The image must exist before the skin mode is read from it below.
    takeImage();
    if (isDash()) {
        skinMode = DashImage::defaultModeOf(reinterpret_cast<const quint8 *>(img.constData()),
                                            DashImage::currentSkin(reinterpret_cast<const quint8 *>(img.constData())));
        refLap = StandInContent::bestLap();
        // A problem reading the log folder goes to issues; setup carries on with whatever
        // logsFromFolder returned.
        if (opts.logsDir.isEmpty()) {
            logFiles = StandInContent::generatedLogs();
        } else {
            QString error;
            logFiles = StandInContent::logsFromFolder(opts.logsDir, &error);
            if (!error.isEmpty())
                issues << error.trimmed();
        }
    }
    // Starting in a boot role enters the boot loader at once, with no PrepareToFlash.
    if (opts.role == Role::DashBoot || opts.role == Role::PowerModuleBoot)
        enterBootLoader();
}

int StandIn::imageSizeFor(Role role, const QByteArray &firmware)
{
    if (!isDash(role))
        return PdmImage::ImageSize;
    // A dash's image length follows its program version text; the power module has one fixed size.
    return OutgoingFrame::dashImageLength(StandInContent::programVersionText(firmware));
}

quint32 StandIn::imageCrc() const
{
    return crc32Mpeg2(img);
}

quint32 StandIn::firmwareNumber() const
{
    // Characters 1 to 3 of the firmware text as a number; text that is not a number gives 0, which
    // picks the older log protocol.
    return opts.firmware.mid(1, 3).toUInt();
}

QString StandIn::statePath() const
{
    if (opts.stateDir.isEmpty())
        return QString();
    return QDir(opts.stateDir).filePath(isDash() ? QStringLiteral("dash-image.bin") : QStringLiteral("pdm-image.bin"));
}

void StandIn::takeImage()
{
    const int size = imageSize();
    QByteArray start = opts.image;
    // Order of choice: a given image of the right size, then the state file, then generated
    // content.
    if (!start.isEmpty() && start.size() != size) {
        issues << QStringLiteral("the image given has %1 bytes, not %2: the generated one is used")
                      .arg(start.size())
                      .arg(size);
        start.clear();
    }
    const QString path = statePath();
    if (start.isEmpty() && !path.isEmpty()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            // Reading one byte more than needed exposes a file that is too long as well as one too
            // short.
            const QByteArray kept = f.read(size + 1);
            if (kept.size() == size)
                start = kept;
            else
                issues << QStringLiteral("%1 has another size than %2 bytes: not used").arg(path).arg(size);
        }
    }
    if (start.isEmpty())
        start = isDash() ? StandInContent::dashImage(size == DashImage::ShortSize) : StandInContent::powerModuleImage();
    img = start;
    // Writes the chosen image back, so the state file starts out holding the image in use.
    saveState();
}

void StandIn::saveState() const
{
    const QString path = statePath();
    if (path.isEmpty())
        return;
    QDir().mkpath(opts.stateDir);
    QSaveFile f(path);
    // QSaveFile replaces the file only on commit, so a failed or short write leaves the old file
    // as it was.
    if (f.open(QIODevice::WriteOnly) && f.write(img) == img.size())
        f.commit();
}

bool StandIn::setImage(const QByteArray &image)
{
    // Keeping img at imageSize() is what storeDashPart and PdmImage::view depend on.
    if (image.size() != imageSize())
        return false;
    img = image;
    saveState();
    emit imageChanged();
    return true;
}

// ---- frames ----

void StandIn::onFrame(const FakeDevice::Received &r)
{
    const QTime at = QTime::currentTime();
    // While handling is set, line() queues the answer lines, so the received frame's line is
    // traced before them though the answers went out first.
    handling = true;
    QString crc = QStringLiteral("-");
    QString what;
    if (!r.isCommand()) {
        // Only data frames carry a payload CRC; commands are traced with "-".
        const bool sound = crc32Mpeg2(r.payload) == r.header.dataCrc;
        crc = sound ? QStringLiteral("ok") : QStringLiteral("bad");
        if (sound) {
            what = onData(r);
        } else {
            // A damaged payload is asked for again and nothing is stored.
            sendCommand(VelmoEnums::AskResendPrevPacket, 0);
            what = QStringLiteral("payload damaged: asked for it again");
        }
    } else {
        what = isDash() ? onDashCommand(r) : onModuleCommand(r);
    }
    handling = false;
    line("<-", r.isCommand(), r.header.dataOrCommand, r.header.parameter, r.payload.size(), crc, what, at);
    const QStringList answers = pendingLines;
    pendingLines.clear();
    if (trace)
        for (const QString &l : answers)
            trace(l);
}

QString StandIn::onData(const FakeDevice::Received &r)
{
    const quint8 type = r.header.dataOrCommand;
    QString what;
    if (isDash()) {
        // dashRanges gives the image offset and length for each dash settings data type.
        const auto *range = std::find_if(std::begin(OutgoingFrame::dashRanges), std::end(OutgoingFrame::dashRanges),
                                         [type](const OutgoingFrame::DashRange &d) { return d.type == type; });
        if (range != std::end(OutgoingFrame::dashRanges)) {
            what = storeDashPart(*range, r.payload);
        } else if (type == VelmoEnums::RefLapData) {
            refLap = r.payload;
            what = QStringLiteral("kept the reference lap (%1 bytes)").arg(r.payload.size());
        } else if (type == VelmoEnums::UserLogoData) {
            what = QStringLiteral("shows the new logo (%1 bytes)").arg(r.payload.size());
        } else {
            what = QStringLiteral("not a dash message: ignored");
        }
    } else if (type == VelmoEnums::PdmCommonSettings || type == VelmoEnums::PdmDEFAULTCommonSettings) {
        if (!passwordAccepted(r.header)) {
            sendCommand(VelmoEnums::SettingsPasswordBad, 0);
            // A wrong password is answered with SettingsPasswordBad only, with no VerifiedOk.
            return QStringLiteral("settings password wrong: image refused");
        }
        what = storeModuleImage(r);
    } else {
        what = QStringLiteral("not a power-module message: ignored");
    }
    // Every other data frame, stored or refused, is acknowledged with VerifiedOk.
    sendCommand(VelmoEnums::VerifiedOk, 0);
    return what;
}

// A part of the dash image goes where the program took it from.
QString StandIn::storeDashPart(const OutgoingFrame::DashRange &range, const QByteArray &payload)
{
    const quint8 type = range.type;
    const int offset = range.offset;
    // A range length of 0 stands for the whole image.
    const int length = range.length ? range.length : imageSize();
    // A part beyond this firmware's image is refused; e.g. offset 3000 plus length 500 on a
    // 3200-byte image.
    if (offset + length > imageSize())
        return QStringLiteral("refused: this firmware has no %1").arg(partName(type));
    // The compressed size is checked before anything is inflated.
    if (payload.size() > LargestSettingsPayload)
        return QStringLiteral("refused: %1 compressed bytes").arg(payload.size());
    const QByteArray part = gzipUncompress(payload, length);
    // The inflated part must have exactly the range's length, else img is left untouched.
    if (part.size() != length)
        return QStringLiteral("refused: %1 bytes for the %2 of %3 bytes").arg(part.size()).arg(partName(type)).arg(length);
    img.replace(offset, length, part);
    saveState();
    emit imageChanged();
    return QStringLiteral("stored %1 bytes at %2 (offset %3)").arg(length).arg(partName(type)).arg(offset);
}

QString StandIn::storeModuleImage(const FakeDevice::Received &r)
{
    if (r.payload.size() > LargestSettingsPayload)
        return QStringLiteral("refused: %1 compressed bytes").arg(r.payload.size());
    const QByteArray image = gzipUncompress(r.payload, PdmImage::ImageSize);
    if (image.size() != PdmImage::ImageSize)
        return QStringLiteral("refused: %1 bytes, not %2").arg(image.size()).arg(PdmImage::ImageSize);
    // Besides its size, the image must pass PdmImage::isSound before it replaces img.
    if (!PdmImage::isSound(image))
        return QStringLiteral("refused: the image's own CRC is wrong");
    img = image;
    saveState();
    emit imageChanged();
    const bool defaults = r.header.dataOrCommand == VelmoEnums::PdmDEFAULTCommonSettings;
    return QStringLiteral("stored the whole image, %1 bytes%2").arg(image.size()).arg(defaults ? " (defaults)" : "");
}

bool StandIn::passwordAccepted(const Frame::FrameHeader &h) const
{
    const auto *s = PdmImage::view(reinterpret_cast<const quint8 *>(img.constData()));
    // With bit 0x80 of the stored flags clear no password is needed; otherwise the frame's hash
    // must equal the stored one byte for byte.
    if ((s->otherSettings.flags & 0x80) == 0)
        return true;
    return std::memcmp(h.passwordHash, s->otherSettings.passwordHash, Frame::PasswordHashSize) == 0;
}

QString StandIn::onDashCommand(const FakeDevice::Received &r)
{
    const quint32 p = r.header.parameter;
    switch (r.header.dataOrCommand) {
    case VelmoEnums::KeepOnline:
        sendCommand(VelmoEnums::KeepOnline, StandInContent::fourChars(opts.firmware));
        return QStringLiteral("alive, firmware %1").arg(StandInContent::programVersionText(opts.firmware));
    case VelmoEnums::CheckSettingsSync: {
        // The program's image CRC arrives in dataCrc; the answer's parameter is 1 on a match, and
        // its extra byte carries the current skin mode.
        const bool same = r.header.dataCrc == imageCrc();
        sendCommand(VelmoEnums::CheckSettingsSync, same ? 1 : 0, skinMode);
        return same ? QStringLiteral("settings in step (CRC %1)").arg(hex(imageCrc()))
                    : QStringLiteral("settings out of step: program %1, dash %2").arg(hex(r.header.dataCrc), hex(imageCrc()));
    }
    case VelmoEnums::GetSettings:
        sendData(VelmoEnums::AllData, 0, img);
        return QStringLiteral("sent its image (%1 bytes)").arg(img.size());
    case VelmoEnums::ChangeScreen:
        // A larger value is acknowledged and traced but leaves skinMode as it was.
        if (p < NoSkinMode)
            skinMode = quint8(p);
        sendCommand(VelmoEnums::VerifiedOk, 0);
        return QStringLiteral("shows screen mode %1").arg(p);
    case VelmoEnums::SetLcdPwm:
    case VelmoEnums::SetLedsPwm:
    case VelmoEnums::SetLightSensorSensivity:
        // These commands get no answer frame.
        return QStringLiteral("brightness set to %1 (the image follows with the next settings)").arg(p);
    case VelmoEnums::GetLogFilesList:
        if (p == 0) {
            sendCommand(VelmoEnums::VerifiedOk, 0);
            return QStringLiteral("logs screen closed");
        }
        sendData(VelmoEnums::LogsFileListData, 0, StandInContent::logList(logFiles));
        return QStringLiteral("sent the list of %1 logs").arg(logFiles.size());
    case VelmoEnums::GetLogFile:
        return startLog(p);
    case VelmoEnums::LogPacketVerify:
        if (transfer.index < 0)
            return QStringLiteral("no log transfer running");
        // A verify whose offset reaches the log length ends the transfer and reports which log
        // finished; any smaller offset names the next chunk.
        if (p >= transfer.total) {
            const int done = transfer.index;
            transfer = {};
            emit logComplete(done);
            return QStringLiteral("log %1 complete (%2 bytes)").arg(done).arg(p);
        }
        return sendLogFrom(p);
    case VelmoEnums::LogPacketCrcBAD:
        if (transfer.index < 0)
            return QStringLiteral("no log transfer running");
        // The chunk starting at the offset is sent again.
        return QStringLiteral("resend asked: ") + sendLogFrom(p);
    case VelmoEnums::ClearLogs: {
        const int n = int(logFiles.size());
        logFiles.clear();
        transfer = {};
        sendCommand(VelmoEnums::VerifiedOk, 0);
        return QStringLiteral("erased %1 logs").arg(n);
    }
    case VelmoEnums::GetTrip: {
        // The odometer runs on while the stand-in runs (0.1 km).
        const quint32 trip = 152340 + quint32(clock.elapsed() / 2000);
        sendCommand(VelmoEnums::GetTrip, trip);
        return QStringLiteral("trip %1.%2 km").arg(trip / 10).arg(trip % 10);
    }
    case VelmoEnums::GetVelmoADCRawData:
        sendData(VelmoEnums::VelmoAdcRawData_MessageType, 0, StandInContent::dashAdcRaw(clock.elapsed()));
        return QStringLiteral("sent raw input readings");
    case VelmoEnums::GetRefLap:
        // With no reference lap a one-byte payload goes out instead of an empty one.
        sendData(VelmoEnums::RefLapData, 0, refLap.isEmpty() ? QByteArray(1, char(0x81)) : refLap);
        return refLap.isEmpty() ? QStringLiteral("no reference lap") : QStringLiteral("sent the reference lap");
    case VelmoEnums::EraseRefLap:
        refLap.clear();
        sendCommand(VelmoEnums::VerifiedOk, 0);
        return QStringLiteral("reference lap erased");
    case VelmoEnums::PrepareToFlash:
        // After this frame: the boot loader takes the device's callbacks over.
        QMetaObject::invokeMethod(this, &StandIn::enterBootLoader, Qt::QueuedConnection);
        return QStringLiteral("restarts into its boot loader for %1 bytes").arg(p);
    case VelmoEnums::AnalogCalibrationCommandMin:
    case VelmoEnums::AnalogCalibrationCommandMax:
    case VelmoEnums::GearCalibration:
    case VelmoEnums::AllGearsCalibration:
    case VelmoEnums::SpeedSensor_1_GpsCalibration:
    case VelmoEnums::SpeedSensor_2_GpsCalibration:
    case VelmoEnums::SpeedSensor_3_GpsCalibration:
    case VelmoEnums::SpeedSensor_4_GpsCalibration:
    case VelmoEnums::AccelerometerCalibration:
    case VelmoEnums::StartLineCalibration:
        return calibration(r);
    default:
        sendCommand(VelmoEnums::VerifiedOk, 0);
        return QStringLiteral("acknowledged");
    }
}

QString StandIn::calibration(const FakeDevice::Received &r)
{
    const quint8 code = r.header.dataOrCommand;
    const quint32 p = r.header.parameter;
    switch (code) {
    case VelmoEnums::AnalogCalibrationCommandMin:
    case VelmoEnums::AnalogCalibrationCommandMax: {
        // The parameter names the custom analog sensor (high bits) and the
        // input (low four bits); the answer carries the reading on that input.
        const quint8 sensor = quint8((p >> 4) & 0xFF);
        // E.g. Max on input 3 reads 3688 + 3 * 7 = 3709; the sensor number returns in the extra
        // byte.
        const quint32 raw = (code == VelmoEnums::AnalogCalibrationCommandMin ? 412u : 3688u) + (p & 0x0F) * 7;
        sendCommand(code, raw, sensor);
        return QStringLiteral("custom analog sensor %1 on input %2 reads %3").arg(sensor).arg(p & 0x0F).arg(raw);
    }
    case VelmoEnums::GearCalibration: {
        static const quint32 ratios[] = {3636, 2375, 1761, 1346, 1062, 842, 720, 650};
        // Only gears 1 to 8 have a ratio; any other parameter is answered with 0.
        const quint32 ratio = p >= 1 && p <= 8 ? ratios[p - 1] : 0;
        sendCommand(code, ratio, quint8(p));
        return QStringLiteral("gear %1 ratio %2").arg(p).arg(ratio);
    }
    case VelmoEnums::AllGearsCalibration:
        sendCommand(code, 1964, quint8(p));
        return QStringLiteral("wheel circumference 1964 mm in gear %1").arg(p);
    case VelmoEnums::AccelerometerCalibration: {
        const qint16 x = 14, y = -9;
        // X goes in the low 16 bits and Y in the high 16 as two's complement, so Y = -9 becomes
        // 0xFFF7.
        sendCommand(code, quint32(quint16(x)) | (quint32(quint16(y)) << 16));
        return QStringLiteral("accelerometer X %1 Y %2").arg(x).arg(y);
    }
    case VelmoEnums::StartLineCalibration: {
        double lat = 0, lon = 0, course = 0;
        StandInContent::circuit().startPoint(lat, lon, course);
        // This answer carries latitude, longitude and course times 100 in the password-hash field,
        // so the header is built and sealed here rather than by sendCommand.
        Frame::FrameHeader h = Frame::commandHeader(code, 0, dev->senderId());
        const qint32 values[3] = {startLineCode(lat), startLineCode(lon), qint32(std::lround(course * 100))};
        std::memcpy(h.passwordHash, values, sizeof values);
        Frame::sealHeader(h);
        sendHeader(h, QString());
        return QStringLiteral("start line taken at the circuit's line");
    }
    default: {
        // The speed inputs.
        const quint8 input = quint8(code - VelmoEnums::SpeedSensor_1_GpsCalibration);
        sendCommand(code, 1012, input);
        return QStringLiteral("speed input %1 correction 1012 at %2 km/h").arg(input).arg(p);
    }
    }
}

QString StandIn::startLog(quint32 index)
{
    // Above 114 the newer protocol first answers GetLogFile with the log length (0 for a missing
    // log); the older one sends the first chunk with no reply command.
    const bool newer = firmwareNumber() > 114;
    // An index past the list ends any transfer; the older protocol sends nothing back.
    if (index >= quint32(logFiles.size())) {
        transfer = {};
        if (newer)
            sendCommand(VelmoEnums::GetLogFile, 0);
        return QStringLiteral("no log %1").arg(index);
    }
    transfer.index = int(index);
    transfer.total = quint32(logFiles.at(int(index)).file.size());
    if (newer)
        sendCommand(VelmoEnums::GetLogFile, transfer.total, 0, QStringLiteral("log length"));
    return QStringLiteral("log %1 (%2 bytes, %3 protocol): ")
               .arg(index)
               .arg(transfer.total)
               .arg(newer ? "newer" : "older")
        + sendLogFrom(0);
}

QString StandIn::sendLogFrom(quint32 offset)
{
    // Needs a running transfer: the callers check transfer.index or have just set it.
    const QByteArray &file = logFiles.at(transfer.index).file;
    if (offset >= transfer.total)
        return QStringLiteral("nothing after byte %1").arg(offset);
    const QByteArray piece = file.mid(qsizetype(offset), opts.logChunk);
    // E.g. offset 8000 of a 9000-byte log with 4000-byte chunks gives a 1000-byte piece and end
    // 9000, which the newer protocol sends as the parameter.
    const quint32 end = offset + quint32(piece.size());
    const bool newer = firmwareNumber() > 114;
    // The newer protocol names the offset after the chunk, the older one the
    // length of the log in its first chunk.
    const quint32 parameter = newer ? end : (offset == 0 ? transfer.total : 0);
    // Rounded up: a 9000-byte log in 4000-byte chunks makes 3, and the chunk at offset 8000 shows
    // as 3/3.
    const int chunks = int((transfer.total + quint32(opts.logChunk) - 1) / quint32(opts.logChunk));
    const QString what = QStringLiteral("sent log %1 chunk %2/%3")
                             .arg(transfer.index)
                             .arg(offset / quint32(opts.logChunk) + 1)
                             .arg(chunks);
    sendData(VelmoEnums::LogFileData, parameter, piece, what);
    return what;
}

QString StandIn::onModuleCommand(const FakeDevice::Received &r)
{
    const quint32 p = r.header.parameter;
    // In the module role img has PdmImage::ImageSize bytes, as takeImage, setImage and
    // storeModuleImage insist.
    const auto *s = PdmImage::view(reinterpret_cast<const quint8 *>(img.constData()));
    switch (r.header.dataOrCommand) {
    case VelmoEnums::KeepOnline:
        // The board variant from the options goes in the extra byte.
        sendCommand(VelmoEnums::KeepOnline, ModuleFirmware, opts.boardVariant);
        return QStringLiteral("alive, firmware S.10, board variant %1").arg(opts.boardVariant);
    case VelmoEnums::DeviceSerialNum:
        sendCommand(VelmoEnums::DeviceSerialNum, s->otherSettings.pdmSerialNumber);
        return QStringLiteral("serial number %1").arg(s->otherSettings.pdmSerialNumber);
    case VelmoEnums::CheckPdmSettingsSync: {
        const bool same = r.header.dataCrc == imageCrc();
        // The extra byte tells whether the stored image passes its own check, apart from whether
        // it matches the program's CRC.
        const bool sound = PdmImage::isSound(img);
        sendCommand(VelmoEnums::CheckPdmSettingsSync, same ? 1 : 0, sound ? 1 : 0);
        return (same ? QStringLiteral("settings in step (CRC %1)").arg(hex(imageCrc()))
                     : QStringLiteral("settings out of step: program %1, module %2").arg(hex(r.header.dataCrc), hex(imageCrc())))
            + (sound ? QString() : QStringLiteral(", settings memory damaged"));
    }
    case VelmoEnums::GetSettings:
        // Reading the settings needs the same password as writing them.
        if (!passwordAccepted(r.header)) {
            sendCommand(VelmoEnums::SettingsPasswordBad, 0);
            return QStringLiteral("settings password wrong");
        }
        sendData(VelmoEnums::PdmCommonSettings, 0, img);
        return QStringLiteral("sent its image (%1 bytes)").arg(img.size());
    case VelmoEnums::PdmStartRealTimeDataLoop:
        sendCommand(VelmoEnums::VerifiedOk, 0);
        // A nonzero parameter starts the stream and zero stops it; either way the acknowledgement
        // goes out first.
        if (p != 0) {
            startLive();
            return QStringLiteral("live data every %1 ms").arg(opts.liveIntervalMs);
        }
        stopLive(QString());
        return QStringLiteral("live data stopped after %1 messages").arg(liveSent);
    case VelmoEnums::PrepareToFlash:
        // Queued like the dash case; in the boot role the module's boot loader answers the frames
        // that follow.
        QMetaObject::invokeMethod(this, &StandIn::enterBootLoader, Qt::QueuedConnection);
        return QStringLiteral("restarts into its boot loader");
    default:
        sendCommand(VelmoEnums::VerifiedOk, 0);
        return QStringLiteral("acknowledged");
    }
}

// ---- live data ----

void StandIn::startLive()
{
    // With an interval of 0 or less the start is acknowledged but nothing is streamed.
    if (opts.liveIntervalMs > 0)
        liveTimer.start(opts.liveIntervalMs);
}

void StandIn::stopLive(const QString &why)
{
    // liveStopped is emitted only when a stream was running.
    if (!liveTimer.isActive())
        return;
    liveTimer.stop();
    if (!why.isEmpty() && trace)
        trace(why);
    emit liveStopped();
}

void StandIn::sendLive()
{
    // Each tick checks for the client, so a lost connection ends the stream at the next tick.
    if (!dev->hasClient()) {
        stopLive(clockText() + QStringLiteral(" live data stopped: the program is gone"));
        return;
    }
    const auto *s = PdmImage::view(reinterpret_cast<const quint8 *>(img.constData()));
    // liveSent is not reset when a new stream starts.
    ++liveSent;
    sendData(VelmoEnums::PdmRealtimeData_MessageType, 0,
             StandInContent::liveMessage(s->otherSettings.pdmSerialNumber, clock.elapsed()),
             QStringLiteral("live data %1").arg(liveSent));
}

// ---- boot loaders ----

void StandIn::enterBootLoader()
{
    liveTimer.stop();
    transfer = {};
    if (isDash()) {
        // The boot loader is created on first use and kept for later entries.
        if (!dashBoot) {
            dashBoot = new FakeDashBootLoader(dev, this);
            connect(dashBoot, &FakeDashBootLoader::firmwareComplete, this,
                    [this] { uploadFinished(dashBoot->received(), dashBoot->errors()); });
        }
        // Without a client the greeting waits; onClientConnected greets the next connection.
        if (dev->hasClient())
            dashBoot->enterBootLoader();
        return;
    }
    if (!moduleBoot) {
        // The module boot loader takes onFrame and sets the running module's role in its
        // constructor, so the boot role is set after it.
        moduleBoot = new FakePdmBootLoader(dev, this);
        connect(moduleBoot, &FakePdmBootLoader::firmwareComplete, this,
                [this] { uploadFinished(moduleBoot->received(), moduleBoot->errors()); });
    }
    dev->setRole(FakeDevice::Role::PowerModuleBoot);
}

void StandIn::uploadFinished(const QByteArray &received, const QStringList &errors)
{
    firmware = received;
    if (trace)
        trace(QStringLiteral("%1 boot loader: firmware of %2 bytes received%3")
                  .arg(clockText())
                  .arg(received.size())
                  .arg(errors.isEmpty() ? QStringLiteral(", every packet sound") : QStringLiteral(", ") + errors.join(", ")));
    // The device restarts with its new firmware once the last answer is out:
    // the connection drops and the next one finds the running device.
    QMetaObject::invokeMethod(this, &StandIn::restartRunning, Qt::QueuedConnection);
    emit firmwareComplete();
}

void StandIn::restartRunning()
{
    if (dashBoot)
        dashBoot->deleteLater();
    if (moduleBoot)
        moduleBoot->deleteLater();
    // Clears the boot loader's raw-byte sink so bytes reach the frame reader again, then takes
    // onFrame back.
    dev->onRawBytes = nullptr;
    dev->setRole(isDash() ? FakeDevice::Role::Dash : FakeDevice::Role::PowerModule);
    dev->onFrame = [this](const FakeDevice::Received &r) { onFrame(r); };
    opts.role = isDash() ? Role::Dash : Role::PowerModule;
    dev->closeClient();
    if (trace)
        trace(clockText() + QStringLiteral(" restarted with the new firmware"));
}

void StandIn::onClientConnected()
{
    if (trace)
        trace(QStringLiteral("%1 client connected").arg(clockText()));
    // A new connection ends live streaming and any log transfer left by the previous client.
    liveTimer.stop();
    transfer = {};
    // A dash that is still in its boot loader greets every new connection.
    if (dashBoot)
        dashBoot->enterBootLoader();
}

// ---- sending and the trace ----

void StandIn::sendCommand(quint8 command, quint32 parameter, quint8 extraByte, const QString &what)
{
    sendHeader(Frame::commandHeader(command, parameter, dev->senderId(), extraByte), what);
}

void StandIn::sendHeader(const Frame::FrameHeader &h, const QString &what)
{
    dev->sendCommand(h);
    line("->", true, h.dataOrCommand, h.parameter, 0, QStringLiteral("-"), what);
}

void StandIn::sendData(quint8 type, quint32 parameter, const QByteArray &payload, const QString &what)
{
    dev->sendData(type, parameter, payload);
    line("->", false, type, parameter, payload.size(), QStringLiteral("ok"), what);
}

QString StandIn::clockText(const QTime &at)
{
    // An invalid time stands for the current time.
    return (at.isValid() ? at : QTime::currentTime()).toString(QStringLiteral("HH:mm:ss.zzz"));
}

void StandIn::line(const char *direction, bool isCommand, quint8 code, quint32 parameter, qsizetype size,
                   const QString &crc, const QString &what, const QTime &at)
{
    if (!trace)
        return;
    // Negative field widths left-align the code name, parameter and CRC, so the columns line up.
    const QString text = QStringLiteral("%1 %2 %3 param %4 %5 B crc %6  %7")
                             .arg(clockText(at))
                             .arg(QLatin1String(direction))
                             .arg(codeName(isCommand, code), -28)
                             .arg(parameter, -10)
                             .arg(size, 6)
                             .arg(crc, -3)
                             .arg(what)
                             .trimmed();
    // Lines made while a received frame is handled wait, so that frame's own line comes first.
    if (handling)
        pendingLines << text;
    else
        trace(text);
}
