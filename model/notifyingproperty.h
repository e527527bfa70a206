#pragma once

#include <type_traits>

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

// A property published as one type and kept in a narrower one (a uint held
// in the device field's 8 or 16 bits): a written value keeps only the bits
// that fit; the getter returns the stored type.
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
        const std::add_const_t<Stored> value = static_cast<Stored>(normalize(newValue)); \
        if (m_##name == value)                                              \
            return;                                                         \
        m_##name = value;                                                   \
        emit signal();                                                      \
    }                                                                       \
                                                                            \
private:                                                                    \
    Stored m_##name {};
