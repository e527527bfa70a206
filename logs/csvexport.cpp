/*
 * Turns a decoded log into CSV text and writes it, plain or through a gzip block writer, to a file
 * that replaces any earlier one only on commit. makePlan picks the channels that give columns and
 * builds the header. formatRows turns a range of records into text, using per-value lookup tables,
 * a caching GPS formatter and putPdm. produceCsv runs formatRows on a thread pool in chunks and
 * hands the results to a sink in record order. convertVlogToCsv checks the targets, reads the log,
 * and connects produceCsv to the file, to progress reports and to early writeback.
 */
#include "csvexport.h"

#include "exportworkers.h"
#include "fixedtext.h"
#include "gzipblocks.h"
#include "loglists.h"
#include "tools.h"
#include "vlogreader.h"

#include <QDate>
#include <QFuture>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>
#include <QTime>
#include <QVector>
#include <QtConcurrent/QtConcurrentRun>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>

namespace {

// Byte offsets and sizes inside a power-module settings image, used by readPdmNames. The module
// ids are compared with channel ids in planChannel.
constexpr qsizetype PdmInputNamesAt = 2672;
constexpr qsizetype PdmOutputRecordsAt = 4096;
constexpr qsizetype PdmOutputRecordSize = 92;
constexpr int PdmNameSize = 32;
constexpr quint8 ModuleTime = 200;
constexpr quint8 ModuleGps = 202;
constexpr quint8 ModulePdm = 203;

// Number formatting without locale (the program may run under any), into a
// buffer the caller has made room in.
char *putUInt(char *p, quint64 v)
{
    // 24 bytes hold the 20 digits of the largest quint64. The returned pointer is where the next
    // character goes.
    return std::to_chars(p, p + 24, v).ptr;
}

char *putInt(char *p, qint64 v)
{
    // A minus sign plus the 19 digits of the largest qint64 also fit in 24 bytes.
    return std::to_chars(p, p + 24, v).ptr;
}

// Fixed notation of a value that came from a float: at most 39 digits
// before the point.
constexpr int FixedRoom = 56;
char *putFixed(char *p, double v, int decimals)
{
    // NaN is written as "nan" whatever its sign. Every other value goes through to_chars.
    if (std::isnan(v)) {
        std::memcpy(p, "nan", 3);
        return p + 3;
    }
    // A sign, at most 39 digits, the point and the decimals (at most 6 here) fit well within
    // FixedRoom.
    return std::to_chars(p, p + FixedRoom, v, std::chars_format::fixed, decimals).ptr;
}

// printf's %g with precision 6.
char *putGeneral6(char *p, double v)
{
    // Six significant digits with sign, point and exponent fit in 32 bytes.
    return std::to_chars(p, p + 32, v, std::chars_format::general, 6).ptr;
}

// The text of every value of a 16-bit field, made once: the scaled fields
// are formatted through float and double exactly as one at a time would be.
struct NumberText
{
    // Fifteen text bytes plus the size byte make exactly 16, so put() can copy an entry with one
    // fixed-size memcpy.
    char text[15];
    quint8 size;
};
static_assert(sizeof(NumberText) == 16, "number texts are copied 16 bytes at a time");
using NumberTable = std::array<NumberText, 65536>;

template <typename Format>
std::unique_ptr<NumberTable> makeTable(Format format)
{
    // 65536 entries of 16 bytes make one MiB per table. Each table is built on first use by a
    // static local. The language guarantees that static is initialised once, even when worker
    // threads reach it together.
    auto table = std::make_unique<NumberTable>();
    for (int i = 0; i < 65536; ++i) {
        NumberText &t = (*table)[size_t(i)];
        char buf[64];
        const int n = int(format(buf, quint16(i)) - buf);
        // Every text must fit in 15 bytes. The 64-byte buffer gives the format room to write more,
        // which the assertion then catches.
        Q_ASSERT(n > 0 && n <= int(sizeof(t.text)));
        std::memcpy(t.text, buf, size_t(n));
        t.size = quint8(n);
    }
    return table;
}

// Float sensors: hundredths of a signed 16-bit sample, %g.
const NumberTable &sensorHundredths()
{
    static const auto table = makeTable([](char *p, quint16 v) {
        // Example: 0xFFCE is -50 as qint16, which becomes -0.5f and is written as "-0.5".
        return putGeneral6(p, double(float(qint16(v)) / 100.0f));
    });
    return *table;
}

// Power-module currents (0.01 A) with one decimal.
const NumberTable &currentTenths()
{
    // Example: 1234 becomes 12.34f and is written as "12.3".
    static const auto table = makeTable([](char *p, quint16 v) { return putFixed(p, double(float(v) / 100.0f), 1); });
    return *table;
}

// Battery voltage (mV) with one decimal.
const NumberTable &voltageTenths()
{
    // Example: 12400 mV becomes 12.4f and is written as "12.4".
    static const auto table = makeTable([](char *p, quint16 v) { return putFixed(p, double(float(v) / 1000.0f), 1); });
    return *table;
}

// GPS altitude (tenths of a metre, signed) with two decimals.
const NumberTable &altitudeHundredths()
{
    static const auto table = makeTable([](char *p, quint16 v) {
        // Example: 0xFFF6 is -10 tenths and is written as "-1.00".
        return putFixed(p, double(float(qint16(v)) / 10.0f), 2);
    });
    return *table;
}

// Copies the whole 16-byte entry but advances only by its size. The destination therefore needs 16
// bytes free, even for a one-character text; SensorRoom counts this.
inline char *put(char *p, const NumberTable &table, quint16 v)
{
    const NumberText &t = table[v];
    std::memcpy(p, t.text, sizeof(NumberText));   // the room is there; the size byte is overwritten next
    return p + t.size;
}

// Writes bit k of bits, counted from the least significant bit, as '0' or '1'.
inline char *putBit(char *p, quint32 bits, int k)
{
    *p = char('0' + ((bits >> k) & 1u));
    return p + 1;
}

// Skip marks a channel with no columns. The other kinds select both the header titles and the
// formatting branch in formatRows.
enum class Kind { Skip, SensorInt, SensorFloat, Gps, Pdm };

struct ColumnPlan
{
    Kind kind = Kind::Skip;
    QStringList header;
};

// Channels reported uneven are skipped, as are sensor ids without settings and modules other than
// GPS and PDM. A sensor gives one column, GPS gives eight, and the PDM gives 3 + 20 + 5 × 30 =
// 173.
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
        // Built-in sensors take their English name. Custom ones take the transliterated local
        // name, or "Custom n" when that name is empty, with n counted from FirstCustomChannel.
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
        // Two-digit numbering: input 3 is written as "03".
        auto number = [](int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); };
        auto name = [](const QString &stored) { return csvSafeName(Tools::transliterate(stored)); };
        for (int k = 1; k <= CsvExportNames::PdmInputs; ++k)
            plan.header << QStringLiteral("PDM_Input State #%1 (%2)").arg(number(k), name(names.pdmInputNames[size_t(k - 1)]));
        const QString outputTitles[] = {QStringLiteral("PDM_Output State #%1 (%2)"),
                                        QStringLiteral("PDM_Output Current #%1 (%2)"),
                                        QStringLiteral("PDM_Output Overcurrent Flag #%1 (%2)"),
                                        QStringLiteral("PDM_Output Fault Flag #%1 (%2)"),
                                        QStringLiteral("PDM_Output PWM Duty #%1 (%2)")};
        // Outputs are grouped by quantity: all 30 states first, then all 30 currents, and so on.
        // putPdm writes the values in this same order, so the two must change together.
        for (const QString &title : outputTitles)
            for (int k = 1; k <= CsvExportNames::PdmOutputs; ++k)
                plan.header << title.arg(number(k), name(names.pdmOutputNames[size_t(k - 1)]));
        return plan;
    }
    // Module_Time, Module_GPS_GainLoss and any other module: no column.
    return plan;
}

// Upper bounds of a field's text with the comma before it (a row buffer
// holds a whole row before it is checked).
constexpr int TimeRoom = 24;
// One comma plus the full 16-byte copy made by put().
constexpr int SensorRoom = 1 + int(sizeof(NumberText));
// For each GPS field, a comma and its longest text: four fixed numbers, time and date at 16 bytes
// each, the altitude table entry and a satellite count.
constexpr int GpsRoom = 4 * (1 + FixedRoom) + 1 + 16 + 1 + 16 + SensorRoom + 1 + 4;
// The temperature, two table values, 20 input bits and 3 × 30 output bits (each with its comma),
// 30 current entries, and 30 PWM fields of up to five characters including the comma.
constexpr int PdmRoom = 1 + 8 + 2 * SensorRoom + 20 * 2 + 3 * 30 * 2 + 30 * SensorRoom + 30 * 5;

// Formats one GPS fix; repeated fixes (the GPS is slower than the log)
// reuse the previous text, and changed ones the time and date texts.
class GpsFormatter
{
public:
    // A fix whose bytes equal the previous fix reuses the stored text. Because one formatter
    // serves one formatRows call, the cache starts empty for each chunk.
    char *put(char *p, const VlogGpsFix &f)
    {
        if (m_haveFix && std::memcmp(&f, &m_fix, sizeof f) == 0) {
            std::memcpy(p, m_text, size_t(m_size));
            return p + m_size;
        }
        char *const start = p;
        p = putFixed(p, double(vlogLatitude(f)), 6);
        *p++ = ',';
        p = putFixed(p, double(vlogLongitude(f)), 6);
        *p++ = ',';
        p = putFixed(p, double(vlogSpeedKnots(f)), 2);
        *p++ = ',';
        p = putFixed(p, double(vlogCourse(f)), 2);
        *p++ = ',';
        // Milliseconds are truncated from microseconds: 123999 µs gives 123.
        const int ms = f.microseconds / 1000;
        // The time text is rebuilt only when hours, minutes, seconds or milliseconds change. An
        // invalid time leaves the field empty.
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
        std::memcpy(p, m_time.constData(), size_t(m_time.size()));
        p += m_time.size();
        *p++ = ',';
        // The date text is rebuilt only when year, month or day change. An invalid date leaves the
        // field empty.
        if (!m_haveDate || f.year != m_year || f.month != m_month || f.day != m_day) {
            m_haveDate = true;
            m_year = f.year;
            m_month = f.month;
            m_day = f.day;
            m_date = QDate::isValid(m_year, m_month, m_day)
                         ? QDate(m_year, m_month, m_day).toString(QStringLiteral("dd.MM.yy")).toUtf8()
                         : QByteArray();
        }
        std::memcpy(p, m_date.constData(), size_t(m_date.size()));
        p += m_date.size();
        *p++ = ',';
        // The signed tenths are reinterpreted as quint16 to index the altitude table.
        p = ::put(p, altitudeHundredths(), quint16(f.altitude));
        *p++ = ',';
        p = putUInt(p, f.satellites);
        // The new text is kept for the next call. It fits m_text because GpsRoom bounds any
        // formatted fix.
        m_size = int(p - start);
        std::memcpy(m_text, start, size_t(m_size));
        m_fix = f;
        m_haveFix = true;
        return p;
    }

private:
    // Three separate caches: the whole text keyed by the fix, the time text keyed by four values,
    // and the date text keyed by three.
    bool m_haveFix = false, m_haveTime = false, m_haveDate = false;
    VlogGpsFix m_fix;
    char m_text[GpsRoom];
    int m_size = 0;
    int m_h = 0, m_m = 0, m_s = 0, m_ms = 0, m_year = 0, m_month = 0, m_day = 0;
    QByteArray m_time, m_date;
};

// Writes the 173 PDM values in the header's order. A PWM duty is printed only for outputs flagged
// in pwm; other outputs give 0. formatRows has already written the comma before the first value.
char *putPdm(char *p, const VlogPdmSample &s, const std::array<bool, 32> &pwm)
{
    const NumberTable &currents = currentTenths();
    p = putInt(p, s.boardTemperature);
    *p++ = ',';
    p = put(p, currents, s.totalCurrent);
    *p++ = ',';
    p = put(p, voltageTenths(), s.battVoltage);
    for (int k = 0; k < CsvExportNames::PdmInputs; ++k) {
        *p++ = ',';
        p = putBit(p, s.inputsState, k);
    }
    for (int k = 0; k < CsvExportNames::PdmOutputs; ++k) {
        *p++ = ',';
        p = putBit(p, s.outputsState, k);
    }
    for (int k = 0; k < CsvExportNames::PdmOutputs; ++k) {
        *p++ = ',';
        p = put(p, currents, s.outputsCurrent[k]);
    }
    for (int k = 0; k < CsvExportNames::PdmOutputs; ++k) {
        *p++ = ',';
        p = putBit(p, s.outputsOvercurrentFlags, k);
    }
    for (int k = 0; k < CsvExportNames::PdmOutputs; ++k) {
        *p++ = ',';
        p = putBit(p, s.outputsFaultFlags, k);
    }
    for (int k = 0; k < CsvExportNames::PdmOutputs; ++k) {
        *p++ = ',';
        if (pwm[size_t(k)])
            p = putUInt(p, s.pwmDuties[k]);
        else
            *p++ = '0';
    }
    return p;
}

// data points at record 0 of the channel, so record r lies at r times the kind's record size.
struct Column
{
    Kind kind;
    const char *data;
};

// Everything the workers read: the columns with their record data (inside
// the decoded log) and the flags; shared read-only.
struct CsvPlan
{
    QVector<Column> columns;
    QByteArray headerLine;
    std::array<bool, 32> outputPwm{};
    // Records per second. The time column is r * 1000 / rate.
    quint64 rate = 1;
    qsizetype rowRoom = TimeRoom + 1;   // the longest row
    // The estimate is 8 for the time plus 6 per sensor, 80 per GPS and 420 per PDM column. It
    // sizes buffers and chunks; rowRoom bounds the worst case.
    qsizetype typicalRow = 8;           // a row of ordinary values
};

// Walks the channels in log order and keeps those planChannel accepts. The header and the columns
// therefore line up with the values formatRows writes.
CsvPlan makePlan(const VlogData &log, const CsvExportNames &names)
{
    CsvPlan plan;
    QStringList header{QStringLiteral("Time")};
    for (int i = 0; i < log.channelIds.size(); ++i) {
        ColumnPlan c = planChannel(log, i, names);
        if (c.kind == Kind::Skip)
            continue;
        plan.columns.append(Column{c.kind, log.channelData.at(i)});
        header << c.header;
        plan.rowRoom += c.kind == Kind::Gps ? GpsRoom : c.kind == Kind::Pdm ? PdmRoom : SensorRoom;
        plan.typicalRow += c.kind == Kind::Gps ? 80 : c.kind == Kind::Pdm ? 420 : 6;
    }
    plan.headerLine = header.join(QLatin1Char(',')).toUtf8() + '\n';
    plan.outputPwm = names.outputPwm;
    plan.rate = log.logRate;   // never 0 in a decoded log
    return plan;
}

// The lines of records from..to-1.
QByteArray formatRows(const CsvPlan &plan, quint32 from, quint32 to)
{
    // Room for the next row at its longest is made before each row.
    QByteArray out(qsizetype(to - from) * plan.typicalRow * 5 / 4 + plan.rowRoom, Qt::Uninitialized);
    char *p = out.data();
    GpsFormatter gps;
    // The float table is fetched once, and only when some column needs it. It is dereferenced only
    // for SensorFloat columns, so it is never null where used.
    const NumberTable *hundredths = nullptr;
    for (const Column &c : plan.columns)
        if (c.kind == Kind::SensorFloat)
            hundredths = &sensorHundredths();
    for (quint32 r = from; r < to; ++r) {
        // Grows by doubling, and at least enough for one more worst-case row. p is rebased because
        // resize may move the data.
        if (out.constData() + out.size() - p < plan.rowRoom) {
            const qsizetype used = p - out.constData();
            out.resize(qMax(out.size() * 2, used + plan.rowRoom));
            p = out.data() + used;
        }
        // Milliseconds from the record index: at rate 50, record 7 gives 140.
        p = putUInt(p, quint64(r) * 1000u / plan.rate);
        for (const Column &c : plan.columns) {
            *p++ = ',';
            switch (c.kind) {
            case Kind::SensorInt:
            case Kind::SensorFloat: {
                qint16 v;
                // memcpy reads the two-byte sample at any alignment.
                std::memcpy(&v, c.data + size_t(r) * 2, 2);
                p = c.kind == Kind::SensorInt ? putInt(p, v) : put(p, *hundredths, quint16(v));
                break;
            }
            case Kind::Gps: {
                VlogGpsFix f;
                std::memcpy(&f, c.data + size_t(r) * sizeof(f), sizeof(f));
                p = gps.put(p, f);
                break;
            }
            case Kind::Pdm: {
                VlogPdmSample s;
                std::memcpy(&s, c.data + size_t(r) * sizeof(s), sizeof(s));
                p = putPdm(p, s, plan.outputPwm);
                break;
            }
            case Kind::Skip:
                break;
            }
        }
        *p++ = '\n';
    }
    // Cuts the buffer to what was written and drops spare capacity, because the queue may hold
    // several finished chunks at once.
    out.truncate(p - out.constData());
    out.squeeze();
    return out;
}

// Records per formatting task: about 256 KiB of text, and at most 1 % of
// the log, so that progress moves in steps of 1 % at most.
constexpr qsizetype ChunkBytes = 256 * 1024;
quint32 chunkRows(const CsvPlan &plan, quint32 records)
{
    // Example: a typicalRow of 68 gives 262144 / 68 = 3855, capped at 1024. With 50,000 records
    // the 1 % rule then gives 500 rows; with 50 records, 0 is raised to 1.
    const quint32 bySize = quint32(qBound(qsizetype(16), ChunkBytes / plan.typicalRow, qsizetype(1024)));
    return qBound<quint32>(1, records / 100, bySize);
}

// Formats the rows on pool in chunks, window chunks ahead at most, and
// hands the header and then each chunk in order to sink(text, rows so far),
// which returns false to stop.
template <typename Sink>
bool produceCsv(const CsvPlan &plan, quint32 records, QThreadPool &pool, int window, Sink sink)
{
    // The header goes first and counts as 0 rows.
    if (!sink(plan.headerLine, 0))
        return false;
    const quint32 step = chunkRows(plan, records);
    const QThread *starter = QThread::currentThread();
    std::deque<std::pair<QFuture<QByteArray>, quint32>> queue;
    quint32 next = 0;
    bool ok = true;
    while (ok) {
        // Keeps at most window chunks in flight. The end is found by testing records - next >
        // step, so next + step is never formed past records.
        while (next < records && int(queue.size()) < window) {
            const quint32 from = next;
            const quint32 to = records - next > step ? next + step : records;
            queue.emplace_back(QtConcurrent::run(&pool,
                                                 [&plan, from, to, starter] {
                                                     // starter is passed so that a task run on the
                                                     // starting thread keeps that thread's priority.
                                                     ExportWorkers::yieldToTheWindow(starter);
                                                     return formatRows(plan, from, to);
                                                 }),
                               to);
            next = to;
        }
        if (queue.empty())
            break;
        // Chunks are taken in submission order, so rows reach the sink in order even when later
        // chunks finish first. result() blocks until this chunk is done.
        const QByteArray text = queue.front().first.result();
        const quint32 done = queue.front().second;
        queue.pop_front();
        ok = sink(text, done);
    }
    // Tasks hold plan by reference, so every queued task is waited for before returning, including
    // after the sink refused.
    for (auto &q : queue)
        q.first.waitForFinished();
    return ok;
}

// Progress of written records: 2 to 99 in steps of 1 (100 follows the
// commit).
class RowProgress
{
public:
    RowProgress(const LogReporter &report, quint32 records) : m_report(report), m_records(records) {}
    void operator()(quint64 rows)
    {
        // Percentages use 64-bit arithmetic: 500 of 1000 records gives 50. Zero records never
        // report.
        const quint32 p = m_records ? quint32(quint64(100) * rows / m_records) : 0;
        if (p != 0 && p < 100 && p != m_last) {
            m_report.progress(p);
            m_last = p;
        }
    }

private:
    const LogReporter &m_report;
    quint32 m_records;
    // Starting at 1 makes 2 the first value sent. 0, 1 and 100 are never sent from here.
    quint32 m_last = 1;
};

} // namespace

// A name is read only when its whole 32-byte field lies within size. For example, input 20 starts
// at 2672 + 32 × 19 = 3280.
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

// Clears all 32 flags, then copies at most count entries and at most 32. Any non-zero byte means
// PWM.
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
QString sameFile() { return LogLists::sameFileText(); }
} // namespace CsvTexts

// The length stays the same. For example, "Oil, temp" becomes "Oil  temp", and a double quote
// becomes an apostrophe, so header fields never need quoting.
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

int convertVlogToCsv(const QString &inputPath, const QString &outputPath, bool compress,
                     const CsvExportNames &names, const LogRecordSizes &sizes, const LogReporter &report)
{
    const QString gzipPath = outputPath + QStringLiteral(".gzip");
    // Never over the log itself, never over anything but a regular file; a
    // compressed target that is not a regular file is left alone and the
    // plain CSV written instead, as when it cannot be created.
    const LogLists::ExportTarget plainTarget = LogLists::checkExportTarget(inputPath, outputPath);
    // Without compress the gzip target counts as Writable, so only the plain target can fail the
    // checks below.
    const LogLists::ExportTarget gzipTarget =
        compress ? LogLists::checkExportTarget(inputPath, gzipPath) : LogLists::ExportTarget::Writable;
    // If either target is the log itself, the export is refused before anything is read.
    if (plainTarget == LogLists::ExportTarget::TheLogItself || gzipTarget == LogLists::ExportTarget::TheLogItself) {
        report.fail(CsvTexts::sameFile());
        return 0;
    }
    if (plainTarget == LogLists::ExportTarget::NotAFile) {
        report.fail(CsvTexts::noRights());
        return 0;
    }

    QByteArray raw;
    VlogData log;
    // On a failed read, only busyOff is sent from here.
    if (!readVlogFile(inputPath, raw, log, sizes, report)) {
        report.busyOff();
        return 0;
    }
    // log stays alive to the end, because the plan's columns point into its channel data.
    const CsvPlan plan = makePlan(log, names);
    const quint32 records = log.recordsCount;
    QThreadPool pool;
    pool.setMaxThreadCount(ExportWorkers::count());
    // Up to two more chunks than the pool has threads may be in flight, both in produceCsv and in
    // the gzip writer.
    const int window = pool.maxThreadCount() + 2;
    RowProgress progress(report, records);

    // Files already at the targets stay until the new one commits.
    if (compress && gzipTarget == LogLists::ExportTarget::Writable) {
        // QSaveFile writes elsewhere and replaces gzipPath only on commit.
        QSaveFile gz(gzipPath);
        if (gz.open(QIODevice::WriteOnly)) {
            bool ok = false;
            {
                // The inner scope ends the writer and the writeback before gz is cancelled or
                // committed.
                GzipBlockWriter writer(gz, pool, window);
                // The writer's count step matches the chunk size that produceCsv uses.
                writer.countStep = chunkRows(plan, records);
                writer.written = [&progress](quint64 rows) { progress(rows); };
                ExportWorkers::EarlyWriteback writeback(gz);
                ok = produceCsv(plan, records, pool, window,
                                [&writer, &writeback](const QByteArray &text, quint32 rows) {
                                    const bool added = writer.add(text, rows);
                                    writeback.written();
                                    return added;
                                })
                     && writer.finish();
            }
            // After cancelling, commit fails, so an earlier file at gzipPath stays.
            if (!ok)
                gz.cancelWriting();
            if (!ok || !gz.commit()) {
                report.fail(CsvTexts::gzipFailed(gzipPath));
                return 0;
            }
            report.exported(gzipPath);
            return 1;
        }
        // The compressed file cannot be made: the plain CSV is written and
        // the user told where the compressed one failed.
    }

    // Reached without compress, or when the gzip target was not writable or could not be opened.
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly)) {
        report.fail(CsvTexts::noRights());
        return 0;
    }
    ExportWorkers::EarlyWriteback writeback(out);
    // A short write stops production. Each accepted chunk triggers writeback and a progress
    // update.
    bool ok = produceCsv(plan, records, pool, window, [&](const QByteArray &text, quint32 rows) {
        if (out.write(text) != text.size())
            return false;
        writeback.written();
        progress(rows);
        return true;
    });
    if (!ok)
        out.cancelWriting();
    if (!ok || !out.commit()) {
        report.fail(CsvTexts::writeFailed(outputPath));
        return 0;
    }
    // With compress, reaching this point means the compressed file was not made. The plain CSV has
    // been committed, yet the gzip failure is reported and 0 returned.
    if (compress) {
        report.fail(CsvTexts::gzipFailed(gzipPath));
        return 0;
    }
    report.exported(outputPath);
    return 1;
}
