/*
 * Prepares a test process to run kernels against a local fake device. setUp must succeed before
 * startKernel, so the environment points the link at the fake's port.
 */
#include "kernelflow.h"

#include "linktiming.h"
#include "runguard.h"
#include "testsupport.h"
#include "velmo.h"

bool KernelFlow::setUp(QObject *owner, FakeDevice::Role role)
{
    TestSupport::setAppNames();
    if (!runGuard().tryToRun())
        return false;
    fake = new FakeDevice(role, owner);
    if (!fake->listen())
        return false;
    // Set only after listen() succeeds, because the port is known only then.
    qputenv("VELMO_DEVICE_HOST", "127.0.0.1");
    qputenv("VELMO_DEVICE_PORT", QByteArray::number(fake->port()));
    return true;
}

std::unique_ptr<Velmo> KernelFlow::startKernel(double scale)
{
    auto v = std::make_unique<Velmo>();
    v->setProperty("IsMobile", false);
    v->deviceLink()->setIntervalScale(IntervalScale(scale));
    return v;
}
