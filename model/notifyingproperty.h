#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace PropertyValues {

// A written value in the member's type. An integer keeps the bits that fit,
// as the script engine stores a number into a narrower integer property. A
// floating value (a 32-bit unsigned field published as a script number,
// which holds every such value exactly) is taken as the script engine takes
// a number to an unsigned 32-bit integer: truncated toward zero, modulo 2^32,
// and 0 when it is not finite.
template <typename Stored, typename Published>
inline Stored narrowed(const Published &value)
{
    if constexpr (std::is_floating_point_v<Published> && std::is_integral_v<Stored>) {
        static_assert(std::is_same_v<Stored, uint32_t>, "a script number is kept in 32 unsigned bits");
        if (!std::isfinite(value))
            return 0;
        double wrapped = std::fmod(std::trunc(double(value)), 4294967296.0);
        if (wrapped < 0)
            wrapped += 4294967296.0;
        return Stored(wrapped);
    } else {
        return static_cast<Stored>(value);
    }
}

} // namespace PropertyValues

// A plain member property of a QObject: a getter, a setter that stores the
// value only when it differs and then emits the given signal (list types
// compare element by element through their operator==), and the member
// m_<name>. The signal must be declared by the class (or a base class).
// Classes may also set m_<name> directly where a change must not be
// announced (resets, readers). <name>_member<Class>() names the member for
// a record table, whose reader fills it without a QVariant (see
// RecordFields::FieldDescriptor::into).
#define NOTIFYING_PROPERTY(Type, name, setter, signal) \
    STORED_PROPERTY(Type, Type, name, setter, signal, )

// The same with a normalising function applied to a written value before it
// is compared and stored (a list cut to the device field's width, a signed
// byte kept in an int).
#define NORMALIZED_PROPERTY(Type, name, setter, signal, normalize) \
    STORED_PROPERTY(Type, Type, name, setter, signal, normalize)

// A property published as one type and kept in another: an int (a type the
// QML tools know) held in the device field's 8 or 16 bits, where a written
// value keeps only the bits that fit; or a double holding a 32-bit unsigned
// field (see PropertyValues::narrowed). The getter returns the stored type.
#define NARROWED_PROPERTY(Published, Stored, name, setter, signal) \
    STORED_PROPERTY(Published, Stored, name, setter, signal, )

#define STORED_PROPERTY(Published, Stored, name, setter, signal, normalize) \
    Q_PROPERTY(Published name READ name WRITE setter NOTIFY signal)\
public:                                                                     \
    Stored name() const { return m_##name; }                                \
    template <typename Self>                                                \
    static constexpr auto name##_member() { return &Self::m_##name; }       \
    void setter(std::add_const_t<Published> &newValue)                      \
    {                                                                       \
        const std::add_const_t<Stored> value = PropertyValues::narrowed<Stored>(normalize(newValue)); \
        if (m_##name == value)                                              \
            return;                                                         \
        m_##name = value;                                                   \
        emit signal();                                                      \
    }                                                                       \
                                                                            \
private:                                                                    \
    Stored m_##name {};
