/*
 * Streams one gzip member whose deflate work runs on a thread pool. deflateBlock raw-deflates one
 * block of text, primed with the text before it as dictionary. GzipBlockWriter collects added text
 * into pieces until a block is cut. submit() hands a copy of the pieces and the current tail to a
 * worker, then advances the tail. drain() pops futures from the front of the queue in submission
 * order, writes each block's bytes and folds its CRC into the running CRC with crc32_combine.
 * finish() must come once, after the last add(), to submit the final block, wait for all blocks
 * and write the trailer.
 */
#include "gzipblocks.h"

#include "exportworkers.h"

#include <QIODevice>
#include <QThreadPool>
#include <QtEndian>
#include <QtConcurrent/QtConcurrentRun>
#include <zlib.h>

#include <cstring>

namespace GzipBlocks {

QByteArray header()
{
    // Magic, deflate, no flags, no time, "best compression", Unix.
    return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10);
}

QByteArray trailer(quint32 crc, qint64 size)
{
    // The length field keeps only the low 32 bits of the size: 5368709120 bytes of text is stored
    // as 1073741824.
    const quint32 words[2] = {qToLittleEndian(crc), qToLittleEndian(quint32(quint64(size)))};
    return QByteArray(reinterpret_cast<const char *>(words), 8);
}

Block deflateBlock(const QList<QByteArray> &pieces, const QByteArray &dictionary, bool last)
{
    Block b;
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    // Window bits of -15 give raw deflate, with no zlib header or checksum, because the gzip
    // header and trailer are written by the caller. If init fails, the block comes back empty with
    // ok false.
    if (deflateInit2(&zs, Level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return b;
    // right() returns the whole array when it is shorter than 32 KiB, so a short history is used
    // as it is.
    const QByteArray dict = dictionary.right(DictionarySize);
    bool ok = dict.isEmpty()
              || deflateSetDictionary(&zs, reinterpret_cast<const Bytef *>(dict.constData()), uInt(dict.size())) == Z_OK;
    qint64 total = 0;
    for (const QByteArray &p : pieces)
        total += p.size();
    // The bound of one deflate call plus room for the flush markers.
    b.bytes.resize(qsizetype(deflateBound(&zs, uLong(total))) + 64);
    qint64 produced = 0;
    for (int i = 0; ok && i < pieces.size(); ++i) {
        const QByteArray &p = pieces.at(i);
        // The CRC is chained piece by piece, starting from 0, so b.crc ends as the CRC of the
        // whole block's text.
        b.crc = quint32(crc32(b.crc, reinterpret_cast<const Bytef *>(p.constData()), uInt(p.size())));
        b.size += p.size();
        const bool final = i + 1 == pieces.size();
        // Only the block's last piece flushes, so all pieces compress as one run. The sync flush
        // ends the block on a byte boundary for the next block to follow; Z_FINISH ends the
        // stream.
        const int flush = !final ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(p.constData()));
        zs.avail_in = uInt(p.size());
        int ret = Z_OK;
        // The loop goes on while the output buffer was filled (more output may be pending), input
        // is left, or a finish has not yet reported the stream end.
        do {
            // The buffer doubles whenever it is full, since the estimate made before the loop can
            // be exceeded.
            if (produced == b.bytes.size())
                b.bytes.resize(b.bytes.size() * 2);
            zs.next_out = reinterpret_cast<Bytef *>(b.bytes.data() + produced);
            zs.avail_out = uInt(b.bytes.size() - produced);
            const uInt before = zs.avail_out;
            ret = deflate(&zs, flush);
            produced += before - zs.avail_out;
            // Only Z_STREAM_ERROR fails the block; other return codes just keep the loop going.
            if (ret == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
        } while (zs.avail_out == 0 || zs.avail_in != 0 || (flush == Z_FINISH && ret != Z_STREAM_END));
    }
    // With no pieces the loop never ran, but the stream still needs its end, or the flush marker
    // that keeps the next block aligned.
    if (ok && pieces.isEmpty()) {
        // An empty block: only the end of the stream or a flush marker.
        zs.next_out = reinterpret_cast<Bytef *>(b.bytes.data());
        zs.avail_out = uInt(b.bytes.size());
        const int ret = deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
        produced = b.bytes.size() - zs.avail_out;
        ok = ret == (last ? Z_STREAM_END : Z_OK);
    }
    deflateEnd(&zs);
    // The unused capacity is cut off, so only the produced deflate data is written.
    b.bytes.truncate(produced);
    b.ok = ok;
    return b;
}

} // namespace GzipBlocks

// maxInFlight is clamped to at least 1, so the drain(m_maxInFlight - 1) in add() never gets a
// negative limit.
GzipBlockWriter::GzipBlockWriter(QIODevice &out, QThreadPool &pool, int maxInFlight)
    : m_out(out), m_pool(pool), m_maxInFlight(qMax(1, maxInFlight))
{
}

GzipBlockWriter::~GzipBlockWriter()
{
    // Every queued future is waited on, so no block of this writer is still compressing on the
    // pool after it is gone.
    for (Pending &p : m_queue)
        p.block.waitForFinished();
}

bool GzipBlockWriter::writeBytes(const QByteArray &bytes)
{
    // A short write counts as failure. Once m_ok is false, no further bytes reach the device.
    if (m_ok && m_out.write(bytes) != bytes.size())
        m_ok = false;
    return m_ok;
}

bool GzipBlockWriter::add(const QByteArray &text, quint64 count)
{
    if (!m_ok)
        return false;
    // The header goes out on the first add(), so a writer that is never used writes nothing.
    if (!m_started) {
        m_started = true;
        if (!writeBytes(GzipBlocks::header()))
            return false;
    }
    // Empty text adds no piece but still updates the count, so progress can advance.
    if (!text.isEmpty()) {
        m_pieces.append(text);
        m_piecesSize += text.size();
    }
    m_piecesCount = count;
    // With the defaults (countStep 0), the unsigned count difference is always at least 0. A block
    // is then cut as soon as it holds 65536 bytes.
    if (m_piecesSize >= maxBlockSize
        || (m_piecesSize >= minBlockSize && m_piecesCount - m_submittedCount >= countStep))
        submit(false);
    // With maxInFlight 4, this writes any finished front blocks and waits until at most 3 are
    // queued.
    return drain(m_maxInFlight - 1);
}

bool GzipBlockWriter::finish()
{
    // finish() without any add() still writes the header, and the empty last block below gives a
    // valid empty gzip stream.
    if (!m_started && !add(QByteArray(), m_piecesCount))
        return false;
    if (!m_ok)
        return false;
    submit(true);
    // keep 0 waits for every queued block before the trailer.
    if (!drain(0))
        return false;
    return writeBytes(GzipBlocks::trailer(m_crc, m_size));
}

void GzipBlockWriter::submit(bool last)
{
    // The lambda captures these copies by value, so the worker uses the text as it was at
    // submission while m_pieces is cleared.
    const QList<QByteArray> pieces = m_pieces;
    const QByteArray dictionary = m_tail;
    const QThread *starter = QThread::currentThread();
    m_queue.push_back({QtConcurrent::run(&m_pool,
                                         [pieces, dictionary, last, starter] {
                                             ExportWorkers::yieldToTheWindow(starter);
                                             return GzipBlocks::deflateBlock(pieces, dictionary, last);
                                         }),
                       m_piecesCount});
    // The dictionary of the next block: the last 32 KiB of the text so far.
    QByteArray tail = m_tail;
    // Example: a 32768-byte tail followed by a 1000-byte piece drops the tail's first 1000 bytes.
    // A 40000-byte piece alone gives its last 32768 bytes.
    for (const QByteArray &p : pieces) {
        if (p.size() >= GzipBlocks::DictionarySize)
            tail = p.right(GzipBlocks::DictionarySize);
        else
            tail = (tail + p).right(GzipBlocks::DictionarySize);
    }
    m_tail = tail;
    m_pieces.clear();
    m_piecesSize = 0;
    // The next cut's count test measures growth from the count of this block.
    m_submittedCount = m_piecesCount;
}

bool GzipBlockWriter::drain(int keep)
{
    // Writes finished blocks in order; waits while more than keep are queued.
    while (m_ok && !m_queue.empty() && (int(m_queue.size()) > keep || m_queue.front().block.isFinished())) {
        // result() blocks when the front block is still running, which happens only when more than
        // keep are queued.
        const GzipBlocks::Block b = m_queue.front().block.result();
        const quint64 count = m_queue.front().count;
        m_queue.pop_front();
        if (!b.ok) {
            m_ok = false;
            break;
        }
        // m_crc starts at 0, the CRC of empty text, so the first combine yields the first block's
        // CRC.
        m_crc = quint32(crc32_combine(m_crc, b.crc, z_off_t(b.size)));
        m_size += b.size;
        if (!writeBytes(b.bytes))
            break;
        // count is the value recorded when the block was submitted, so progress follows the order
        // in which blocks are written.
        if (written)
            written(count);
    }
    return m_ok;
}
