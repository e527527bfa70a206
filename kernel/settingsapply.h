#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

class PdmSettings;
class VelmoSettings;
struct PdmSettingsStruct;

// Writing the edited settings objects back into the images, choosing what
// goes to the device, and the small decoders of device answers. No kernel
// pointer: the kernel calls these and does the sending.
namespace DashApply {

// One bit per dash image part in the change mask of an apply, and the
// message that carries that part alone.
struct PartMessage
{
    int bit;
    quint8 type;      // MessageDataTypes
};
extern const PartMessage partMessages[];
extern const int partMessagesCount;

// Writes every section whose change flag is set into the image, in the
// order skins, sensors, custom sensors, common settings, custom analog
// sensors, extra block; returns the change mask. Flags are not touched.
int writeChangedSections(VelmoSettings &settings, quint8 *image);

// Whether the dash firmware of this version text has an extra block: false
// only for a 5-character text whose number, read in single precision, is
// not 0 and at most 0.945.
bool firmwareHasExtraBlock(const QString &currFirmwareVersion);

struct Decision
{
    bool send = false;
    quint8 type = 0;          // MessageDataTypes
    quint32 parameter = 0;
    bool outdatedFirmware = false;   // only the extra block changed, and the dash has none
};
// What an online apply queues for a change mask.
Decision messageFor(int mask, bool isFull, quint8 currSkin, const QString &currFirmwareVersion);

} // namespace DashApply

namespace PdmApply {

// Writes the sections whose flags are set (other, inputs, outputs, keypads,
// user CAN), then always the 200 function records.
void writeChangedSections(PdmSettings &settings, PdmSettingsStruct &image);

// SHA-512 of the password's UTF-8 bytes (64 bytes).
QByteArray passwordDigest(const QString &password);
// Digest into bytes 20..83, the password flag in byte 19, and the CRC.
void writePassword(PdmSettingsStruct &image, const QByteArray &digest);

} // namespace PdmApply

// The 100 ms throttle of the brightness values sent while a slider moves.
class PwmThrottle
{
public:
    static constexpr qint64 MinGapMs = 100;
    // True when a value may go out now (and then remembers now): always for
    // the first value, for values at 0 or at/above largest, and once 100 ms
    // have passed since the last one sent. A value refused is held, the
    // newest per command, so that it can go when the gap has passed; a value
    // sent drops the one held for its command.
    bool allow(int duty, int largest, const QDateTime &now, quint8 command = 0);
    // Milliseconds until the held values may go (0: now), -1 when none is held.
    qint64 heldDueIn(const QDateTime &now) const;
    // The held values (command, duty) in the order their commands were first
    // held, once the gap has passed (else none); taking them counts as a send.
    QList<QPair<quint8, int>> takeHeld(const QDateTime &now);
    void dropHeld() { held.clear(); }
    QDateTime lastSent() const { return last; }

private:
    QDateTime last;
    QList<QPair<quint8, int>> held;
};

// Decoders of device answers.
namespace DeviceAnswers {

// The 4 bytes of a KeepOnline parameter as text with "." after the second
// character ("S114" gives "S1.14").
QString versionText(quint32 parameter);
// The decimal value of the last three characters of the 4-byte text, 0 when
// they are no number ("S114" gives 114).
quint32 firmwareNumber(quint32 parameter);
// A start-line coordinate code: degrees * 10^7 + minutes * 10^5.
float startPointDegrees(qint32 code);
// The texts shown after a third resend request in a row, by parameter
// (empty for other parameters).
QString resendGiveUpText(quint32 parameter);

} // namespace DeviceAnswers
