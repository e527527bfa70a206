#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <cstddef>

class QIODevice;

// The MoTeC LD log file: a fixed 13384-byte header, a chain of 124-byte
// channel records right after it, then each channel's samples in record
// order. Little-endian throughout.

#pragma pack(push, 1)
struct LdHeader
{
    quint32 marker;               // 64
    quint32 zero0;
    quint32 channelMetaOffset;    // 13384
    quint32 channelDataOffset;    // 13384 + 124 * channelCount
    quint8 zero1[20];
    quint32 eventOffset;          // 1762
    quint8 zero2[26];
    quint32 unknown66;            // 1000000
    quint32 deviceSerialBase;     // 12007
    char deviceType[8];           // "ADL"
    quint16 deviceVersion;        // 0
    quint16 unknown84;            // 128
    quint32 channelCount;
    quint16 unknown90;            // 100
    quint16 unknown92;            // 1
    char date[16];                // dd/MM/yyyy
    quint8 zero3[16];
    char time[16];                // hh:mm:ss
    quint8 zero4[16];
    char driver[64];
    char vehicle[64];
    quint8 zero5[64];
    char venue[64];
    quint8 zero6[1088];
    quint32 unknown1502;          // 13764642
    quint8 zero7[2];
    quint8 unknown1508;           // 50
    quint8 zero8[63];
    char shortComment[64];
    quint8 zero9[126];
    char eventName[64];
    char session[64];
    char comment[1024];
    quint8 zero10[2004];
    char venue2[3102];
    char car2[64];
    char carDesc[132];
    char car3[64];
    quint8 zero11[5104];
};

struct LdChannelRecord
{
    quint32 prevOffset;
    quint32 nextOffset;
    quint32 dataOffset;
    quint32 sampleCount;
    quint16 channelId;
    quint16 typeCode;
    quint16 bytesPerSample;
    quint16 sampleRate;
    qint16 shift;
    qint16 multiplier;
    qint16 scale;
    qint16 decimals;
    char name[32];
    char shortName[8];
    char unit[12];
    quint8 zero[40];
};
#pragma pack(pop)

static_assert(sizeof(LdHeader) == 13384, "LD header is 13384 bytes");
static_assert(offsetof(LdHeader, channelDataOffset) == 12, "layout");
static_assert(offsetof(LdHeader, eventOffset) == 36, "layout");
static_assert(offsetof(LdHeader, unknown66) == 66, "layout");
static_assert(offsetof(LdHeader, deviceType) == 74, "layout");
static_assert(offsetof(LdHeader, unknown84) == 84, "layout");
static_assert(offsetof(LdHeader, channelCount) == 86, "layout");
static_assert(offsetof(LdHeader, date) == 94, "layout");
static_assert(offsetof(LdHeader, time) == 126, "layout");
static_assert(offsetof(LdHeader, driver) == 158, "layout");
static_assert(offsetof(LdHeader, vehicle) == 222, "layout");
static_assert(offsetof(LdHeader, venue) == 350, "layout");
static_assert(offsetof(LdHeader, unknown1502) == 1502, "layout");
static_assert(offsetof(LdHeader, unknown1508) == 1508, "layout");
static_assert(offsetof(LdHeader, shortComment) == 1572, "layout");
static_assert(offsetof(LdHeader, eventName) == 1762, "layout");
static_assert(offsetof(LdHeader, session) == 1826, "layout");
static_assert(offsetof(LdHeader, comment) == 1890, "layout");
static_assert(offsetof(LdHeader, venue2) == 4918, "layout");
static_assert(offsetof(LdHeader, car2) == 8020, "layout");
static_assert(offsetof(LdHeader, carDesc) == 8084, "layout");
static_assert(offsetof(LdHeader, car3) == 8216, "layout");
static_assert(offsetof(LdHeader, zero11) == 8280, "layout");
static_assert(sizeof(LdChannelRecord) == 124, "LD channel record is 124 bytes");
static_assert(offsetof(LdChannelRecord, channelId) == 16, "layout");
static_assert(offsetof(LdChannelRecord, sampleRate) == 22, "layout");
static_assert(offsetof(LdChannelRecord, decimals) == 30, "layout");
static_assert(offsetof(LdChannelRecord, name) == 32, "layout");
static_assert(offsetof(LdChannelRecord, shortName) == 64, "layout");
static_assert(offsetof(LdChannelRecord, unit) == 72, "layout");
static_assert(offsetof(LdChannelRecord, zero) == 84, "layout");

namespace LdFile {

constexpr quint32 HeaderSize = sizeof(LdHeader);
constexpr quint32 RecordSize = sizeof(LdChannelRecord);

enum TypeCode : quint16 { BeaconType = 0, Int16Type = 3, Int32Type = 5 };

// One channel to write: its record fields and its samples, either owned
// (samples) or borrowed from a log buffer (data, n * bytesPerSample bytes).
struct Channel
{
    quint16 id = 0;
    quint16 type = Int16Type;
    quint16 bytesPerSample = 2;
    qint16 decimals = 0;
    QString name;
    QString shortName;
    QString unit;
    QByteArray samples;
    const char *data = nullptr;
};

// Session name: the output path's text after its last "/", "session" when empty.
QString sessionName(const QString &outputPath);

// The filled header block for channelCount channels; the date comes from
// dateClock, the time from timeClock (the export reads the clock twice).
LdHeader makeHeader(quint32 channelCount, quint32 serialNumber, const QString &session,
                    const QDateTime &dateClock, const QDateTime &timeClock);

// Record i of count channels whose samples start at dataOffset.
LdChannelRecord makeRecord(const Channel &c, quint32 index, quint32 count, quint32 dataOffset,
                           quint32 sampleCount, quint16 sampleRate);

// Header, records and samples to dev; false as soon as a write fails.
bool write(QIODevice &dev, const LdHeader &header, const QVector<Channel> &channels,
           quint32 sampleCount, quint16 sampleRate);

// The same in parts: the header and every channel's record (their samples
// need not be there yet), then each channel's samples in the records' order.
bool writeHead(QIODevice &dev, const LdHeader &header, const QVector<Channel> &channels,
               quint32 sampleCount, quint16 sampleRate);
bool writeSamples(QIODevice &dev, const Channel &channel, quint32 sampleCount);

} // namespace LdFile
