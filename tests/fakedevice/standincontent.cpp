#include "standincontent.h"

#include "dashimage.h"
#include "fixedtext.h"
#include "pdmimage.h"
#include "pdmrealtimedatastruct.h"
#include "pdmsettingsstruct.h"
#include "reflap.h"
#include "velmoenums.h"
#include "velmosettings.h"
#include "vlogfixture.h"
#include "vlogreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace StandInContent {

namespace {

// The memory size that percentOf measures a log against, 16 MiB.
constexpr qint64 DashLogMemoryBytes = 16 * 1024 * 1024;
// A log file larger than this is not offered (the dash's memory is smaller).
constexpr qint64 LargestLogFile = 64 * 1024 * 1024;

// Fixed UTC moments keep the generated logs' timestamps identical on every run.
QDateTime utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// Rounds up, then clamps to 1..100. A 100 KiB file gives (10240000 + 16777215) / 16777216 = 1, an
// empty file is raised to 1, and any file over 16 MiB reports 100.
quint8 percentOf(qint64 bytes)
{
    const qint64 p = (bytes * 100 + DashLogMemoryBytes - 1) / DashLogMemoryBytes;
    return quint8(qBound(qint64(1), p, qint64(100)));
}

// Samples of a smooth value between lo and hi, one period every `period`
// records, starting at phase.
QVector<qint16> swing(int count, double lo, double hi, double period, double phase = 0)
{
    // The sine is mapped onto 0..1 before scaling. For example, swing(n, 86, 94, ...) at i = 0
    // with phase 0 gives 86 + 8 * 0.5 = 90.
    QVector<qint16> v(count);
    for (int i = 0; i < count; ++i)
        v[i] = qint16(std::lround(lo + (hi - lo) * (0.5 + 0.5 * std::sin(2 * TrackGen::Pi * i / period + phase))));
    return v;
}

// Integer division spaces the stamps 1000/rate ms apart: 20 ms at 50 Hz and 40 ms at 25 Hz. rate
// must not be zero.
QVector<quint64> stamps(int count, qint64 startMs, int rate)
{
    QVector<quint64> v(count);
    for (int i = 0; i < count; ++i)
        v[i] = quint64(startMs + qint64(i) * 1000 / rate);
    return v;
}

// The duration is whole seconds of records, with qMax guarding a zero rate. The circuit log gives
// 30000 / 50 = 600 s after its start.
Log finish(const QString &name, const VlogFixture &fx, const QDateTime &start)
{
    Log log;
    log.name = name;
    log.file = fx.file();
    log.startSecond = quint32(start.toSecsSinceEpoch());
    log.endSecond = log.startSecond + fx.recordsCount / qMax<quint32>(1, fx.logRate);
    log.percent = percentOf(log.file.size());
    return log;
}

// A 50 Hz log of the generated circuit. mid(0, 30000) keeps at most 600 s, and a shorter drive is
// kept whole, so n can be below 30000.
Log circuitLog()
{
    const TrackGen::Circle c = circuit();
    // Ten minutes exactly: the drive after the last lap is cut there.
    const QVector<TrackGen::Fix> track = c.drive(circuitLapSeconds()).mid(0, 50 * 600);
    const int n = int(track.size());
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 50;
    fx.recordsCount = quint32(n);
    double lat = 0, lon = 0, course = 0;
    c.startPoint(lat, lon, course);
    fx.startPointLat = float(TrackGen::decoded(lat));
    fx.startPointLon = float(TrackGen::decoded(lon));
    fx.startPointCourse = float(course);

    QVector<qint16> speed(n), rpm(n), gear(n);
    for (int i = 0; i < n; ++i) {
        // Knots times 1.852 gives km/h. The bend factor has a period of 50 * 22.5 = 1125 records,
        // which is 22.5 s.
        const double kmh = track[i].speedKnots * 1.852;
        // Slower through the bends of a lap: rpm and gear follow the speed.
        const double bend = 0.5 + 0.5 * std::sin(2 * TrackGen::Pi * i / (50 * 22.5));
        speed[i] = qint16(std::lround(kmh * (0.8 + 0.2 * bend)));
        // Gear thresholds: bend above 0.6 gives 4, above 0.25 gives 3, otherwise 2. rpm follows
        // bend from 2500 to 7000.
        gear[i] = qint16(bend > 0.6 ? 4 : bend > 0.25 ? 3 : 2);
        rpm[i] = qint16(std::lround(2500 + 4500 * bend));
    }
    fx.addSensor(VelmoEnums::EngineRpm_index, rpm);
    fx.addSensor(VelmoEnums::Speed_index, speed);
    fx.addSensor(VelmoEnums::Gear_index, gear);
    fx.addSensor(VelmoEnums::WaterTemp_index, swing(n, 86, 94, 50 * 240));
    fx.addSensor(VelmoEnums::OilTemp_index, swing(n, 92, 108, 50 * 300, 1.0));
    fx.addSensor(VelmoEnums::OilPressure_index, swing(n, 28, 62, 50 * 22.5, 0.3));
    fx.addSensor(VelmoEnums::BatteryVolts_index, swing(n, 136, 142, 50 * 60));
    QVector<VlogGpsFix> fixes;
    fixes.reserve(n);
    for (const TrackGen::Fix &f : track)
        fixes.append(TrackGen::toRecord(f));
    fx.addGps(fixes);
    // The time column starts at the circuit's start moment, the same moment finish() uses for
    // startSecond.
    fx.addTime(stamps(n, c.startUtcMs, fx.logRate));
    return finish(QStringLiteral("circuit"), fx, QDateTime::fromMSecsSinceEpoch(c.startUtcMs, Qt::UTC));
}

// Two minutes at 25 Hz, which is 3000 records, with no GPS column. Its duration comes out as 3000
// / 25 = 120 s.
Log garageLog()
{
    const int rate = 25;
    const int n = rate * 120;
    const QDateTime start = utc(2026, 12, 12, 14, 30);
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = quint8(rate);
    fx.recordsCount = quint32(n);
    fx.addSensor(VelmoEnums::EngineRpm_index, swing(n, 850, 3200, rate * 15));
    fx.addSensor(VelmoEnums::WaterTemp_index, swing(n, 60, 82, rate * 240, -1.5));
    fx.addSensor(VelmoEnums::OilPressure_index, swing(n, 15, 40, rate * 15));
    fx.addSensor(VelmoEnums::BatteryVolts_index, swing(n, 138, 141, rate * 30));
    fx.addTime(stamps(n, start.toMSecsSinceEpoch(), rate));
    return finish(QStringLiteral("garage"), fx, start);
}

} // namespace

// Pads with spaces or cuts to exactly four bytes, then copies them in memory order. "S1" becomes
// "S1  ", and the first character lands in the lowest-addressed byte of the value.
quint32 fourChars(const QByteArray &text)
{
    quint32 v = 0;
    std::memcpy(&v, text.leftJustified(4, ' ', true).constData(), 4);
    return v;
}

// "S094" becomes "S0.94": the first two characters, a dot, then the rest.
QString programVersionText(const QByteArray &fourCharacters)
{
    const QString t = QString::fromLatin1(fourCharacters.left(4));
    return t.left(2) + QLatin1Char('.') + t.mid(2);
}

// Builds the full-size image first. The short layout is the first DashImage::ShortSize bytes of
// that same image, cut only after checkLoadedImage has run on the full one.
QByteArray dashImage(bool shortLayout)
{
    QByteArray image(DashImage::Size, '\0');
    auto *p = reinterpret_cast<quint8 *>(image.data());
    const quint16 utcOffset = quint16(DashImage::localUtcOffsetSeconds());
    DashImage::writeDefaultSkins(p);
    DashImage::writeDefaultCommon(p, utcOffset);
    DashImage::writeDefaultExtra(p);
    {
        VelmoSettings factory;
        factory.createSensors();
        factory.writeSensors(p);
        factory.createCustomSensors();
        factory.writeCustomSensors(p);
    }

    // What this dash has of its own.
    CommonSettingsStruct *common = DashImage::common(p);
    FixedText::write(common->deviceName, QStringLiteral("Velmo стенд"));
    common->lcdPwmDuty = 70;
    common->shiftLightPwmDuty = 55;
    common->tripA = 12840;
    common->tripB = 3175;
    double lat = 0, lon = 0, course = 0;
    // The start point comes from circuit(), so it matches the start point written into the circuit
    // log and the reference lap.
    circuit().startPoint(lat, lon, course);
    common->gpsAccelerationMeasureSettings.startPointLat = float(TrackGen::decoded(lat));
    common->gpsAccelerationMeasureSettings.startPointLon = float(TrackGen::decoded(lon));
    common->gpsAccelerationMeasureSettings.startPointCourse = float(course);
    SensorConfigStruct *water = DashImage::sensor(p, VelmoEnums::WaterTemp_index);
    water->warningValueMax = 105;
    water->preWarningValue = 98;
    CustomAnalogSensorStruct *oilPressure = DashImage::customAnalog(p, 1);
    FixedText::write(oilPressure->name, QStringLiteral("Давл. масла"));
    oilPressure->sensorType = VelmoEnums::Linear5V_CustomAnalogType;
    oilPressure->tableSize = 2;
    oilPressure->linearA = 2.5f;
    oilPressure->linearB = -1.25f;
    // The checks a loaded image goes through leave it as it is, CRC included.
    DashImage::checkLoadedImage(p, utcOffset);
    if (shortLayout)
        image.truncate(DashImage::ShortSize);
    return image;
}

QByteArray powerModuleImage()
{
    QByteArray image(PdmImage::ImageSize, '\0');
    // The view aliases the QByteArray's buffer, so every write through s lands in image.
    PdmSettingsStruct &s = *PdmImage::view(reinterpret_cast<quint8 *>(image.data()));
    PdmImage::writeDefaults(s, ModuleSerial);
    FixedText::write(s.otherSettings.deviceName, QStringLiteral("Rokta стенд"));
    static const char *const outputs[] = {"Топливный насос", "Вентилятор 1", "Вентилятор 2", "Фары",
                                          "Габариты", "Поворот левый", "Поворот правый", "Стоп-сигнал",
                                          "Зажигание", "Стартер"};
    // The ten names fill outputs[0] to outputs[9], and the five input names fill inputsNames[0] to
    // inputsNames[4]. Any other entries keep what writeDefaults put there.
    for (int i = 0; i < int(std::size(outputs)); ++i)
        FixedText::write(s.outputs[i].outputName, QString::fromUtf8(outputs[i]));
    static const char *const inputs[] = {"Старт", "Фары", "Поворот Л", "Поворот П", "Стоп"};
    for (int i = 0; i < int(std::size(inputs)); ++i)
        FixedText::write(s.inputsNames[i], QString::fromUtf8(inputs[i]));
    // One global function of the module's: on while the brake input is.
    PdmFunctionStruct &brake = s.functions[0];
    FixedText::write(brake.functionName, QStringLiteral("Тормоз нажат"));
    brake.configBits = 1u << VelmoEnums::FunctionIsGlobal;
    brake.inChannelType = VelmoEnums::ChannelType_Doz124LogicInput;
    // Channel 4 is the same index as the "Стоп" entry in inputsNames above.
    brake.inChannel = 4;
    brake.listIndex = 0;
    // seal runs only after every field of s has been written.
    PdmImage::seal(s);
    return image;
}

// The one track behind the circuit log, the dash's start point and bestLap. Changing any of these
// values moves all three together.
TrackGen::Circle circuit()
{
    TrackGen::Circle c;
    c.centreLat = 55.5702;
    c.centreLon = 38.1415;
    c.radius = 400;
    c.rateHz = 50;
    c.startUtcMs = utc(2026, 12, 12, 11, 0).toMSecsSinceEpoch();
    c.leadIn = 780;
    c.leadOut = 1500;
    return c;
}

// The best lap is 87.6 s, at index 3, which bestLap picks.
QVector<double> circuitLapSeconds()
{
    return {91.4, 88.9, 90.2, 87.6, 89.8, 92.1};
}

QByteArray bestLap()
{
    const TrackGen::Circle c = circuit();
    const QVector<double> laps = circuitLapSeconds();
    QVector<double> crossings;
    const QVector<TrackGen::Fix> track = c.drive(laps, &crossings);
    // With index 3 as the best lap, the lap runs from crossings[3] to crossings[4]. QVector::value
    // returns 0 for an index past the end.
    const int best = int(std::min_element(laps.cbegin(), laps.cend()) - laps.cbegin());
    const double startMs = crossings.value(best);
    const double endMs = crossings.value(best + 1);
    RefLapColumns columns;
    for (const TrackGen::Fix &f : track) {
        // The window is inclusive at both ends, so a fix exactly on either crossing is kept.
        if (f.utcMs < startMs || f.utcMs > endMs)
            continue;
        const double since = f.utcMs - startMs;
        columns.times.append(qint32(std::lround(since)));
        // Speed is stored in tenths of km/h: 20 knots gives 20 * 1.852 * 10 = 370.4, which rounds
        // to 370.
        columns.speeds.append(qint16(std::lround(f.speedKnots * 1.852 * 10)));
        // Distance is the elapsed share of the lap times the circumference, which assumes a
        // constant pace around the circle.
        columns.distances.append(c.circumference() * since / (endMs - startMs));
        columns.lats.append(TrackGen::decoded(f.lat));
        columns.lons.append(TrackGen::decoded(f.lon));
    }
    RefLapHeader header{};
    header.lapTimeMs = quint32(std::lround(endMs - startMs));
    double lat = 0, lon = 0, course = 0;
    c.startPoint(lat, lon, course);
    header.startPointLat = TrackGen::decoded(lat);
    header.startPointLon = TrackGen::decoded(lon);
    header.startPointCourse = course;
    // The finish stamp is the end crossing in whole seconds since the epoch, rounded to the
    // nearest second.
    header.finishStamp = quint32(std::llround(endMs / 1000));
    header.sampleCount = quint32(columns.times.size());
    return qCompress(RefLap::serialize(header, columns));
}

// The order matters: log index 0 is the circuit and index 1 is the garage.
QList<Log> generatedLogs()
{
    return {circuitLog(), garageLog()};
}

// A missing folder replaces *error and returns nothing. Each oversized file appends one line to
// *error. A file that does not open is skipped silently. Files come in name order.
QList<Log> logsFromFolder(const QString &folder, QString *error)
{
    QList<Log> logs;
    const QDir dir(folder);
    if (!dir.exists()) {
        if (error)
            *error = QStringLiteral("no folder %1").arg(folder);
        return logs;
    }
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.vlog")}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        if (info.size() > LargestLogFile) {
            if (error)
                *error += QStringLiteral("%1: larger than %2 bytes, left out\n").arg(info.fileName()).arg(LargestLogFile);
            continue;
        }
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        Log log;
        log.name = info.fileName();
        log.file = f.read(LargestLogFile);
        // The duration from the log itself; a log that does not read is still
        // offered (the program tells what is wrong with it).
        QByteArray raw;
        VlogData data;
        qint64 seconds = 0;
        // A duration is used only when readVlogFile returns 1 and the rate is non-zero. Otherwise
        // seconds stays 0 and the log spans zero seconds, ending at its modification time.
        if (readVlogFile(info.filePath(), raw, data, standardLogRecordSizes(), LogReporter{}) == 1 && data.logRate)
            seconds = data.recordsCount / data.logRate;
        log.endSecond = quint32(info.lastModified().toSecsSinceEpoch());
        log.startSecond = log.endSecond - quint32(seconds);
        log.percent = percentOf(log.file.size());
        logs.append(log);
    }
    return logs;
}

// Nine bytes per log: the percent byte, then startSecond and endSecond as four bytes each, copied
// in host byte order. Two logs give 18 bytes, and an empty list gives an empty array.
QByteArray logList(const QList<Log> &logs)
{
    QByteArray out;
    for (const Log &l : logs) {
        out.append(char(l.percent));
        out.append(reinterpret_cast<const char *>(&l.startSecond), 4);
        out.append(reinterpret_cast<const char *>(&l.endSecond), 4);
    }
    return out;
}

QByteArray liveMessage(quint32 serial, qint64 t)
{
    PdmRealtimeMessage m;
    // Zeroing the message first means every output that stays off reports zero current, duty and
    // state.
    std::memset(&m, 0, sizeof m);
    pdmRealtimeDataStruct &d = m.data;
    const double s = double(t) / 1000.0;
    // blink alternates every 500 ms. Output 7 is on when (t / 2000) % 3 == 0, which is 2 s out of
    // every 6.
    const bool blink = (t / 500) % 2 == 0;         // the turn signals
    const bool fanOn = std::sin(s / 7) > 0;
    d.pdmSerialNumber = serial;
    d.boardTemperature = qint16(38 + std::lround(4 * std::sin(s / 20)));
    d.stmTemperature = qint16(d.boardTemperature + 6);
    d.battVoltage = quint16(13600 + std::lround(250 * std::sin(s / 3)));
    d.inputsState = 0x1u | (blink ? 0x4u : 0u) | (fanOn ? 0x10u : 0u);
    for (int i = 0; i < PdmRealtime::AdcInputsCount; ++i)
        d.doz124AdcValues[i] = quint16(std::lround(1650 + 1500 * std::sin(s / (2 + i) + i)));
    // Outputs: fuel pump, fans, lights, turn signals, ignition.
    const bool on[10] = {true, fanOn, fanOn && std::sin(s / 3) > 0, true, true, blink, false, (t / 2000) % 3 == 0,
                         true, false};
    const double amps[10] = {7.5, 11.0, 9.0, 10.2, 2.4, 1.8, 1.8, 3.1, 4.0, 0.0};
    quint32 total = 0;
    for (int i = 0; i < 10; ++i) {
        if (!on[i])
            continue;
        d.outputsState |= 1u << i;
        const double a = amps[i] * (1.0 + 0.06 * std::sin(s * (1 + i) / 2));
        // Currents are in hundredths of an ampere: 7.5 A gives 750, varied by up to 6%.
        // totalCurrent is their sum, capped at 0xFFFF.
        d.outputsCurrent[i] = quint16(std::lround(a * 100));
        // Output 1's duty is 60 plus 40 times a squared sine, so it stays between 60 and 100.
        // Every other output that is on reports 100.
        d.pwmDuties[i] = i == 1 ? quint8(60 + std::lround(40 * std::sin(s / 5) * std::sin(s / 5))) : 100;
        total += d.outputsCurrent[i];
    }
    d.outputsCurrent[31] = 0;
    d.totalCurrent = quint16(qMin<quint32>(total, 0xFFFF));
    d.functionsState[0] = (blink ? 0x1u : 0u) | (fanOn ? 0x2u : 0u) | 0x4u;
    d.countersValue[0] = quint8((t / 1000) % 256);
    d.countersValue[1] = quint8((t / 250) % 8);
    d.pdmCAN_DI = blink ? 0x5u : 0x2u;
    for (int i = 0; i < PdmRealtime::CanAnalogInputsCount; ++i)
        d.pdmCAN_AI[i] = qint16(std::lround(500 * std::sin(s / (3 + i))));
    for (int i = 0; i < PdmRealtime::EcuSensorsCount; ++i)
        m.ecuSensors[i] = qint16(std::lround(1000 + 800 * std::sin(s / (4 + i))));
    return QByteArray(reinterpret_cast<const char *>(&m), sizeof m);
}

// Returns 32 bytes. Six 16-bit values sit at bytes 0 to 11, written low byte first, and range from
// 448 to 3648. Five 32-bit values follow at bytes 12 to 31 in host byte order, ranging from 100 to
// 700.
QByteArray dashAdcRaw(qint64 t)
{
    QByteArray out(32, '\0');
    auto *p = reinterpret_cast<uchar *>(out.data());
    const double s = double(t) / 1000.0;
    for (int i = 0; i < 6; ++i) {
        const quint16 v = quint16(std::lround(2048 + 1600 * std::sin(s / (2 + i) + i)));
        p[2 * i] = uchar(v & 0xFF);
        p[2 * i + 1] = uchar(v >> 8);
    }
    for (int i = 0; i < 5; ++i) {
        const quint32 v = quint32(std::lround(400 + 300 * std::sin(s / (3 + i))));
        std::memcpy(p + 12 + 4 * i, &v, 4);
    }
    return out;
}

} // namespace StandInContent
