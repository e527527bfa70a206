#pragma once

// The C++ types of the QML module "NetHelpers" 1.0: the hand-built HTTP post
// to the device's web page and its reply.

#include "httprawpost.h"

#include <QtQml/qqml.h>

struct HttpRawPostRegistration
{
    Q_GADGET
    QML_FOREIGN(HttpRawPost)
    QML_NAMED_ELEMENT(HttpRawPost)
};

struct RawHttpReplyRegistration
{
    Q_GADGET
    QML_FOREIGN(RawHttpReply)
    QML_NAMED_ELEMENT(RawHttpReply)
};
