#pragma once

#include "gpstrack.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

// What the stand-in device holds when nothing else is given: settings
// images that differ from the program's factory defaults (so the first
// connection asks which side is right), two generated logs and the best
// lap of the first, the power module's live values and the dash's raw input
// readings. Built with the
// program's own image layouts and the tests' log and track generators.
namespace StandInContent {

// The dash's keep-alive version when none is given ("S120": a firmware that
// speaks the newer log protocol and has the extra settings block).
inline const QByteArray DefaultDashFirmware = QByteArrayLiteral("S120");
constexpr quint32 ModuleSerial = 4321;

// The keep-alive version text as the four characters of its parameter.
quint32 fourChars(const QByteArray &text);
// The version text the program makes of those four characters ("S094"
// becomes "S0.94").
QString programVersionText(const QByteArray &fourCharacters);

// The dash image: the program's factory content with a device name, a
// brightness, trips and the generated circuit's start line of its own;
// the older 16588-byte layout when shortLayout is set.
QByteArray dashImage(bool shortLayout);
// The power-module image: factory content with named inputs and outputs
// and one global function.
QByteArray powerModuleImage();

// The circuit the first generated log drives round, and its laps (s).
TrackGen::Circle circuit();
QVector<double> circuitLapSeconds();

// The dash's best lap (the fastest of the circuit's laps) as it sends it:
// a reference-lap blob in the Qt compression format.
QByteArray bestLap();

struct Log
{
    QString name;          // for the trace only
    QByteArray file;       // the ".vlog" file as the dash sends it
    quint32 startSecond = 0;   // seconds since 1970 by the dash's clock
    quint32 endSecond = 0;
    quint8 percent = 0;    // how much of the dash's log memory it takes
};

// Two logs: ten minutes at 50 Hz round the circuit with GPS, and two
// minutes at 25 Hz without GPS.
QList<Log> generatedLogs();
// The ".vlog" files of a folder, by name; error tells what went wrong.
QList<Log> logsFromFolder(const QString &folder, QString *error);
// The dash's LogsFileListData payload for these logs (9 bytes a log).
QByteArray logList(const QList<Log> &logs);

// One PdmRealtimeMessage (400 bytes) at t ms after the stream started.
QByteArray liveMessage(quint32 serial, qint64 t);
// The dash's raw input readings (32 bytes) at t ms.
QByteArray dashAdcRaw(qint64 t);

} // namespace StandInContent
