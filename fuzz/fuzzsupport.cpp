#include "fuzzer.h"

#include <QCoreApplication>

namespace FuzzSupport {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "velmo-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

quint32 touch(const void *data, size_t size)
{
    const auto *p = static_cast<const volatile quint8 *>(data);
    quint32 sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += p[i];
    return sum;
}

} // namespace FuzzSupport
