#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QtGlobal>
#include <deque>
#include <functional>

class QIODevice;
class QThreadPool;

// One gzip stream whose blocks are compressed in parallel: the text is cut
// into blocks, each block is raw-deflated at level 9 on a worker, primed
// with the 32 KiB of text before it as dictionary, and ends on a byte
// boundary (sync flush) so the blocks follow each other as one deflate
// stream. The CRC of the whole text is combined from the blocks' CRCs.
// Any gzip reader sees a single member that inflates to the text.
namespace GzipBlocks {

constexpr int DictionarySize = 32768;
constexpr int Level = 9;

// The 10-byte member header zlib writes for level 9 without a name or time.
QByteArray header();
// CRC-32 and length (modulo 2^32) of the text, little-endian.
QByteArray trailer(quint32 crc, qint64 size);

struct Block
{
    QByteArray bytes;   // raw deflate data
    quint32 crc = 0;    // CRC-32 of the block's text
    qint64 size = 0;    // length of the block's text
    bool ok = false;
};

// Raw deflate of the pieces (one block of text), primed with dictionary (the
// text right before the block, at most 32 KiB). A last block ends the
// deflate stream; any other ends with a sync flush.
Block deflateBlock(const QList<QByteArray> &pieces, const QByteArray &dictionary, bool last);

} // namespace GzipBlocks

// Writes one gzip stream to a device while the text is still being made:
// add() the text in order, finish() once. Blocks are compressed on pool and
// written in order as they complete; at most maxInFlight blocks wait at a
// time, which bounds the memory. written(count) is called after the
// compressed form of everything up to the add() that passed count has been
// written (the caller's progress).
class GzipBlockWriter
{
public:
    GzipBlockWriter(QIODevice &out, QThreadPool &pool, int maxInFlight);
    ~GzipBlockWriter();   // waits for blocks still being compressed

    // A block is cut at maxBlockSize bytes of text, or earlier once it holds
    // minBlockSize bytes and its counts have grown by countStep (so that
    // written() comes often enough), and at the end.
    qint64 minBlockSize = 64 * 1024;
    qint64 maxBlockSize = 256 * 1024;
    quint64 countStep = 0;
    std::function<void(quint64 count)> written;

    // False once a write or a block failed; nothing more is written then.
    bool add(const QByteArray &text, quint64 count);
    bool finish();

private:
    struct Pending
    {
        QFuture<GzipBlocks::Block> block;
        quint64 count;
    };
    void submit(bool last);
    bool drain(int keep);
    bool writeBytes(const QByteArray &bytes);

    QIODevice &m_out;
    QThreadPool &m_pool;
    int m_maxInFlight;
    quint64 m_submittedCount = 0;
    QList<QByteArray> m_pieces;
    qint64 m_piecesSize = 0;
    quint64 m_piecesCount = 0;
    QByteArray m_tail;   // the last DictionarySize bytes of the text so far
    std::deque<Pending> m_queue;
    quint32 m_crc = 0;
    qint64 m_size = 0;
    bool m_ok = true;
    bool m_started = false;
};
