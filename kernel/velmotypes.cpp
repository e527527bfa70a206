#include "velmotypes.h"

#include "httprawpost.h"
#include "velmoenums.h"

#include <QQmlEngine>

void registerVelmoTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    qmlRegisterType<VelmoEnums>("VELMO", 1, 0, "VelmoEnums");
    qmlRegisterType<HttpRawPost>("NetHelpers", 1, 0, "HttpRawPost");
    qmlRegisterType<RawHttpReply>("NetHelpers", 1, 0, "RawHttpReply");
}
