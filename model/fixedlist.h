#pragma once

#include <QDebug>
#include <QList>
#include <type_traits>

// Settings lists keep the fixed length of their device records. A
// replacement is accepted only with exactly `count` entries (and, for object
// lists, no empty entry); returns whether the member changed.
template <typename T>
bool assignFixedList(QList<T> &member, const QList<T> &list, qsizetype count, const char *what)
{
    if (list.size() != count) {
        qWarning().nospace() << what << " needs " << count << " entries, got " << list.size();
        return false;
    }
    if constexpr (std::is_pointer_v<T>) {
        if (list.contains(nullptr)) {
            qWarning().nospace() << what << " holds an empty entry";
            return false;
        }
    }
    if (member == list)
        return false;
    member = list;
    return true;
}
