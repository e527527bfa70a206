#pragma once

// The change flag of one section of a settings tree: stores a new value,
// announces it with the section's signal and, when the flag is (still)
// raised after that, raises the owner's overall flag.
template <typename Owner>
void setSectionFlag(Owner *owner, bool &flag, bool value, void (Owner::*signal)())
{
    if (flag == value)
        return;
    flag = value;
    emit (owner->*signal)();
    if (flag)
        owner->setHasChanges(true);
}
