#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// What the lap search and the LD export need of a decoded log: a view whose
// channel pointers point into the decompressed log buffer of its caller.
// LogView::from() takes it from the log reader's decoded log (any type with
// the reader's member names).
struct LogView
{
    quint8 version = 0;
    quint8 logRate = 0;
    quint32 recordsCount = 0;
    QVector<quint8> channelIds;
    QVector<const char *> channelData;
    QVector<quint32> channelSamples;      // empty for version 0
    QVector<quint8> unevenChannels;
    float startPointLat = 0;
    float startPointLon = 0;
    float startPointCourse = 0;
    QVector<quint8> customChannelFlags;
    QStringList customChannelNames;
    QString fileName;

    static constexpr quint8 GpsChannelId = 202;       // Module_GPS
    static constexpr quint8 GainLossChannelId = 204;  // Module_GPS_GainLoss

    int indexOf(quint8 id) const { return channelIds.indexOf(id); }
    bool isUneven(quint8 id) const { return unevenChannels.contains(id); }
    // Sample count of channel i: its own count, or recordsCount for version 0.
    quint32 samplesOf(int i) const
    {
        return i >= 0 && i < channelSamples.size() ? channelSamples[i] : recordsCount;
    }

    template <class Log>
    static LogView from(const Log &log)
    {
        LogView v;
        v.version = quint8(log.version);
        v.logRate = quint8(log.logRate);
        v.recordsCount = quint32(log.recordsCount);
        for (const auto &id : log.channelIds)
            v.channelIds.append(quint8(id));
        for (const auto &p : log.channelData)
            v.channelData.append(reinterpret_cast<const char *>(p));
        for (const auto &n : log.channelSamples)
            v.channelSamples.append(quint32(n));
        for (const auto &id : log.unevenChannels)
            v.unevenChannels.append(quint8(id));
        v.startPointLat = float(log.startPointLat);
        v.startPointLon = float(log.startPointLon);
        v.startPointCourse = float(log.startPointCourse);
        for (const auto &f : log.customChannelFlags)
            v.customChannelFlags.append(quint8(f));
        for (const auto &name : log.customChannelNames)
            v.customChannelNames.append(QString(name));
        v.fileName = QString(log.fileName);
        return v;
    }
};

// A start point (degrees); all three non-zero to be usable.
struct StartPoint
{
    float lat = 0;
    float lon = 0;
    float course = 0;
    bool isUsable() const { return lat != 0 && lon != 0 && course != 0; }
};
