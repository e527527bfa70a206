#include "thepreferencetransport.h"

#include "dashrecords.h"
#include "fixedtext.h"
#include "framecodec.h"
#include "recordlists.h"

#include <cstring>

using namespace RecordLists;

namespace {

QVariantList zeros(int n)
{
    QVariantList list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list.append(QVariant(0u));
    return list;
}

QVariantList zeroRows(int rows, int columns)
{
    QVariantList list;
    list.reserve(rows);
    for (int i = 0; i < rows; ++i)
        list.append(QVariant(zeros(columns)));
    return list;
}

// The first n bytes of data, shorter data padded with zeros.
void writeBytes(quint8 *dst, int n, const QByteArray &data)
{
    const int copied = qMin(n, int(data.size()));
    std::memcpy(dst, data.constData(), size_t(copied));
    std::memset(dst + copied, 0, size_t(n - copied));
}

} // namespace

ThePreferenceTransport::ThePreferenceTransport(QObject *parent)
    : QObject(parent)
    , m_skinsSettings(zeroRows(SkinsCount, SkinSettingsSize))
    , m_inputExtraPortAssigment(zeros(2))
    , m_inputCaptureCorrection(zeros(4))
    , m_gearRatios(zeros(24))
    , m_inputPortAssigment(zeros(4))
    , m_fansSettings(zeroRows(FanOutputsCount, OutputSettingsSize))
    , m_input16ChannelModuleSettings(zeros(16))
    , m_oilPressWarningLevels(zeros(20))
    , m_output3ChannelModuleSettings(zeroRows(FanOutputsCount, OutputSettingsSize))
    , m_pdmsSerial(zeros(3))
{
    m_logsSettings = new LogsSettings(this);
    m_gpsAccelerationMeasureSettings = new GpsAccelerationMeasureSettings(this);
}

void ThePreferenceTransport::assignList(QVariantList &member, const QVariantList &value)
{
    if (member == value)
        return;
    member = value;
    emit dataChanged();
}

void ThePreferenceTransport::setSkinsSettings(const QVariantList &newValue)
{
    assignList(m_skinsSettings, RecordLists::normalized2<quint8>(newValue));
}

void ThePreferenceTransport::setInputExtraPortAssigment(const QVariantList &newValue)
{
    assignList(m_inputExtraPortAssigment, RecordLists::normalized<quint8>(newValue));
}

void ThePreferenceTransport::setInputCaptureCorrection(const QVariantList &newValue)
{
    assignList(m_inputCaptureCorrection, RecordLists::normalized<quint32>(newValue));
}

void ThePreferenceTransport::setGearRatios(const QVariantList &newValue)
{
    assignList(m_gearRatios, RecordLists::normalized<quint16>(newValue));
}

void ThePreferenceTransport::setInputPortAssigment(const QVariantList &newValue)
{
    assignList(m_inputPortAssigment, RecordLists::normalized<quint8>(newValue));
}

void ThePreferenceTransport::setFansSettings(const QVariantList &newValue)
{
    assignList(m_fansSettings, RecordLists::normalized2<quint8>(newValue));
}

void ThePreferenceTransport::setInput16ChannelModuleSettings(const QVariantList &newValue)
{
    assignList(m_input16ChannelModuleSettings, RecordLists::normalized<quint8>(newValue));
}

void ThePreferenceTransport::setOilPressWarningLevels(const QVariantList &newValue)
{
    assignList(m_oilPressWarningLevels, RecordLists::normalized<quint16>(newValue));
}

void ThePreferenceTransport::setOutput3ChannelModuleSettings(const QVariantList &newValue)
{
    assignList(m_output3ChannelModuleSettings, RecordLists::normalized2<quint8>(newValue));
}

void ThePreferenceTransport::setPdmsSerial(const QVariantList &newValue)
{
    assignList(m_pdmsSerial, RecordLists::normalized<quint16>(newValue));
}

void ThePreferenceTransport::fromStruct(const CommonSettingsStruct *r)
{
    if (!r)
        return;

    m_currSkin = r->currSkin;
    m_can1BaudId = r->can1BaudId;
    m_currEcuProtocol = r->currEcuProtocol;
    m_isRu = r->isRu;
    m_skinsSettings = fromArray2(r->skinsSettings);

    m_ewp_minDuty = r->ewp_minDuty;
    m_ewp_TargetTemp = r->ewp_TargetTemp;
    m_ewp_PID_Kp = r->ewp_PID_Kp;
    m_ewp_PID_Ki = r->ewp_PID_Ki;
    m_ewp_PID_Kd = r->ewp_PID_Kd;
    m_lcdPwmDuty = r->lcdPwmDuty;
    m_shiftLightPwmDuty = r->shiftLightPwmDuty;
    m_autoBrightness = r->autoBrightness;
    m_lightSensorSensivity = r->lightSensorSensivity;
    m_animationsOnOff = r->animationsOnOff;
    m_tripA = r->tripA;
    m_tripB = r->tripB;
    m_settingsVer = r->settingsVer;
    m_velmoSerialNum = r->velmoSerialNum;
    m_secondVelmoSerialNum = r->secondVelmoSerialNum;
    m_offsetFromUtc_seconds = r->offsetFromUtc_seconds;

    m_inputExtraPortAssigment = fromArray(r->inputExtraPortAssigment, 2);
    m_inputCaptureCorrection = fromArray(r->inputCaptureCorrection, 4);
    m_gearsCount = r->gearsCount;
    m_diffRatio = r->diffRatio;
    m_wheelCircleLenght = r->wheelCircleLenght;
    m_gearRatios = fromArray(r->gearRatios, 24);
    m_inputPortAssigment = fromArray(r->inputPortAssigment, 4);

    m_fansSettings = fromArray2(r->fansSettings);
    m_fuelLevelApproxTime = r->fuelLevelApproxTime;

    m_userLabel = FixedText::read(r->userLabel);
    m_userLogin = FixedText::read(r->userLogin);
    m_userPasswordHash = QByteArray(reinterpret_cast<const char *>(r->userPasswordHash), PasswordHashSize);
    m_preservedBlock1 = QByteArray(reinterpret_cast<const char *>(r->preservedBlock1), PreservedBlockSize);
    m_preservedBlock2 = QByteArray(reinterpret_cast<const char *>(r->preservedBlock2), PreservedBlockSize);
    m_fuelPressDiffBoost = r->fuelPressDiffBoost;
    m_fuelType_stoichiometry = r->fuelType_stoichiometry;

    if (LogsSettings *logs = m_logsSettings) {
        const LogsSettingsStruct &l = r->logsSettings;
        logs->m_config = l.config;
        logs->m_rateHz = l.rateHz;
        logs->m_maxFilesCount = l.maxFilesCount;
        logs->m_logFileSizeMB = l.logFileSizeMB;
        logs->m_logPauseDelay = l.logPauseDelay;
        logs->m_logTrigger1SourceId = l.logTrigger1SourceId;
        logs->m_logTrigger2SourceId = l.logTrigger2SourceId;
        logs->m_modules = l.modules;
        logs->m_trigger1Value = l.trigger1Value;
        logs->m_trigger2Value = l.trigger2Value;
        logs->m_stdSensors = l.stdSensors;
        logs->m_customSensors = l.customSensors;
        emit logs->dataChanged();
    }

    m_input16ChannelModuleSettings = fromArray(r->input16ChannelModuleSettings, 16);
    m_oilPressWarningLevels = fromArray(r->oilPressWarningLevels, 20);
    m_output3ChannelModuleSettings = fromArray2(r->output3ChannelModuleSettings);
    m_egt2canSensorsCount = r->egt2canSensorsCount;

    if (GpsAccelerationMeasureSettings *gps = m_gpsAccelerationMeasureSettings) {
        const GpsAccelerationMeasureStruct &g = r->gpsAccelerationMeasureSettings;
        gps->m_userSpeedRanges = fromArray2(g.userSpeedRanges);
        gps->m_userDistanceRanges = fromArray2(g.userDistanceRanges);
        gps->m_userBreakingSpeed = g.userBreakingSpeed;
        gps->m_configBits = g.configBits;
        gps->m_accXCalibrationValue = g.accXCalibrationValue;
        gps->m_accYCalibrationValue = g.accYCalibrationValue;
        gps->m_accZCalibrationValue = g.accZCalibrationValue;
        gps->m_startPointLat = g.startPointLat;
        gps->m_startPointLon = g.startPointLon;
        gps->m_startPointCourse = g.startPointCourse;
        emit gps->dataChanged();
    }

    m_deviceName = FixedText::read(r->deviceName);
    m_pdmsSerial = fromArray(r->pdmsSerial, 3);

    emit dataChanged();
}

void ThePreferenceTransport::toStruct(CommonSettingsStruct *r)
{
    if (!r)
        return;

    r->currSkin = m_currSkin;
    r->can1BaudId = m_can1BaudId;
    r->currEcuProtocol = m_currEcuProtocol;
    r->isRu = m_isRu;
    toArray2(m_skinsSettings, r->skinsSettings);

    r->ewp_minDuty = m_ewp_minDuty;
    r->ewp_TargetTemp = m_ewp_TargetTemp;
    r->ewp_PID_Kp = m_ewp_PID_Kp;
    r->ewp_PID_Ki = m_ewp_PID_Ki;
    r->ewp_PID_Kd = m_ewp_PID_Kd;
    r->lcdPwmDuty = m_lcdPwmDuty;
    r->shiftLightPwmDuty = m_shiftLightPwmDuty;
    r->autoBrightness = m_autoBrightness;
    r->lightSensorSensivity = m_lightSensorSensivity;
    r->animationsOnOff = m_animationsOnOff;
    r->tripA = m_tripA;
    r->tripB = m_tripB;
    r->settingsVer = m_settingsVer;
    r->velmoSerialNum = m_velmoSerialNum;
    r->secondVelmoSerialNum = m_secondVelmoSerialNum;
    r->offsetFromUtc_seconds = m_offsetFromUtc_seconds;

    toArray(m_inputExtraPortAssigment, r->inputExtraPortAssigment, 2);
    toArray(m_inputCaptureCorrection, r->inputCaptureCorrection, 4);
    r->gearsCount = m_gearsCount;
    r->diffRatio = m_diffRatio;
    r->wheelCircleLenght = m_wheelCircleLenght;
    toArray(m_gearRatios, r->gearRatios, 24);
    toArray(m_inputPortAssigment, r->inputPortAssigment, 4);

    toArray2(m_fansSettings, r->fansSettings);
    r->fuelLevelApproxTime = m_fuelLevelApproxTime;

    FixedText::write(r->userLabel, m_userLabel);
    FixedText::write(r->userLogin, m_userLogin);
    writeBytes(r->userPasswordHash, PasswordHashSize, m_userPasswordHash);
    writeBytes(r->preservedBlock1, PreservedBlockSize, m_preservedBlock1);
    writeBytes(r->preservedBlock2, PreservedBlockSize, m_preservedBlock2);
    r->fuelPressDiffBoost = m_fuelPressDiffBoost;
    r->fuelType_stoichiometry = m_fuelType_stoichiometry;

    if (const LogsSettings *logs = m_logsSettings) {
        LogsSettingsStruct &l = r->logsSettings;
        l.config = logs->m_config;
        l.rateHz = logs->m_rateHz;
        l.maxFilesCount = logs->m_maxFilesCount;
        l.logFileSizeMB = logs->m_logFileSizeMB;
        l.logPauseDelay = logs->m_logPauseDelay;
        l.logTrigger1SourceId = logs->m_logTrigger1SourceId;
        l.logTrigger2SourceId = logs->m_logTrigger2SourceId;
        l.modules = logs->m_modules;
        l.trigger1Value = logs->m_trigger1Value;
        l.trigger2Value = logs->m_trigger2Value;
        l.stdSensors = logs->m_stdSensors;
        l.customSensors = logs->m_customSensors;
    }

    toArray(m_input16ChannelModuleSettings, r->input16ChannelModuleSettings, 16);
    toArray(m_oilPressWarningLevels, r->oilPressWarningLevels, 20);
    toArray2(m_output3ChannelModuleSettings, r->output3ChannelModuleSettings);
    r->egt2canSensorsCount = m_egt2canSensorsCount;

    if (const GpsAccelerationMeasureSettings *gps = m_gpsAccelerationMeasureSettings) {
        GpsAccelerationMeasureStruct &g = r->gpsAccelerationMeasureSettings;
        toArray2(gps->m_userSpeedRanges, g.userSpeedRanges);
        toArray2(gps->m_userDistanceRanges, g.userDistanceRanges);
        g.userBreakingSpeed = gps->m_userBreakingSpeed;
        g.configBits = gps->m_configBits;
        g.accXCalibrationValue = gps->m_accXCalibrationValue;
        g.accYCalibrationValue = gps->m_accYCalibrationValue;
        g.accZCalibrationValue = gps->m_accZCalibrationValue;
        g.startPointLat = gps->m_startPointLat;
        g.startPointLon = gps->m_startPointLon;
        g.startPointCourse = gps->m_startPointCourse;
    }

    FixedText::write(r->deviceName, m_deviceName);
    toArray(m_pdmsSerial, r->pdmsSerial, 3);

    sealRecord(r);
    m_commonCrc = r->commonCrc;
}

quint32 ThePreferenceTransport::recordCrc(const CommonSettingsStruct *record)
{
    return crc32Mpeg2(record, CrcSpan);
}

bool ThePreferenceTransport::sealRecord(CommonSettingsStruct *record)
{
    const quint32 crc = recordCrc(record);
    if (record->commonCrc == crc)
        return false;
    record->commonCrc = crc;
    return true;
}
