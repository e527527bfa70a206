/*
 * Root model that fills its children from a full dash image and tracks per-section change flags.
 * The constructor builds the common settings and the extra object first, because createSensors
 * picks unit names by the common settings' language. The extra object's hasChangesUpdated drives
 * extraSettingsHasChanges, and clearing the overall flag walks every section flag down. fromStruct
 * copies the skin cells raw and shapes them lazily on the next skinsPos read; reloadFromStruct
 * replays the last image and clears the flags.
 */
#include "velmosettings.h"

#include "dashimage.h"
#include "sectionflag.h"
#include "sensorcatalogue.h"
#include "skinspos.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmoenums.h"
#include "velmoextrasettings.h"

#include <cstring>

// The list setters demand exactly ListSize entries, so that length must equal the image's record
// counts for every slot to have a record.
static_assert(VelmoSettings::ListSize == DashImage::SensorsCount && VelmoSettings::ListSize == DashImage::CustomAnalogCount,
              "one model entry per image record");

namespace {

// Every list setter refuses a list shorter or longer than 32, or one holding null.
template <typename T>
bool isFullList(const QList<T *> &list)
{
    return list.size() == VelmoSettings::ListSize && !list.contains(nullptr);
}

} // namespace

VelmoSettings::VelmoSettings(QObject *parent)
    : QObject(parent)
{
    m_commonSettings = new ThePreferenceTransport(this);
    m_extra = new VelmoExtraSettings(this);
    // A change inside the extra settings raises this object's extraSettingsHasChanges through this
    // connection.
    connect(m_extra, &VelmoExtraSettings::hasChangesUpdated, this,
            &VelmoSettings::setExtraSettingsHasChanges);
    createSensors();
    createCustomSensors();
    for (int i = 0; i < ListSize; ++i)
        m_customAnalogSensors.append(new TheCustomAnalogSensor(this));
}

// ---- list and object properties ----

QVariantList VelmoSettings::skinsPos() const
{
    // The nested list is rebuilt from the raw record only after fromStruct or setSkinsPos marks it
    // stale; the mutable cache lets this const getter fill it.
    if (!m_skinsPosShaped) {
        m_skinsPos = SkinsPos::read(m_skinsPosRecord);
        m_skinsPosShaped = true;
    }
    return m_skinsPos;
}

void VelmoSettings::setSkinsPos(const QVariantList &value)
{
    // Shaped as the record takes it: the cells decide whether it changed.
    SkinsPosStruct record;
    SkinsPos::write(value, record);
    if (std::memcmp(&record, &m_skinsPosRecord, sizeof record) == 0)
        return;
    m_skinsPosRecord = record;
    // Marks the cache stale so the next skinsPos read reshapes it from the new record; no section
    // flag is raised here, only dataChanged.
    m_skinsPosShaped = false;
    emit dataChanged();
}

void VelmoSettings::setSensors(const QList<TheSensorConfig *> &value)
{
    if (value == m_sensors || !isFullList(value))
        return;
    m_sensors = value;
    emit dataChanged();
}

void VelmoSettings::setCustomSensors(const QList<TheSensorConfig *> &value)
{
    if (value == m_customSensors || !isFullList(value))
        return;
    m_customSensors = value;
    emit dataChanged();
}

void VelmoSettings::setCustomAnalogSensors(const QList<TheCustomAnalogSensor *> &value)
{
    if (value == m_customAnalogSensors || !isFullList(value))
        return;
    m_customAnalogSensors = value;
    emit dataChanged();
}

void VelmoSettings::setCommonSettings(ThePreferenceTransport *value)
{
    if (value == m_commonSettings || !value)
        return;
    m_commonSettings = value;
    emit dataChanged();
}

void VelmoSettings::setExtra(VelmoExtraSettings *value)
{
    if (value == m_extra || !value)
        return;
    // The old object is no longer forwarded, so it can't raise extraSettingsHasChanges; it stays a
    // child and is not deleted here.
    disconnect(m_extra, &VelmoExtraSettings::hasChangesUpdated, this,
               &VelmoSettings::setExtraSettingsHasChanges);
    m_extra = value;
    connect(m_extra, &VelmoExtraSettings::hasChangesUpdated, this,
            &VelmoSettings::setExtraSettingsHasChanges);
    emit dataChanged();
}

// ---- change flags ----

void VelmoSettings::setHasChanges(bool value)
{
    if (value == m_hasChanges)
        return;
    m_hasChanges = value;
    emit hasChangesUpdated();
    // Raising the overall flag touches no section; only clearing it fans out.
    if (m_hasChanges)
        return;
    // A handler that raises a flag again raises hasChanges again through
    // that flag's setter; the clearing goes on with the flags not yet visited.
    setSkinsPosHasChanges(false);
    setSensorsHasChanges(false);
    setCustomSensorsHasChanges(false);
    setCommonSettingsHasChanges(false);
    setCustomAnalogSensorsHasChanges(false);
    setExtraSettingsHasChanges(false);
    // Cleared directly too, so the CAN flag ends false whatever state the extra object's overall
    // flag was in.
    m_extra->setCustomCanHasChanges(false);
}

void VelmoSettings::setSkinsPosHasChanges(bool value)
{
    setSectionFlag(this, m_skinsPosHasChanges, value, &VelmoSettings::skinsPosUpdated);
}

void VelmoSettings::setSensorsHasChanges(bool value)
{
    setSectionFlag(this, m_sensorsHasChanges, value, &VelmoSettings::sensorsUpdated);
}

void VelmoSettings::setCustomSensorsHasChanges(bool value)
{
    setSectionFlag(this, m_customSensorsHasChanges, value, &VelmoSettings::customSensorsUpdated);
}

void VelmoSettings::setCommonSettingsHasChanges(bool value)
{
    setSectionFlag(this, m_commonSettingsHasChanges, value, &VelmoSettings::commonSettingsUpdated);
}

void VelmoSettings::setCustomAnalogSensorsHasChanges(bool value)
{
    setSectionFlag(this, m_customAnalogSensorsHasChanges, value, &VelmoSettings::customAnalogSensorsUpdated);
}

void VelmoSettings::setExtraSettingsHasChanges(bool value)
{
    // The extra object follows first; when that changes its state, its
    // hasChangesUpdated brings this flag along from inside the call.
    m_extra->setHasChanges(value);
    setSectionFlag(this, m_extraSettingsHasChanges, value, &VelmoSettings::extraSettingsUpdated);
}

void VelmoSettings::setSensorHasChanges(quint8 sensId)
{
    // Ids above 99 are custom sensors; e.g. id 105 raises customSensorsHasChanges, id 7
    // sensorsHasChanges. Each flag is raised only while clear, so repeated edits signal once.
    if (sensId > 99) {
        if (!m_customSensorsHasChanges)
            setCustomSensorsHasChanges(true);
    } else if (!m_sensorsHasChanges) {
        setSensorsHasChanges(true);
    }
}

// ---- language and ECU ----

void VelmoSettings::setIsRu(quint8 newIsRu)
{
    if (m_commonSettings->isRu() == newIsRu)
        return;
    m_commonSettings->setIsRu(newIsRu);
    emit dataChanged();
    setCommonSettingsHasChanges(true);
    // Built-in names depend on the language; custom names do not.
    for (TheSensorConfig *s : std::as_const(m_sensors))
        emit s->dataChanged();
}

void VelmoSettings::setCurrEcu(quint8 e)
{
    if (m_commonSettings->currEcuProtocol() == e)
        return;
    m_commonSettings->setCurrEcuProtocol(e);
    setCommonSettingsHasChanges(true);
    // The sensors flag is raised on the first sensor whose call reports a dropped ECU source;
    // later drops find it already set.
    for (quint8 i = 0; i < m_sensors.size(); ++i) {
        if (m_sensors.at(i)->dropEcuSourceUnlessSupported(e) && !m_sensorsHasChanges)
            setSensorsHasChanges(true);
    }
}

quint8 VelmoSettings::sensorOwnerIsRu() const
{
    return m_commonSettings->isRu();
}

quint8 VelmoSettings::sensorOwnerEcuProtocol() const
{
    return m_commonSettings->currEcuProtocol();
}

TheSensorConfig *VelmoSettings::sensorOwnerBuiltIn(int position) const
{
    return position >= 0 && position < m_sensors.size() ? m_sensors.at(position) : nullptr;
}

// ---- lookups ----

QList<quint8> VelmoSettings::getActiveSensorsList()
{
    QList<quint8> ids;
    for (const TheSensorConfig *s : std::as_const(m_sensors)) {
        if (s->enable())
            ids.append(s->sensorID());
    }
    for (const TheSensorConfig *s : std::as_const(m_customSensors)) {
        if (s->enable())
            ids.append(s->sensorID());
    }
    return ids;
}

QString VelmoSettings::getSensorName(quint8 sensID)
{
    // Ids 100 and up index the custom list at id - 100, e.g. 103 gives custom entry 3; ids 32..99
    // and out-of-range ids give the placeholder text.
    if (sensID < m_sensors.size())
        return m_sensors.at(sensID)->sensorName();
    if (sensID > 99 && sensID - 100 < m_customSensors.size())
        return m_customSensors.at(sensID - 100)->sensorName();
    return QStringLiteral("---");
}

TheSensorConfig *VelmoSettings::sensorById(quint8 id, const QList<TheSensorConfig *> &circuitSensors) const
{
    if (id < 32)
        return id < m_sensors.size() ? m_sensors.at(id) : nullptr;
    if (id >= 100 && id < 164)
        return id - 100 < m_customSensors.size() ? m_customSensors.at(id - 100) : nullptr;
    if (id >= 164 && id < 180)
        return id - 164 < circuitSensors.size() ? circuitSensors.at(id - 164) : nullptr;
    return nullptr;
}

// ---- catalogue ----

void VelmoSettings::createSensors()
{
    // Units follow the language at build time; setIsRu does not rebuild rows, it only re-emits
    // each built-in sensor's dataChanged.
    const QStringList &units = m_commonSettings->isRu() ? unitNamesRu() : unitNamesEn();
    // The old rows stay children of this object, so references the screens
    // still hold remain valid.
    m_sensors.clear();
    for (int id = 0; id < BuiltInSensorCount; ++id)
        m_sensors.append(createBuiltInSensor(this, id, units));
    // Blank rows pad the catalogue sensors up to the 32 entries the setters and image loops
    // expect.
    while (m_sensors.size() < ListSize)
        m_sensors.append(createBlankSensor(this));
}

void VelmoSettings::createCustomSensors()
{
    m_customSensors.clear();
    for (int i = 0; i < CustomSensorCount; ++i)
        m_customSensors.append(createCustomSensor(this, FirstCustomSensorId + i));
}

// ---- image ----

void VelmoSettings::fromStruct(const quint8 *image)
{
    if (!image)
        return;
    // Skin cells are copied as raw bytes and shaped only on the next skinsPos() read.
    std::memcpy(&m_skinsPosRecord, DashImage::skinsPos(image), sizeof m_skinsPosRecord);
    m_skinsPosShaped = false;
    // Each loop stops at the shorter of the model list and the image's record count.
    for (int i = 0; i < m_sensors.size() && i < DashImage::SensorsCount; ++i)
        m_sensors.at(i)->fromStruct(*DashImage::sensor(image, i));
    for (int i = 0; i < m_customSensors.size() && i < DashImage::CustomSensorsCount; ++i)
        m_customSensors.at(i)->fromStruct(*DashImage::customSensor(image, i));
    m_commonSettings->fromStruct(DashImage::common(image));
    for (int i = 0; i < m_customAnalogSensors.size() && i < DashImage::CustomAnalogCount; ++i)
        m_customAnalogSensors.at(i)->fromStruct(DashImage::customAnalog(image, i));
    m_extra->fromStruct(DashImage::extra(image));
    // Only the pointer is kept, so reloadFromStruct reads whatever the buffer holds at that time.
    m_lastImage = image;
    emit dataChanged();
}

void VelmoSettings::reloadFromStruct()
{
    if (!m_lastImage)
        return;
    fromStruct(m_lastImage);
    // Reloading discards edits: children are refilled first, then every flag is cleared; with no
    // image yet, nothing happens and the flags stay.
    setHasChanges(false);
}

void VelmoSettings::writeSensors(quint8 *image)
{
    DashImage::writeSensors(image, m_sensors);
}

void VelmoSettings::writeCustomSensors(quint8 *image)
{
    DashImage::writeCustomSensors(image, m_customSensors);
}
