// The dash's log list payload (LogsFileListData) as the screens get it.

#include "fuzzer.h"

#include "loglists.h"

#include <QVariantMap>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray payload = FuzzSupport::bytes(data, size);
    const QVariantList list = LogLists::logsFilesList(payload);
    if (list.size() > payload.size() / int(sizeof(LogListEntry)))
        std::abort();
    for (const QVariant &v : list) {
        const QVariantMap m = v.toMap();
        if (m.size() != 5)
            std::abort();
    }
    LogLists::isAcceptedPayload(payload);
    // A path or URL the user typed is text from outside too.
    LogLists::localPathFromUserPath(QString::fromUtf8(payload));
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QByteArray list;
    for (quint32 i = 0; i < 8; ++i) {
        LogListEntry e{quint8(i * 12), LogLists::FirstValidTime + i * 86400, LogLists::FirstValidTime + i * 86400 + 1800};
        list += QByteArray(reinterpret_cast<const char *>(&e), sizeof e);
    }
    LogListEntry unset{50, 12, 0xFFFFFFFFu};
    list += QByteArray(reinterpret_cast<const char *>(&unset), sizeof unset);
    return {list, list.left(9), QByteArray()};
}
