// The reply of the device's small web page to HttpRawPost: the socket read
// loop's gathering of the reply as it arrives in pieces (bounded, the first
// piece that completes the header block decides), then the status line and
// the body after the header block.
//
// Input: byte 0 is the size of the pieces, the rest is the reply.

#include "fuzzer.h"

#include "httprawpost.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype step = 1 + data[0];
    const QByteArray reply = FuzzSupport::bytes(data + 1, size - 1);
    QByteArray buffer;
    HttpRawPost::ReadState state = HttpRawPost::ReadState::Incomplete;
    for (qsizetype at = 0; at < reply.size() && state == HttpRawPost::ReadState::Incomplete; at += step)
        state = HttpRawPost::appendRead(buffer, QByteArrayView(reply).sliced(at, qMin(step, reply.size() - at)));
    if (buffer.size() > HttpRawPost::MaxReplySize)
        std::abort();
    if (state == HttpRawPost::ReadState::HeaderComplete) {
        HttpRawPost::parseStatus(buffer);
        const QString body = HttpRawPost::replyBody(buffer);
        FuzzSupport::touch(body.constData(), size_t(body.size()) * sizeof(QChar));
    } else if (!HttpRawPost::replyBody(buffer).isEmpty()) {
        // A reply that ends before its header block has no body.
        std::abort();
    }
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    const QByteArray page = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"
                            "<html><body>ssid=Velmo_7_1234;pass=12345678</body></html>";
    seeds << QByteArray(1, '\xff') + page << QByteArray(1, '\0') + page << QByteArray(1, '\x10') + page;
    seeds << QByteArray(1, '\x20') + "HTTP/1.1 404 Not Found\r\n\r\n";
    seeds << QByteArray(1, '\x03') + "garbage without an end";
    // A peer that never ends its header block.
    seeds << QByteArray(1, '\xff') + "HTTP/1.0 200 OK\r\n" + QByteArray(HttpRawPost::MaxReplySize, 'x');
    return seeds;
}
