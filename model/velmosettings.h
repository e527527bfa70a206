#pragma once

#include "dashrecords.h"
#include "sensorowner.h"

#include <QList>
#include <QObject>
#include <QVariantList>

class TheSensorConfig;
class ThePreferenceTransport;
class TheCustomAnalogSensor;
class VelmoExtraSettings;

// Root of the dash settings model: owns the skin cells, the built-in and
// custom sensors, the common settings, the custom analog calibrations and
// the extra settings, fills them from the dash image and tracks which image
// sections the user has changed.
class VelmoSettings : public QObject, public DashSensorOwner
{
    Q_OBJECT
    Q_INTERFACES(DashSensorOwner)
    Q_PROPERTY(QVariantList skinsPos READ skinsPos WRITE setSkinsPos NOTIFY dataChanged)
    Q_PROPERTY(QList<TheSensorConfig *> sensors READ sensors WRITE setSensors NOTIFY dataChanged)
    Q_PROPERTY(QList<TheSensorConfig *> customSensors READ customSensors WRITE setCustomSensors NOTIFY dataChanged)
    Q_PROPERTY(ThePreferenceTransport *commonSettings READ commonSettings WRITE setCommonSettings NOTIFY dataChanged)
    Q_PROPERTY(QList<TheCustomAnalogSensor *> customAnalogSensors READ customAnalogSensors WRITE setCustomAnalogSensors NOTIFY dataChanged)
    Q_PROPERTY(VelmoExtraSettings *extra READ extra WRITE setExtra NOTIFY dataChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges WRITE setHasChanges NOTIFY hasChangesUpdated)
    Q_PROPERTY(bool skinsPosHasChanges READ skinsPosHasChanges WRITE setSkinsPosHasChanges NOTIFY skinsPosUpdated)
    Q_PROPERTY(bool sensorsHasChanges READ sensorsHasChanges WRITE setSensorsHasChanges NOTIFY sensorsUpdated)
    Q_PROPERTY(bool customSensorsHasChanges READ customSensorsHasChanges WRITE setCustomSensorsHasChanges NOTIFY customSensorsUpdated)
    Q_PROPERTY(bool commonSettingsHasChanges READ commonSettingsHasChanges WRITE setCommonSettingsHasChanges NOTIFY commonSettingsUpdated)
    Q_PROPERTY(bool customAnalogSensorsHasChanges READ customAnalogSensorsHasChanges WRITE setCustomAnalogSensorsHasChanges NOTIFY customAnalogSensorsUpdated)
    Q_PROPERTY(bool extraSettingsHasChanges READ extraSettingsHasChanges WRITE setExtraSettingsHasChanges NOTIFY extraSettingsUpdated)

public:
    static constexpr int ListSize = 32;

    explicit VelmoSettings(QObject *parent = nullptr);

    QVariantList skinsPos() const;
    QList<TheSensorConfig *> sensors() const { return m_sensors; }
    QList<TheSensorConfig *> customSensors() const { return m_customSensors; }
    ThePreferenceTransport *commonSettings() const { return m_commonSettings; }
    QList<TheCustomAnalogSensor *> customAnalogSensors() const { return m_customAnalogSensors; }
    VelmoExtraSettings *extra() const { return m_extra; }
    bool hasChanges() const { return m_hasChanges; }
    bool skinsPosHasChanges() const { return m_skinsPosHasChanges; }
    bool sensorsHasChanges() const { return m_sensorsHasChanges; }
    bool customSensorsHasChanges() const { return m_customSensorsHasChanges; }
    bool commonSettingsHasChanges() const { return m_commonSettingsHasChanges; }
    bool customAnalogSensorsHasChanges() const { return m_customAnalogSensorsHasChanges; }
    bool extraSettingsHasChanges() const { return m_extraSettingsHasChanges; }

    // A table of another shape is brought to 10 x 6 x 34 (missing cells 0).
    void setSkinsPos(const QVariantList &value);
    // Lists of another length than 32, or holding null, are refused.
    void setSensors(const QList<TheSensorConfig *> &value);
    void setCustomSensors(const QList<TheSensorConfig *> &value);
    void setCustomAnalogSensors(const QList<TheCustomAnalogSensor *> &value);
    // Null is refused.
    void setCommonSettings(ThePreferenceTransport *value);
    void setExtra(VelmoExtraSettings *value);

    void setHasChanges(bool value);
    void setSkinsPosHasChanges(bool value);
    void setSensorsHasChanges(bool value);
    void setCustomSensorsHasChanges(bool value);
    void setCommonSettingsHasChanges(bool value);
    void setCustomAnalogSensorsHasChanges(bool value);
    void setExtraSettingsHasChanges(bool value);

    // Fills every child from a full dash image of DashImage::Size bytes and
    // remembers the image for reloadFromStruct(); touches no change flag. The
    // image must outlive this object's use of it (the kernel's own buffer).
    void fromStruct(const quint8 *image);

    // Writes the sensor records of the image (DashImage::writeSensors).
    void writeSensors(quint8 *image);
    void writeCustomSensors(quint8 *image);

    // Rebuild the sensor lists from the catalogue; no flag, no signal.
    void createSensors();
    void createCustomSensors();

    // The sensor of id: 0..31 built-in list, 100..131 custom list, 164..179
    // circuitSensors (the kernel's lap sensors), each only when the list has
    // that entry; null for every other id. Serves the kernel's getSensor and
    // sensorById alike.
    TheSensorConfig *sensorById(quint8 id, const QList<TheSensorConfig *> &circuitSensors) const;

    // DashSensorOwner
    quint8 sensorOwnerIsRu() const override;
    quint8 sensorOwnerEcuProtocol() const override;
    TheSensorConfig *sensorOwnerBuiltIn(int position) const override;
    const SensorNameSource *sensorOwnerNames() const override { return m_sensorNames; }
    // The name lists the sensors show (held by the kernel).
    void setSensorNames(const SensorNameSource *names) { m_sensorNames = names; }

public slots:
    void setCurrEcu(quint8 e);
    void setIsRu(quint8 newIsRu);
    void setSensorHasChanges(quint8 sensId);
    QList<quint8> getActiveSensorsList();
    void reloadFromStruct();
    QString getSensorName(quint8 sensID);

signals:
    void dataChanged();
    void hasChangesUpdated();
    void skinsPosUpdated();
    void sensorsUpdated();
    void customSensorsUpdated();
    void customAnalogSensorsUpdated();
    void commonSettingsUpdated();
    void extraSettingsUpdated();

private:
    // The skins' cells as the image holds them; the nested list the screens
    // take is made from them when first asked for after a change.
    SkinsPosStruct m_skinsPosRecord {};
    mutable QVariantList m_skinsPos;
    mutable bool m_skinsPosShaped = false;
    QList<TheSensorConfig *> m_sensors;
    QList<TheSensorConfig *> m_customSensors;
    ThePreferenceTransport *m_commonSettings = nullptr;
    QList<TheCustomAnalogSensor *> m_customAnalogSensors;
    VelmoExtraSettings *m_extra = nullptr;
    bool m_hasChanges = false;
    bool m_skinsPosHasChanges = false;
    bool m_sensorsHasChanges = false;
    bool m_customSensorsHasChanges = false;
    bool m_customAnalogSensorsHasChanges = false;
    bool m_commonSettingsHasChanges = false;
    bool m_extraSettingsHasChanges = false;
    const quint8 *m_lastImage = nullptr;
    const SensorNameSource *m_sensorNames = nullptr;
};
