#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

// One input of the power module: its mode (Doz124ModesBits) and its name.
class PdmTicInput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint16_t config READ config WRITE setConfig NOTIFY settingsChanged)
    Q_PROPERTY(QString inputName READ inputName WRITE setInputName NOTIFY settingsChanged)

public:
    explicit PdmTicInput(QObject *parent = nullptr);

    uint16_t config() const { return m_config; }
    void setConfig(uint16_t value);
    QString inputName() const { return m_inputName; }
    void setInputName(const QString &value);

signals:
    void settingsChanged();

private:
    uint16_t m_config = 0;
    QString m_inputName;

    friend class PdmSettings;
};
