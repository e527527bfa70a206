/*
 * Binds VelmoLamp's four properties to a lamp record through one field table: channel type,
 * channel, and flag bits 0 and 1. The remaining flag bits and the reserved byte are written as
 * zero, so fromStruct and toStruct mirror each other.
 */
#include "velmolamp.h"

namespace {

using S = LampStruct;
using Owner = VelmoLamp;

constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(S, inChannelType),
    RECORD_MEMBER(S, inChannel),
    RECORD_MEMBER_BITS(isInverse, S, flags, 0, 1),
    RECORD_MEMBER_BITS(isPullUp, S, flags, 1, 1),
    RECORD_ZERO_BITS(S, flags, 2, 6),
    RECORD_ZERO(S, reserved),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

VelmoLamp::VelmoLamp(QObject *parent)
    : QObject(parent)
{
}

const RecordLayout &VelmoLamp::fieldLayout()
{
    return Layout;
}

void VelmoLamp::fromStruct(const LampStruct *r)
{
    RecordFields::loadAndNotify(this, Layout, r, &VelmoLamp::dataChanged);
}

void VelmoLamp::toStruct(LampStruct *r) const
{
    RecordFields::store(this, Layout, r);
}
