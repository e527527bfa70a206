#pragma once

#include <type_traits>

// A plain member property of a QObject: a getter, a setter that stores the
// value only when it differs and then emits the given signal (list types
// compare element by element through their operator==), and the member
// m_<name>. The signal must be declared by the class. Classes may also set
// m_<name> directly where a change must not be announced (resets, readers).
#define NOTIFYING_PROPERTY(Type, name, setter, signal) \
    NORMALIZED_PROPERTY(Type, name, setter, signal, )

// The same with a normalising function applied to a written value before it
// is compared and stored (a list cut to the device field's width, a signed
// byte kept in an int).
#define NORMALIZED_PROPERTY(Type, name, setter, signal, normalize)      \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY signal)          \
public:                                                                 \
    Type name() const { return m_##name; }                              \
    void setter(std::add_const_t<Type> &newValue)                       \
    {                                                                   \
        const std::add_const_t<Type> value = normalize(newValue);       \
        if (m_##name == value)                                          \
            return;                                                     \
        m_##name = value;                                               \
        emit signal();                                                  \
    }                                                                   \
                                                                        \
private:                                                                \
    Type m_##name {};
