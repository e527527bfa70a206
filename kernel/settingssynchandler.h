#pragma once

#include "framecodec.h"

#include <QByteArray>

class IncomingDispatch;
class Velmo;

// Settings synchronisation with the connected device: the sync checks, the
// password answer, the whole settings images of the dash and the power
// module, and the repetition of the last frame the device asks for again.
class SettingsSyncHandler
{
public:
    // A settings answer of the wrong length is asked for again this many
    // times; then the user is told and nothing more is asked.
    static constexpr quint8 ReadRetries = 2;
    // The device asks for a frame again at most this many times in a row.
    static constexpr quint8 ResendLimit = 3;

    explicit SettingsSyncHandler(Velmo &kernel) : k(kernel) {}
    void attach(IncomingDispatch &dispatch);

    void syncCheck(const Frame::FrameHeader &h);
    void passwordAnswer(const Frame::FrameHeader &h);
    void resendRequest(const Frame::FrameHeader &h);
    void dashImage(const QByteArray &payload);
    void pdmImage(const QByteArray &payload);
    // A settings image of the wrong length arrived: ask again, a few times.
    void answerOfWrongLength();

    void resetResendCounter() { resendCount = 0; }
    quint8 readAttempts() const { return settingsReadAttempts; }

private:
    Velmo &k;
    quint8 resendCount = 0;            // resend requests answered in a row
    quint8 settingsReadAttempts = 0;   // settings asked again after answers of the wrong length
};
