#pragma once

#include "framecodec.h"

class IncomingDispatch;
class Velmo;

// The power module's boot loader: its presence while it waits for a
// firmware, and the answers of a firmware upload, handed to the uploader.
class BootLoaderHandler
{
public:
    explicit BootLoaderHandler(Velmo &kernel) : k(kernel) {}
    void attach(IncomingDispatch &dispatch);

    void keepOnline(const Frame::FrameHeader &h);
    void uploadAnswer(const Frame::FrameHeader &h);

private:
    Velmo &k;
};
