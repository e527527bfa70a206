#pragma once

#include "fakedevice.h"

#include <memory>

class QObject;
class Velmo;

// What the tests that run a kernel against the fake device share: the
// program's names, the primary instance (only it opens the link), a fake
// device listening on 127.0.0.1 and the device endpoints pointing at it.
class KernelFlow
{
public:
    // For initTestCase; false when this process is not the primary instance
    // or the fake device cannot listen. The device is a child of owner.
    bool setUp(QObject *owner, FakeDevice::Role role = FakeDevice::Role::Dash);
    FakeDevice *device() const { return fake; }

    // A kernel as the flows run it: desktop, link timers scaled down.
    static std::unique_ptr<Velmo> startKernel(double scale = 0.05);

private:
    FakeDevice *fake = nullptr;
};
