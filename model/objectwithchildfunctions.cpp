/*
 * Edits the configuration bits, the order list, the operator bits and the count of a function's
 * children. Every setter emits settingsChanged() only on a real change, and every list edit emits
 * it once. The code treats operator bit k as belonging to child k+1, with child 0 having none.
 * That is why removing or moving a child also shifts or swaps the operator bits that travel with
 * it.
 */
#include "objectwithchildfunctions.h"

// All 16 slots start at 0, the same shape that setFunctionsOrder and removeChildFunc keep.
ObjectWithChildFunctions::ObjectWithChildFunctions(QObject *parent)
    : QObject(parent), m_functionsOrder(ChildSlots, 0)
{
}

void ObjectWithChildFunctions::setConfigBits(uint32_t value)
{
    if (m_configBits == value)
        return;
    m_configBits = value;
    emit settingsChanged();
}

void ObjectWithChildFunctions::setFunctionsOrder(const QList<uint8_t> &value)
{
    // The list always keeps its 16 slots, whatever the caller hands in.
    const QList<uint8_t> list = fitted(value, ChildSlots);
    if (m_functionsOrder == list)
        return;
    m_functionsOrder = list;
    emit settingsChanged();
}

void ObjectWithChildFunctions::setOperatorsBetweenFunctions(uint16_t value)
{
    if (m_operatorsBetweenFunctions == value)
        return;
    m_operatorsBetweenFunctions = value;
    emit settingsChanged();
}

void ObjectWithChildFunctions::setFunctionsCount(uint8_t value)
{
    if (m_functionsCount == value)
        return;
    m_functionsCount = value;
    emit settingsChanged();
}

bool ObjectWithChildFunctions::hasChild(uint8_t id) const
{
    // Bounded by both the count and the list size, so a count above 16 never reads past the list.
    const int count = qMin(int(m_functionsCount), int(m_functionsOrder.size()));
    for (int i = 0; i < count; ++i) {
        if (m_functionsOrder.at(i) == id)
            return true;
    }
    return false;
}

bool ObjectWithChildFunctions::removeChildFunc(int index)
{
    if (index < 0 || index >= ChildSlots || index >= int(m_functionsCount))
        return false;
    // Removing and then appending 0 keeps 16 slots, with the freed slot at the end.
    m_functionsOrder.removeAt(index);
    m_functionsOrder.append(0);
    const uint32_t value = m_operatorsBetweenFunctions;
    // Child 0 owns no operator, so bit 0, which belonged to the old child 1, is dropped and the
    // rest shift down; for example, 0b1010 becomes 0b101.
    if (index == 0) {
        m_operatorsBetweenFunctions = uint16_t(value >> 1);
    } else {
        // For index 2 and bits 0b1101, low keeps bit 0 (1) and high moves bits 2 and up (0b11)
        // down to start at bit 1 (0b110), giving 0b111; bit 1, the operator of the removed child,
        // is gone.
        const uint32_t low = value & ((1u << (index - 1)) - 1u);
        const uint32_t high = (value >> index) << (index - 1);
        m_operatorsBetweenFunctions = uint16_t(low | high);
    }
    if (m_functionsCount > 0)
        --m_functionsCount;
    emit settingsChanged();
    return true;
}

bool ObjectWithChildFunctions::moveUpChildFunc(int index)
{
    if (index < 1 || index >= ChildSlots)
        return false;
    m_functionsOrder.swapItemsAt(index - 1, index);
    // Moving child 1 up to slot 0 swaps no bits, because only one of the two children owns an
    // operator and the new first child must not have one.
    if (index >= 2)
        m_operatorsBetweenFunctions = swapBits(m_operatorsBetweenFunctions, index - 2, index - 1);
    emit settingsChanged();
    return true;
}

bool ObjectWithChildFunctions::moveDownChildFunc(int index)
{
    // The last child has no successor to trade places with.
    if (index < 0 || index + 1 >= ChildSlots || index + 1 >= int(m_functionsCount))
        return false;
    m_functionsOrder.swapItemsAt(index, index + 1);
    // From index 1 on, the operators of both children move with them; at index 0 the one bit
    // already stays in front of the new child 1.
    if (index >= 1)
        m_operatorsBetweenFunctions = swapBits(m_operatorsBetweenFunctions, index - 1, index);
    emit settingsChanged();
    return true;
}

void ObjectWithChildFunctions::changeConfigBit(uint8_t bitNum, bool newState)
{
    // Bit numbers above 31 are ignored, because a shift of 32 or more would be undefined for a
    // 32-bit value.
    if (bitNum > 31)
        return;
    const uint32_t mask = 1u << bitNum;
    // Goes through setConfigBits, so no signal is emitted when the bit already has the requested
    // state.
    setConfigBits(newState ? (m_configBits | mask) : (m_configBits & ~mask));
}

QList<uint8_t> ObjectWithChildFunctions::fitted(const QList<uint8_t> &list, int size)
{
    // mid cuts a longer list down to size, and the loop pads a shorter one; for example, 3 entries
    // with size 16 get 13 zeros appended.
    QList<uint8_t> out = list.mid(0, size);
    while (out.size() < size)
        out.append(0);
    return out;
}

uint16_t ObjectWithChildFunctions::swapBits(uint16_t value, int a, int b)
{
    const bool bitA = (value >> a) & 1u;
    const bool bitB = (value >> b) & 1u;
    // Equal bits make the swap a no-op; otherwise flipping both bits exchanges them, so 0b01 with
    // a=0 and b=1 becomes 0b10.
    if (bitA == bitB)
        return value;
    return uint16_t(value ^ ((1u << a) | (1u << b)));
}
