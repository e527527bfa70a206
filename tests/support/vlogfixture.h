#pragma once

#include "vlogdata.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// Builds ".vlog" logs for tests and benchmarks: version 0 or 1 headers,
// sensor, GPS, power-module, time and gain/loss channels, custom channel
// flags and names, and deliberately broken variants.
class VlogFixture
{
public:
    struct Channel
    {
        quint8 id = 0;
        QByteArray data;            // the channel's records back to back
        qint64 byteCount = -1;      // written byte count (version 1); -1 = data size
        quint8 customFlag = 0;      // custom channels (100..131) of version 1
        QByteArray customName;      // raw name field bytes, padded/cut to 24
    };

    quint8 version = 1;
    quint8 logRate = 50;
    quint32 recordsCount = 0;
    float startPointLat = 0;
    float startPointLon = 0;
    float startPointCourse = 0;
    QVector<Channel> channels;

    Channel &addSensor(quint8 id, const QVector<qint16> &samples);
    Channel &addCustom(quint8 id, const QVector<qint16> &samples, quint8 flag, const QByteArray &name);
    Channel &addGps(const QVector<VlogGpsFix> &fixes);
    Channel &addPdm(const QVector<VlogPdmSample> &samples);
    Channel &addTime(const QVector<quint64> &stamps);
    Channel &addGainLoss(const QVector<qint16> &samples);
    Channel &addRaw(quint8 id, const QByteArray &data);

    // The decompressed log (header, custom fields, channel data).
    QByteArray raw() const;
    // The file content: raw() in Qt's compressed container.
    QByteArray file() const;
    bool write(const QString &path) const;
    static bool writeBytes(const QString &path, const QByteArray &bytes);

    // Realistic records.
    static VlogGpsFix gpsFix(int second, double latDeg, double lonDeg);
    static VlogPdmSample pdmSample(quint32 seed);
    static QVector<qint16> wave(quint32 count, int amplitude, int offset, int period);

    // A log of every channel kind: sensors 1 and 2 (1 float, 2 plain), custom
    // 100 and 101 (named, flagged), lap timer 164, GPS, power module, time and
    // gain/loss, recordsCount records.
    static VlogFixture realistic(quint8 version, quint32 records, quint8 rate = 50);
};

// A sound reference-lap blob (header and columns) of the given number of
// samples, as the dash sends and the ".vrl" files hold it.
QByteArray refLapFixture(int samples);
