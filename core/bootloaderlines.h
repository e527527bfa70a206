#pragma once

#include <QByteArray>
#include <QList>

// The dash boot loader's replies ("DONE:3", "BOOT:S0.96", ...) cut out of the
// bytes the link could not read as frames. A reply may come in several network
// reads and after stray bytes (the tail of a frame, noise); it counts once its
// line end (CR or LF) arrives, from its first known word on. A line without a
// known word followed by ':' is dropped. What waits for its line end is
// bounded, so payload bytes that pass through here never pile up.
class BootLoaderLines
{
public:
    // Longest text kept while its line end is outstanding; a reply is far shorter.
    static constexpr qsizetype MaxHeld = 256;

    // Adds one read; returns the complete replies in it, in order, without line ends.
    QList<QByteArray> feed(const QByteArray &bytes);
    // Text without a line end that reads as a whole reply, taken out (for a
    // boot loader that ends its replies without a line end); empty otherwise,
    // the text then stays.
    QByteArray takeUnterminated();
    bool holdsText() const { return !held.isEmpty(); }
    qsizetype heldBytes() const { return held.size(); }

    // The reply in one line: from its first known word followed by ':' on;
    // empty when there is none.
    static QByteArray reply(const QByteArray &line);

private:
    // Keeps text behind what is held, at most the last MaxHeld bytes.
    void hold(QByteArrayView text);

    QByteArray held;
};
