#pragma once

#include "notifyingproperty.h"

#include <QList>
#include <QObject>
#include <cstdint>

// Common part of a power-module output and a logic function: a set of
// configuration bits and an ordered list of up to 16 child functions joined
// by AND/OR operators. Subclasses publish the fields as properties.
class ObjectWithChildFunctions : public QObject
{
    Q_OBJECT
public:
    static constexpr int ChildSlots = 16;

    explicit ObjectWithChildFunctions(QObject *parent = nullptr);

    uint32_t configBits() const { return m_configBits; }
    void setConfigBits(uint32_t value);
    // The bits as the subclasses publish them, a script number (see
    // PropertyValues::narrowed).
    void setConfigBitsNumber(double value) { setConfigBits(PropertyValues::narrowed<uint32_t>(value)); }
    bool hasConfigBit(int bitNum) const { return bitNum >= 0 && bitNum < 32 && (m_configBits >> bitNum) & 1u; }

    // Always 16 entries; the first functionsCount() are valid.
    QList<uint8_t> functionsOrder() const { return m_functionsOrder; }
    void setFunctionsOrder(const QList<uint8_t> &value);

    uint16_t operatorsBetweenFunctions() const { return m_operatorsBetweenFunctions; }
    void setOperatorsBetweenFunctions(uint16_t value);

    uint8_t functionsCount() const { return m_functionsCount; }
    void setFunctionsCount(uint8_t value);

    // True when id is among the first functionsCount() children.
    bool hasChild(uint8_t id) const;

    // The members behind the subclasses' properties, for their record
    // tables (see NOTIFYING_PROPERTY).
    template <typename Self>
    static constexpr auto configBits_member() { return &ObjectWithChildFunctions::m_configBits; }
    template <typename Self>
    static constexpr auto functionsOrder_member() { return &ObjectWithChildFunctions::m_functionsOrder; }
    template <typename Self>
    static constexpr auto operatorsBetweenFunctions_member() { return &ObjectWithChildFunctions::m_operatorsBetweenFunctions; }
    template <typename Self>
    static constexpr auto functionsCount_member() { return &ObjectWithChildFunctions::m_functionsCount; }

signals:
    void settingsChanged();

public slots:
    bool removeChildFunc(int index);
    bool moveUpChildFunc(int index);
    bool moveDownChildFunc(int index);
    void changeConfigBit(uint8_t bitNum, bool newState);

protected:
    // A list of exactly `size` entries: cut or padded with zeros.
    static QList<uint8_t> fitted(const QList<uint8_t> &list, int size);
    static uint16_t swapBits(uint16_t value, int a, int b);

    uint32_t m_configBits = 0;
    QList<uint8_t> m_functionsOrder;
    uint16_t m_operatorsBetweenFunctions = 0;
    uint8_t m_functionsCount = 0;
};
