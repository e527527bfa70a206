#include "csvexport.h"

#include "fixedtext.h"
#include "loglists.h"
#include "tools.h"
#include "vlogreader.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>
#include <QVector>
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr qsizetype PdmInputNamesAt = 2672;
constexpr qsizetype PdmOutputRecordsAt = 4096;
constexpr qsizetype PdmOutputRecordSize = 92;
constexpr int PdmNameSize = 32;
constexpr quint8 ModuleTime = 200;
constexpr quint8 ModuleGps = 202;
constexpr quint8 ModulePdm = 203;

// Number formatting without locale (the program may run under any).
void appendUInt(QByteArray &out, quint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v);
    out.append(buf, r.ptr - buf);
}

void appendInt(QByteArray &out, qint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v);
    out.append(buf, r.ptr - buf);
}

void appendFixed(QByteArray &out, double v, int decimals)
{
    if (std::isnan(v)) {
        out.append("nan");
        return;
    }
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::fixed, decimals);
    out.append(buf, r.ptr - buf);
}

// printf's %g with precision 6.
void appendGeneral6(QByteArray &out, double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::general, 6);
    out.append(buf, r.ptr - buf);
}

void appendBit(QByteArray &out, quint32 bits, int k)
{
    out.append((bits >> k) & 1u ? '1' : '0');
}

enum class Kind { Skip, SensorInt, SensorFloat, Gps, Pdm };

struct ColumnPlan
{
    Kind kind = Kind::Skip;
    QStringList header;
};

ColumnPlan planChannel(const VlogData &log, int i, const CsvExportNames &names)
{
    ColumnPlan plan;
    if (log.isChannelUneven(i))
        return plan;
    const quint8 id = log.channelIds.at(i);
    if (Vlog::isSensorChannel(id)) {
        const auto &sensor = names.sensors[id];
        if (!sensor)
            return plan;   // no sensor of that id in the settings: neither name nor format
        QString title;
        if (id < Vlog::FirstCustomChannel) {
            title = csvSafeName(sensor->shortNameEn);
        } else {
            title = csvSafeName(Tools::transliterate(sensor->shortName));
            if (sensor->shortName.isEmpty())
                title = QStringLiteral("Custom ") + QString::number(id - Vlog::FirstCustomChannel);
        }
        plan.kind = sensor->isFloat ? Kind::SensorFloat : Kind::SensorInt;
        plan.header << title;
        return plan;
    }
    if (id == ModuleGps) {
        plan.kind = Kind::Gps;
        plan.header = QStringList{QStringLiteral("GpsLat"), QStringLiteral("GpsLon"), QStringLiteral("GpsSpeed(Knots)"),
                                  QStringLiteral("GpsCourse"), QStringLiteral("GpsTime"), QStringLiteral("GpsDate"),
                                  QStringLiteral("GpsAltitude"), QStringLiteral("GpsSatellites")};
        return plan;
    }
    if (id == ModulePdm) {
        plan.kind = Kind::Pdm;
        plan.header << QStringLiteral("PDM_BoardTemp") << QStringLiteral("PDM_TotalCurrent")
                    << QStringLiteral("PDM_Battery_Voltage");
        auto number = [](int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); };
        auto name = [](const QString &stored) { return csvSafeName(Tools::transliterate(stored)); };
        for (int k = 1; k <= CsvExportNames::PdmInputs; ++k)
            plan.header << QStringLiteral("PDM_Input State #%1 (%2)").arg(number(k), name(names.pdmInputNames[size_t(k - 1)]));
        const QString outputTitles[] = {QStringLiteral("PDM_Output State #%1 (%2)"),
                                        QStringLiteral("PDM_Output Current #%1 (%2)"),
                                        QStringLiteral("PDM_Output Overcurrent Flag #%1 (%2)"),
                                        QStringLiteral("PDM_Output Fault Flag #%1 (%2)"),
                                        QStringLiteral("PDM_Output PWM Duty #%1 (%2)")};
        for (const QString &title : outputTitles)
            for (int k = 1; k <= CsvExportNames::PdmOutputs; ++k)
                plan.header << title.arg(number(k), name(names.pdmOutputNames[size_t(k - 1)]));
        return plan;
    }
    // Module_Time, Module_GPS_GainLoss and any other module: no column.
    return plan;
}

// Formats one GPS fix; repeated fixes (the GPS is slower than the log)
// reuse the time and date texts.
class GpsFormatter
{
public:
    void append(QByteArray &line, const VlogGpsFix &f)
    {
        appendFixed(line, double(vlogLatitude(f)), 6);
        line.append(',');
        appendFixed(line, double(vlogLongitude(f)), 6);
        line.append(',');
        appendFixed(line, double(vlogSpeedKnots(f)), 2);
        line.append(',');
        appendFixed(line, double(vlogCourse(f)), 2);
        line.append(',');
        const int ms = f.microseconds / 1000;
        if (!m_haveTime || f.hours != m_h || f.minutes != m_m || f.seconds != m_s || ms != m_ms) {
            m_haveTime = true;
            m_h = f.hours;
            m_m = f.minutes;
            m_s = f.seconds;
            m_ms = ms;
            m_time = QTime::isValid(m_h, m_m, m_s, m_ms)
                         ? QTime(m_h, m_m, m_s, m_ms).toString(QStringLiteral("HH:mm:ss.z")).toUtf8()
                         : QByteArray();
        }
        line.append(m_time);
        line.append(',');
        if (!m_haveDate || f.year != m_year || f.month != m_month || f.day != m_day) {
            m_haveDate = true;
            m_year = f.year;
            m_month = f.month;
            m_day = f.day;
            m_date = QDate::isValid(m_year, m_month, m_day)
                         ? QDate(m_year, m_month, m_day).toString(QStringLiteral("dd.MM.yy")).toUtf8()
                         : QByteArray();
        }
        line.append(m_date);
        line.append(',');
        appendFixed(line, double(float(f.altitude) / 10.0f), 2);
        line.append(',');
        appendUInt(line, f.satellites);
    }

private:
    bool m_haveTime = false, m_haveDate = false;
    int m_h = 0, m_m = 0, m_s = 0, m_ms = 0, m_year = 0, m_month = 0, m_day = 0;
    QByteArray m_time, m_date;
};

void appendPdm(QByteArray &line, const VlogPdmSample &s, const std::array<bool, 32> &pwm)
{
    appendInt(line, s.boardTemperature);
    line.append(',');
    appendFixed(line, double(float(s.totalCurrent) / 100.0f), 1);
    line.append(',');
    appendFixed(line, double(float(s.battVoltage) / 1000.0f), 1);
    for (int k = 0; k < CsvExportNames::PdmInputs; ++k) {
        line.append(',');
        appendBit(line, s.inputsState, k);
    }
    for (int k = 0; k < CsvExportNames::PdmOutputs; ++k) {
        line.append(',');
        appendBit(line, s.outputsState, k);
    }
    for (int k = 0; k < CsvExportNames::PdmOutputs; ++k) {
        line.append(',');
        appendFixed(line, double(float(s.outputsCurrent[k]) / 100.0f), 1);
    }
    for (int k = 0; k < CsvExportNames::PdmOutputs; ++k) {
        line.append(',');
        appendBit(line, s.outputsOvercurrentFlags, k);
    }
    for (int k = 0; k < CsvExportNames::PdmOutputs; ++k) {
        line.append(',');
        appendBit(line, s.outputsFaultFlags, k);
    }
    for (int k = 0; k < CsvExportNames::PdmOutputs; ++k) {
        line.append(',');
        if (pwm[size_t(k)])
            appendUInt(line, s.pwmDuties[k]);
        else
            line.append('0');
    }
}

struct Column
{
    Kind kind;
    const char *data;
};

} // namespace

void CsvExportNames::readPdmNames(const char *image, qsizetype size)
{
    for (int k = 0; k < PdmInputs; ++k) {
        const qsizetype at = PdmInputNamesAt + qsizetype(PdmNameSize) * k;
        pdmInputNames[size_t(k)] = at + PdmNameSize <= size ? FixedText::read(image + at, PdmNameSize) : QString();
    }
    for (int k = 0; k < PdmOutputs; ++k) {
        const qsizetype at = PdmOutputRecordsAt + PdmOutputRecordSize * k;
        pdmOutputNames[size_t(k)] = at + PdmNameSize <= size ? FixedText::read(image + at, PdmNameSize) : QString();
    }
}

void CsvExportNames::setOutputPwm(const quint8 *isOutputPwm, int count)
{
    outputPwm.fill(false);
    for (int k = 0; k < count && k < int(outputPwm.size()); ++k)
        outputPwm[size_t(k)] = isOutputPwm[k] != 0;
}

namespace CsvTexts {
QString noRights() { return QStringLiteral("Похоже нет прав для создания файлов"); }
QString writeFailed(const QString &path) { return QStringLiteral("Ошибка записи файла\n") + path; }
QString gzipFailed(const QString &gzipPath) { return QStringLiteral("Не удалось создать сжатый файл\n") + gzipPath; }
QString sameFile() { return QStringLiteral("Нельзя сохранить экспорт поверх самого лога"); }
} // namespace CsvTexts

QString csvSafeName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('"'))
            c = QLatin1Char('\'');
    }
    return out;
}

bool gzipFile(const QString &sourcePath, const QString &targetPath)
{
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (deflateInit2(&zs, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        out.cancelWriting();
        return false;
    }
    constexpr qint64 Piece = 32768;
    QByteArray inBuf(Piece, Qt::Uninitialized);
    QByteArray outBuf(Piece, Qt::Uninitialized);
    bool ok = true;
    const qint64 total = in.size();
    qint64 done = 0;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 n = in.read(inBuf.data(), Piece);
        if (n < 0) {
            ok = false;
            break;
        }
        done += n;
        flush = (n == 0 || done >= total || in.atEnd()) ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef *>(inBuf.data());
        zs.avail_in = uInt(n);
        do {
            zs.next_out = reinterpret_cast<Bytef *>(outBuf.data());
            zs.avail_out = uInt(Piece);
            deflate(&zs, flush);
            const qint64 have = Piece - zs.avail_out;
            if (have > 0 && out.write(outBuf.constData(), have) != have) {
                ok = false;
                break;
            }
        } while (zs.avail_out == 0);
    } while (ok && flush != Z_FINISH);
    deflateEnd(&zs);
    if (!ok) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

int convertVlogToCsv(const QString &inputPath, const QString &outputPath, bool compress,
                     const CsvExportNames &names, const LogRecordSizes &sizes, const LogReporter &report)
{
    const QString gzipPath = outputPath + QStringLiteral(".gzip");
    // The export must never replace the log it reads.
    if (LogLists::isSameFile(inputPath, outputPath) || (compress && LogLists::isSameFile(inputPath, gzipPath))) {
        report.fail(CsvTexts::sameFile());
        return 0;
    }
    // An older export at the target goes first, whatever follows.
    if (QFileInfo::exists(outputPath))
        QFile::remove(outputPath);

    QByteArray raw;
    VlogData log;
    if (!readVlogFile(inputPath, raw, log, sizes, report)) {
        report.busyOff();
        return 0;
    }

    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly)) {
        report.fail(CsvTexts::noRights());
        return 0;
    }

    // Column plan: the channels that write fields, with their record data.
    QVector<Column> columns;
    QStringList header{QStringLiteral("Time")};
    for (int i = 0; i < log.channelIds.size(); ++i) {
        ColumnPlan plan = planChannel(log, i, names);
        if (plan.kind == Kind::Skip)
            continue;
        columns.append(Column{plan.kind, log.channelData.at(i)});
        header << plan.header;
    }
    const QByteArray headerLine = header.join(QLatin1Char(',')).toUtf8() + '\n';
    bool ok = out.write(headerLine) == headerLine.size();

    GpsFormatter gps;
    QByteArray line;
    line.reserve(4096);
    const quint32 records = log.recordsCount;
    const quint64 rate = log.logRate;   // never 0 in a decoded log
    quint32 lastProgress = 1;
    for (quint32 r = 0; ok && r < records; ++r) {
        const quint32 p = quint32(quint64(100) * r / records);
        if (p != 0 && p != lastProgress) {
            report.progress(p);
            lastProgress = p;
        }
        line.resize(0);
        appendUInt(line, quint64(r) * 1000u / rate);
        for (const Column &c : qAsConst(columns)) {
            line.append(',');
            switch (c.kind) {
            case Kind::SensorInt:
            case Kind::SensorFloat: {
                qint16 v;
                std::memcpy(&v, c.data + size_t(r) * 2, 2);
                if (c.kind == Kind::SensorInt)
                    appendInt(line, v);
                else
                    appendGeneral6(line, double(float(v) / 100.0f));
                break;
            }
            case Kind::Gps: {
                VlogGpsFix f;
                std::memcpy(&f, c.data + size_t(r) * sizeof(f), sizeof(f));
                gps.append(line, f);
                break;
            }
            case Kind::Pdm: {
                VlogPdmSample s;
                std::memcpy(&s, c.data + size_t(r) * sizeof(s), sizeof(s));
                appendPdm(line, s, names.outputPwm);
                break;
            }
            case Kind::Skip:
                break;
            }
        }
        line.append('\n');
        ok = out.write(line) == line.size();
    }
    if (!ok)
        out.cancelWriting();
    if (!ok || !out.commit()) {
        report.fail(CsvTexts::writeFailed(outputPath));
        return 0;
    }

    if (!compress) {
        report.busyOff();
        report.progress(100);
        report.finishLogExport(outputPath);
        return 1;
    }
    if (!gzipFile(outputPath, gzipPath)) {
        // The plain CSV stays; the user is told where the compressed one failed.
        report.fail(CsvTexts::gzipFailed(gzipPath));
        return 0;
    }
    QFile::remove(outputPath);
    report.busyOff();
    report.progress(100);
    report.finishLogExport(gzipPath);
    return 1;
}
