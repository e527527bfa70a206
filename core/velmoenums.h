/*
 * Gathers the program's numeric codes into one QObject subclass whose only members are nested
 * enums. Each enum is registered with Q_ENUM, so its key names live in Qt's meta-object system,
 * where Tools::enumValueName looks them up by enumeration name. MessageRecord stores values from
 * ActionTypes, CommandsEnum, MessageDataTypes and DeviceModelId as single bytes, and every value
 * of those four fits in a quint8. Several enumerations leave gaps or start far from zero. Some
 * ranges are consecutive series, so a member can be reached as a base key plus an offset.
 */
#pragma once

#include <QObject>

// Every enumeration shared by the backend, the device protocol and the UI.
// Values travel on the wire and live in settings images: never renumber.
// Enumerations whose names end in "Bits"/"BitsEnum", and BoardOptions,
// LogsConfig and PdmFlagsEnum hold bit numbers (mask = 1 << value).
class VelmoEnums : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // File kinds are numbered 0 to 7 without gaps, and Unknown_FileType takes 0, so a zero value
    // reads as unknown.
    enum VelmoFileTypes {
        Unknown_FileType = 0,
        Settings_FileType = 1,
        Vlog_FileType = 2,
        StartLine_FileType = 3,
        StartLineInLog_FileType = 4,
        RefLap_FileType = 5,
        RefLapInLog_FileType = 6,
        UserLogoSvg_FileType = 7
    };
    // Each Q_ENUM must follow its enumeration inside this Q_OBJECT class. Without it the key names
    // are absent from the meta-object, and a lookup by enumeration name, as Tools::enumValueName
    // does, finds nothing and returns empty.
    Q_ENUM(VelmoFileTypes)

    enum DeviceConnectionType {
        Connection_Wifi = 0,
        Connection_Usb2Can = 1,
        Connection_USB = 2
    };
    Q_ENUM(DeviceConnectionType)

    enum GpsModuleConfigBits {
        GpsModule_IsOn = 0,
        GpsModule_IsOneFootRollOut = 1,
        GpsModule_IsAccXInverted = 2,
        GpsModule_IsAccYInverted = 3,
        GpsModule_IsAccZInverted = 4,
        GpsModule_IsAccXYSwaped = 5
    };
    Q_ENUM(GpsModuleConfigBits)

    enum AnalogGroups {
        AnalogNone = 0,
        Liquid_pressure_analog = 1,
        Map_analog = 2,
        Liquid_temperature_5V_analog = 3,
        Liquid_temperature_thermistor_analog = 4,
        Wideband_analog = 5,
        Egt_analog = 6,
        Air_temperature_5V_analog = 7,
        Air_temperature_thermistor_analog = 8,
        Level_5V_analog = 9,
        Level_varistor_analog = 10,
        HighPressureSensors_5V = 11
    };
    Q_ENUM(AnalogGroups)

    enum MainSettingsList {
        Settings_Language = 0,
        Settings_Ecu = 1,
        Settings_Warnings = 2,
        Settings_AnalogInputs = 3,
        Settings_DigitalInputs = 4,
        Settings_Outputs = 5,
        Settings_UserSensors = 6,
        Settings_UserGauges = 7,
        Settings_Wifi = 8,
        Settings_Updates = 9,
        Settings_ModuleDigitalInputs = 10,
        Settings_ModuleGPS = 11,
        Settings_ModuleEGT = 12,
        Settings_PDM = 13,
        Settings_RESET = 14,
        Settings_ExportFile = 15,
        Settings_ImportFile = 16,
        Settings_SensorsInputConfig = 17,
        Settings_LampsConfig = 18,
        Settings_CanInput = 19,
        Settings_Logo = 20,
        Settings_CanBus = 21,
        Settings_CanBus_Transmit = 22,
        Settings_VelmoActions = 23,
        Settings_Keypad = 24
    };
    Q_ENUM(MainSettingsList)

    enum LogsConfig {
        Log_OnOff = 0,
        Log_Closeloop = 1,
        Log_Trigger1IfMore = 2,
        Log_Trigger2IfMore = 3,
        Log_TriggerIfBoth = 4
    };
    Q_ENUM(LogsConfig)

    enum VelmoModules {
        // Values start at 200, above every SensorsIndexes value (at most 168) and every
        // InputSources value (at most 11), so the numbers of these three enumerations never
        // overlap.
        Module_Time = 200,
        Module_InternalDigitalInputs = 201,
        Module_GPS = 202,
        Module_Rokta = 203,
        Module_GPS_GainLoss = 204
    };
    Q_ENUM(VelmoModules)

    enum CustomAnalogSensorTypes {
        Disabled_CustomAnalogType = 0,
        Linear5V_CustomAnalogType = 1,
        Table5V_CustomAnalogType = 2,
        TableResistance_CustomAnalogType = 3,
        ManualCalibration_CustomAnalogType = 4,
        CanData_CustomAnalogType = 5,
        RangeTable_CustomAnalogType = 6
    };
    Q_ENUM(CustomAnalogSensorTypes)

    enum InputSources {
        InputSourceNo = 0,
        InputSourceEcu = 1,
        InputSourceAnalog = 2,
        InputSourceFrequency = 3,
        InputSourceDigital_IO = 4,
        InputSourceCustomAnalog = 5,
        InputSourceGpsModule = 6,
        InputSourceCalculated = 7,
        InputSourceInternal = 8,
        InputSourceEgtModule = 9,
        InputSourceCustomCan = 10,
        InputSourceDigital_IO_Expander = 11
    };
    Q_ENUM(InputSources)

    enum SensorsIndexes {
        // Fixed sensors take 1 to 25, the thirty custom slots 100 to 129, and lap data 164 to 168.
        // Numbers from 26 to 99 and from 130 to 163 have no key, so a lookup of them yields no
        // name. Every value stays below 256.
        NoSensor_index = 0,
        OilPressure_index = 1,
        OilTemp_index = 2,
        WaterTemp_index = 3,
        FuelPress_index = 4,
        FuelTemp_index = 5,
        ExhaustTemp_index = 6,
        Afr_index = 7,
        Afr2_index = 8,
        FuelLevel_index = 9,
        RearDiffOil_index = 10,
        TransOilTemp_index = 11,
        BatteryVolts_index = 12,
        BoostPressure_index = 13,
        BoostPressure_index2 = 14,
        IntakeAirTemp_index = 15,
        EngineRpm_index = 16,
        Speed_index = 17,
        ThrottleLevel_index = 18,
        Gear_index = 19,
        GPS_Speed_index = 20,
        AWD_Indicator_index = 21,
        ExhaustTemp2_index = 22,
        GSensorX_index = 23,
        GSensorY_index = 24,
        GSensorZ_index = 25,
        // custom0 to custom29 are consecutive, so custom slot n is custom0 + n: slot 7 is 107, and
        // custom29 ends the series at 129.
        custom0 = 100,
        custom1 = 101,
        custom2 = 102,
        custom3 = 103,
        custom4 = 104,
        custom5 = 105,
        custom6 = 106,
        custom7 = 107,
        custom8 = 108,
        custom9 = 109,
        custom10 = 110,
        custom11 = 111,
        custom12 = 112,
        custom13 = 113,
        custom14 = 114,
        custom15 = 115,
        custom16 = 116,
        custom17 = 117,
        custom18 = 118,
        custom19 = 119,
        custom20 = 120,
        custom21 = 121,
        custom22 = 122,
        custom23 = 123,
        custom24 = 124,
        custom25 = 125,
        custom26 = 126,
        custom27 = 127,
        custom28 = 128,
        custom29 = 129,
        // The five lap keys run consecutively from 164 to 168, 35 past custom29.
        LastLapSensor_index = 164,
        BestLapSensor_index = 165,
        CurrentLapSensor_index = 166,
        LapsCountSensor_index = 167,
        GainLossSensor_index = 168
    };
    Q_ENUM(SensorsIndexes)

    enum ButtonsActionIndexes {
        // Action_No is 0, and the lamp codes run from 1 to 44 without gaps.
        Action_No = 0,
        Lamp_ABS = 1,
        Lamp_LeftTurn = 2,
        Lamp_RightTurn = 3,
        Lamp_ParkingLights = 4,
        Lamp_HighBeam_Lights = 5,
        Lamp_CheckEngine = 6,
        Lamp_FrontDiffOn = 7,
        Lamp_MiddleDiffOn = 8,
        Lamp_RearDiffOn = 9,
        Lamp_4WdOn = 10,
        Lamp_4WdError = 11,
        Lamp_OdOff = 12,
        Lamp_BrakesError = 13,
        Lamp_OpenedDoors = 14,
        Lamp_LowOilPressure = 15,
        Lamp_DCCD_AutoMode = 16,
        Lamp_DCCD_6_Lock = 17,
        Lamp_DCCD_5 = 18,
        Lamp_DCCD_4 = 19,
        Lamp_DCCD_3 = 20,
        Lamp_DCCD_2 = 21,
        Lamp_DCCD_1 = 22,
        Lamp_Launch = 23,
        Lamp_Nitro = 24,
        // User lamps 1 to 7 map to 25 to 31, so user lamp n is Lamp_User1 + n − 1; user lamp 4 is
        // 28.
        Lamp_User1 = 25,
        Lamp_User2 = 26,
        Lamp_User3 = 27,
        Lamp_User4 = 28,
        Lamp_User5 = 29,
        Lamp_User6 = 30,
        Lamp_User7 = 31,
        Lamp_Gear_Neutral = 32,
        Lamp_Gear_Reverse = 33,
        Lamp_Gear_Parking = 34,
        Lamp_Gear_Drive = 35,
        Lamp_Gear_Manuall = 36,
        // Numbered gears 1 to 8 run from 37 to 44, so gear n is Lamp_Gear_1 + n − 1; gear 6 is 42.
        // The lettered gear lamps come just before them, at 32 to 36.
        Lamp_Gear_1 = 37,
        Lamp_Gear_2 = 38,
        Lamp_Gear_3 = 39,
        Lamp_Gear_4 = 40,
        Lamp_Gear_5 = 41,
        Lamp_Gear_6 = 42,
        Lamp_Gear_7 = 43,
        Lamp_Gear_8 = 44
    };
    Q_ENUM(ButtonsActionIndexes)

    enum OutputActionIndexes {
        Output_No = 0,
        Output_Fan = 1
    };
    Q_ENUM(OutputActionIndexes)

    enum OutputConfigIndexes {
        Output_Config = 0,
        Output_SourceIndex = 1,
        Output_OnValue = 2,
        Output_OffValue_Interval = 3,
        Output_OnInterval = 4
    };
    Q_ENUM(OutputConfigIndexes)

    enum CommandsEnum {
        // Command codes run up to 78, inside the quint8 of MessageRecord::dataOrCommand. Values 1,
        // 58 and 59 have no key, so a message carrying one of them gets no command name.
        KeepOnline = 0,
        SetLcdPwm = 2,
        SetLedsPwm = 3,
        CheckSettingsSync = 4,
        GetSettings = 5,
        SetSettings = 6,
        AnalogCalibrationCommandMin = 7,
        AnalogCalibrationCommandMax = 8,
        StartRealTimeDataLoop = 9,
        StopRealTimeDataLoop = 10,
        ChangeScreen = 11,
        ChangeSkin = 12,
        PrepareToFlash = 13,
        CheckCrc = 14,
        AskResendPrevPacket = 15,
        GearCalibration = 16,
        AllGearsCalibration = 17,
        VerifiedOk = 18,
        A20_Command_ResetPeaks = 19,
        // The four speed-sensor calibrations are consecutive, 20 to 23, so sensor n is
        // SpeedSensor_1_GpsCalibration + n − 1.
        SpeedSensor_1_GpsCalibration = 20,
        SpeedSensor_2_GpsCalibration = 21,
        SpeedSensor_3_GpsCalibration = 22,
        SpeedSensor_4_GpsCalibration = 23,
        NoAction = 24,
        SetLightSensorSensivity = 25,
        GetLogFilesList = 26,
        GetLogFile = 27,
        ClearLogs = 28,
        LogPacketVerify = 29,
        LogPacketCrcBAD = 30,
        GetTime = 31,
        SetTime = 32,
        GetTrip = 33,
        WifiTransmitAborted = 34,
        AccelerometerCalibration = 35,
        DeviceSerialNum = 36,
        ReadyToFlash = 37,
        ErrorMessage = 38,
        FlashPacketVerify = 39,
        FlashPacketTimeout = 40,
        FlashPacketBadCrc = 41,
        FlashingAbort = 42,
        CheckPdmSettingsSync = 43,
        PdmStartRealTimeDataLoop = 44,
        SetKeypadColorAndBrightness = 45,
        SetKeypadLedsIndicators = 46,
        SendKeypadToSleep = 47,
        DiagnosticMode = 48,
        PdmCalibrateOutputNegative = 49,
        PdmCalibrateOutputPositive = 50,
        PdmCalibrateOutputReset = 51,
        PdmResetBoardInfo = 52,
        PdmSetVbatCorrectionValue = 53,
        PdmSetSerialNum = 54,
        PdmReadAdcRaw = 55,
        PdmReadBoardInfo = 56,
        PdmEnableAllOutputs = 57,
        PdmSetCalibrateOutput = 60,
        VelmoCalibrate = 61,
        PdmSetOutputState = 62,
        SettingsPasswordBad = 63,
        GetBoardInfo = 64,
        SetBoadInfoOptionsBits = 65,
        StartLineCalibration = 66,
        EraseRefLap = 67,
        GetRefLap = 68,
        RemoveUserLogo = 69,
        GetVelmoADCRawData = 70,
        Pdm20ACalibrate = 71,
        PdmAutoTestOutputs = 72,
        CANSendCanOpenRequest = 73,
        CANDebugMarker = 74,
        PdmTestAndCalibrate = 75,
        PdmTestEnableRelay = 76,
        PdmTestDisableRelay = 77,
        LoadDefaultSettingsFromFlash = 78
    };
    Q_ENUM(CommandsEnum)

    enum MessageDataTypes {
        // Data kinds run from 0 to 34, then test kinds from 200 to 206. The largest, 206, still
        // fits the quint8 of MessageRecord::dataOrCommand, which holds either these or
        // CommandsEnum values. Since both sets start at 0, the byte alone does not tell which
        // enumeration applies.
        AllData = 0,
        CommonSettingsData = 1,
        AllSensorData = 2,
        AllCustomSensorData = 3,
        SkinsPosData = 4,
        CustomAnalogSensorsData = 5,
        LogsFileListData = 6,
        LogFileData = 7,
        VelmoSerialNumData = 8,
        GPS_RMC_Data = 9,
        GPS_GGA_Data = 10,
        GPS_VTG_Data = 11,
        Acc_Gyr_Mag_Data = 12,
        PdmCommonSettings = 13,
        PdmRealtimeData_MessageType = 14,
        VelmoRealtimeData_MessageType = 15,
        BoardInfoData_MessageType = 16,
        PdmAdcRawData_MessageType = 17,
        VelmoDiagnosticData_MessageType = 18,
        CustomCanMessage_MessageType = 19,
        PdmDEFAULTCommonSettings = 20,
        DashExtraSettingsData = 21,
        RefLapData = 22,
        UserLogoData = 23,
        GPS_MyStruct_Data = 24,
        VelmoAdcRawData_MessageType = 25,
        PdmOutputsTestsResult = 26,
        CanRawFrame = 27,
        PdmTestAndCalibrateResults = 28,
        FlashDataPacket = 29,
        DfuInfo = 30,
        DataCan = 31,
        MpxPacketData = 32,
        DebugData = 33,
        ForwardData = 34,
        // Test kinds are consecutive from 200 to 206, and numbers from 35 to 199 have no key.
        Test_velmo7_tests_result = 200,
        Test_velmo7_realtime = 201,
        Test_velmo7_ADC_RESULT = 202,
        Test_velmo7_lab_supply = 203,
        Test_velmo7_settings = 204,
        Test_velmo7_calibrateInfo = 205,
        Test_velmo7_DfuUpgrade = 206
    };
    Q_ENUM(MessageDataTypes)

    enum ActionTypes {
        // Only two kinds exist, 0 and 1, kept in the quint8 MessageRecord::action.
        FlashData = 0,
        CommandMessage = 1
    };
    Q_ENUM(ActionTypes)

    enum SkinSettingsIndexes {
        // The first three slots are ModesCount, ModesEnabled and DefaultMode. Then each of ten
        // modes, 0 to 9, has a cells-count slot at 3 + mode and a config slot at 13 + mode: mode 4
        // uses 7 and 17, mode 9 uses 12 and 22, and Reserved takes 23.
        ModesCount = 0,
        ModesEnabled = 1,
        DefaultMode = 2,
        Mode_0_CellsCount = 3,
        Mode_1_CellsCount = 4,
        Mode_2_CellsCount = 5,
        Mode_3_CellsCount = 6,
        Mode_4_CellsCount = 7,
        Mode_5_CellsCount = 8,
        Mode_6_CellsCount = 9,
        Mode_7_CellsCount = 10,
        Mode_8_CellsCount = 11,
        Mode_9_CellsCount = 12,
        Mode_0_Config = 13,
        Mode_1_Config = 14,
        Mode_2_Config = 15,
        Mode_3_Config = 16,
        Mode_4_Config = 17,
        Mode_5_Config = 18,
        Mode_6_Config = 19,
        Mode_7_Config = 20,
        Mode_8_Config = 21,
        Mode_9_Config = 22,
        Reserved = 23
    };
    Q_ENUM(SkinSettingsIndexes)

    enum SkinModeConfigBits {
        // The single bit number 0 gives mask 0x01.
        ModeConfig_IsTripOn = 0
    };
    Q_ENUM(SkinModeConfigBits)

    enum SocketStatus {
        VelmoOffline = 0,
        VelmoOnline = 1,
        VelmoBootOnline = 2,
        VelmoRealTimeLoop = 3,
        VelmoReflash = 4,
        VelmoLogTransfer = 5
    };
    Q_ENUM(SocketStatus)

    enum DeviceModelId {
        // Device ids run from 0 to 27 without gaps, and all fit the quint8 sender and receiver
        // fields of MessageRecord. In the three pairs listed first, the boot id is the application
        // id plus one: Velmo7 0 and 1, VelmoA20 2 and 3, Rokta 4 and 5.
        Device_Velmo7 = 0,
        Device_Velmo7Boot = 1,
        Device_VelmoA20 = 2,
        Device_VelmoA20Boot = 3,
        Device_Rokta = 4,
        Device_RoktaBoot = 5,
        Device_VelmoClient = 6,
        Device_All_Broadcast = 7,
        Device_Keypad7 = 8,
        Device_Keypad8 = 9,
        Device_EcumasterKeypad12 = 10,
        Device_EcumasterKeypadUpTo8 = 11,
        Device_GrayHill_CanOpen_Keypad = 12,
        Device_USBBoot = 13,
        Device_Can2Usb_F105 = 14,
        Device_Can2Usb_F042 = 15,
        Device_Can2Usb_F072 = 16,
        Device_Ostrel = 17,
        Device_PnP_Servo_Feeder = 18,
        Device_PDM_Tester = 19,
        Device_LinkKeypad = 20,
        Device_BMW_IDrive_Joystic = 21,
        Device_USB2CC1101 = 22,
        Device_GrayHill_J1939_Keypad = 23,
        Device_Kivra_I_Keypad = 24,
        Device_USB2CC1101_GPS = 25,
        Device_EcumasterKeypad10 = 26,
        Device_Kivra_RGB_Keypad = 27
    };
    Q_ENUM(DeviceModelId)

    enum ErrorCodes {
        // No key has the value 1, so error code 1 has no name; codes 0 and 2 to 6 have names.
        Error_BadFirmware = 0,
        Error_BadCrc = 2,
        Error_Timeout = 3,
        Error_SettingsSize = 4,
        Error_CanSend = 5,
        Error_BGA_Timeout = 6
    };
    Q_ENUM(ErrorCodes)

    enum AnimationsList {
        AnimateTacho = 0,
        AnimateSpeed = 1
    };
    Q_ENUM(AnimationsList)

    enum EcuProtocols {
        EcuNone = 0,
        CanOBD = 1,
        KlineOBD = 2,
        CanLinkG4 = 3,
        CanLinkG4Plus = 4,
        CanHaltechV2 = 5,
        CanMotecM800Set3 = 6,
        CanRs232Aim = 7,
        CanAutronicRs232 = 8,
        CanAemNetInfity = 9,
        CanToyotaTundra2012 = 10,
        CanPacman = 11,
        CanAbit = 12,
        CanHondataKPro4 = 13,
        CanVemsHDLC = 14,
        CanMotecM1 = 15,
        CanSubaruGrb2008 = 16,
        CanEvoX = 17,
        CanSyvecsS7i = 18,
        CanEcumaster = 19,
        CanEcumasterRs232 = 20,
        CanGems = 21
    };
    Q_ENUM(EcuProtocols)

    enum BoardOptions {
        // Bit numbers 0 and 1 give masks 0x01 and 0x02, and both options set give 0x03.
        BoardOption_WifiRTS_wire = 0,
        BoardOption_LCD_PWM_INVERSE = 1
    };
    Q_ENUM(BoardOptions)

    enum PdmConditionsOperators {
        // Operator codes run from 0 to 16 without gaps. The logic operators are not contiguous:
        // IfAnd is 8 and IfOr is 9, but IfXor is 16, so a range test from 8 to 9 leaves IfXor out.
        IfTrue = 0,
        IfFalse = 1,
        IfEqual = 2,
        IfNotEqual = 3,
        IfLessThan = 4,
        IfLessThanOrEqual = 5,
        IfGreaterThan = 6,
        IfGreaterThanOrEqual = 7,
        IfAnd = 8,
        IfOr = 9,
        IfBitAnd = 10,
        IfFlash = 11,
        IfHysteresis = 12,
        IfPulse = 13,
        IfSetReset = 14,
        IfToggle = 15,
        IfXor = 16
    };
    Q_ENUM(PdmConditionsOperators)

    enum PdmFunctionsInChannelTypes {
        // Keypad channels come in three runs of four: Keypad1 to 4 at 15 to 18, AddInputs at 20 to
        // 23 and AddADCInputs at 24 to 27. ChannelType_PdmData sits at 19 between the first two
        // runs. Keypad k of a run is that run's Keypad1 entry plus k − 1.
        ChannelType_DisabledFunction = 0,
        ChannelType_Doz124LogicInput = 1,
        ChannelType_Doz124AnalogInput = 2,
        ChannelType_PdmOutputState = 3,
        ChannelType_OutputCurrent = 4,
        ChannelType_OutputOvercurrentFlag = 5,
        ChannelType_Constant = 6,
        ChannelType_GlobalFunction = 7,
        ChannelType_GlobalCounter = 8,
        ChannelType_CanbusInData = 9,
        ChannelType_OutputFaultFlag = 10,
        ChannelType_VelmoCanSensorsData = 11,
        ChannelType_VelmoInputsState = 12,
        ChannelType_VelmoOutputsState = 13,
        ChannelType_ECU_CanData = 14,
        ChannelType_Keypad1 = 15,
        ChannelType_Keypad2 = 16,
        ChannelType_Keypad3 = 17,
        ChannelType_Keypad4 = 18,
        ChannelType_PdmData = 19,
        ChannelType_Keypad1_AddInputs = 20,
        ChannelType_Keypad2_AddInputs = 21,
        ChannelType_Keypad3_AddInputs = 22,
        ChannelType_Keypad4_AddInputs = 23,
        ChannelType_Keypad1_AddADCInputs = 24,
        ChannelType_Keypad2_AddADCInputs = 25,
        ChannelType_Keypad3_AddADCInputs = 26,
        ChannelType_Keypad4_AddADCInputs = 27,
        ChannelType_CanbusDigitalInput = 28,
        ChannelType_VelmoCanbusDigitalInput = 29,
        ChannelType_CAN_IO16_Expander = 30,
        ChannelType_Internal_DI = 31,
        ChannelType_Flag_State = 32
    };
    Q_ENUM(PdmFunctionsInChannelTypes)

    enum PdmOutputConfigBitsEnum {
        // Bit numbers 0 to 4 fit in one byte. OutputPwmModeActive together with
        // OutputPwmModeInverseOrder gives 0x04 | 0x08 = 0x0C.
        OutputShutdownWithMasterShutdown = 0,
        OutputStayAliveDuringStandby = 1,
        OutputPwmModeActive = 2,
        OutputPwmModeInverseOrder = 3,
        OutputWipersMode = 4
    };
    Q_ENUM(PdmOutputConfigBitsEnum)

    enum PdmFunctionConfigBitsEnum {
        // Fourteen bit numbers run from 0 to 13. FunctionIsStoreInEeprom is mask 0x2000, so these
        // flags need a word of at least 14 bits, not a byte. FunctionIsInvert together with
        // FunctionIsCounter gives 0x03.
        FunctionIsInvert = 0,
        FunctionIsCounter = 1,
        FunctionIsInChannelRisingEdge = 2,
        FunctionIsAdditionalChannelRisingEdge = 3,
        FunctionIsWrapAroundIncrementCounter = 4,
        FunctionIsWrapAroundDecrementCounter = 5,
        FunctionIsGlobal = 6,
        FunctionIsInternal = 7,
        FunctionIsInternalInGlobal = 8,
        FunctionIsToggleAndIsActiveOnStart = 9,
        FunctionIsResetCounterOnMax = 10,
        FunctionIsResetCounterOnMin = 11,
        FunctionIsTimeMinutes = 12,
        FunctionIsStoreInEeprom = 13
    };
    Q_ENUM(PdmFunctionConfigBitsEnum)

    enum KeypadWakeUpIntsBits {
        // The masks are 0x01, 0x02 and 0x04, so waking from buttons and from CAN gives 0x03.
        KeypadWakeFromButtons = 0,
        KeypadWakeFromCan = 1,
        KeypadWakeFromTic = 2
    };
    Q_ENUM(KeypadWakeUpIntsBits)

    enum PdmDataIndexes {
        // These indexes are numbered apart from PdmFlagsEnum. PdmData_IsVelmoOnline_PdmFlag is 3
        // here, while IsVelmoOnline_PdmFlag is bit 0 there, so a value of one cannot stand for the
        // other.
        PdmData_InternalTemp = 0,
        PdmData_TotalCurrent = 1,
        PdmData_BattVoltage = 2,
        PdmData_IsVelmoOnline_PdmFlag = 3,
        PdmData_IsEcuOnline_PdmFlag = 4
    };
    Q_ENUM(PdmDataIndexes)

    enum Doz124ModesBits {
        // The masks are 0x01 for pull-down, 0x02 for analog and 0x04 for pull-up.
        Doz124PullDownModeBit = 0,
        Doz124AnalogModeBit = 1,
        Doz124PullUpModeBit = 2
    };
    Q_ENUM(Doz124ModesBits)

    enum CanbusBauds {
        // CanbusBaud_Disable is −1, the one negative value in the class. Converted to a quint8,
        // such as the parameter of Tools::enumValueName, it becomes 255, which matches no key. The
        // rates 0 to 3 each double the one before, from 125 to 1000 kbps.
        CanbusBaud_Disable = -1,
        CanbusBaud_125kbps = 0,
        CanbusBaud_250kbps = 1,
        CanbusBaud_500kbps = 2,
        CanbusBaud_1000kbps = 3
    };
    Q_ENUM(CanbusBauds)

    enum PdmOtherSettingsConfigBits {
        // The masks are 0x01, 0x02 and 0x04, and all three set give 0x07.
        PdmOtherSettingsConfigBits_isMasterShutdownFunctionEnabled = 0,
        PdmOtherSettingsConfigBits_isMasterRetryFunctionIdEnabled = 1,
        PdmOtherSettingsConfigBits_isPdmSleepFunctionIdEnabled = 2
    };
    Q_ENUM(PdmOtherSettingsConfigBits)

    enum PdmFunctionParentTypes {
        FunctionParent_PdmOutput = 0,
        FunctionParent_PdmKeypad = 1,
        FunctionParent_PdmMasterShutdown = 2,
        FunctionParent_PdmGlobalFunction = 3,
        FunctionParent_VelmoKeypad = 4
    };
    Q_ENUM(PdmFunctionParentTypes)

    enum PdmSettingsMenuItems {
        // Menu items run from 0 to 18 without gaps.
        PdmSettings_CurrentState = 0,
        PdmSettings_Inputs = 1,
        PdmSettings_Outputs = 2,
        PdmSettings_Keypad = 3,
        PdmSettings_GlobalFunctions = 4,
        PdmSettings_CanInput = 5,
        PdmSettings_CanOutput = 6,
        PdmSettings_VelmoWarnings = 7,
        PdmSettings_ResetSettings = 8,
        PdmSettings_SaveSettingToFile = 9,
        PdmSettings_LoadSettingsFromFile = 10,
        PdmSettings_Update = 11,
        PdmSettings_Calibration = 12,
        PdmSettings_Wifi = 13,
        PdmSettings_Pwm = 14,
        PdmSettings_Ecu = 15,
        PdmSettings_MasterSwitch = 16,
        PdmSettings_MasterRetry = 17,
        PdmSettings_Password = 18
    };
    Q_ENUM(PdmSettingsMenuItems)

    enum PdmFlagsEnum {
        // The masks are 0x01 and 0x02, so both online gives 0x03.
        IsVelmoOnline_PdmFlag = 0,
        IsEcuOnline_PdmFlag = 1
    };
    Q_ENUM(PdmFlagsEnum)

    enum Velmo7_test_can_commands {
        // Board test commands use 0 to 11 and 13 to 15, leaving 12 unused, and meter commands run
        // from 50 to 55. Numbers in these gaps have no name.
        Test_Velmo_Inputs_pulls = 0,
        Test_Velmo_Outputs_push = 1,
        Test_Velmo_DisableSwd = 2,
        Test_Velmo_A20Reset = 3,
        Test_Velmo_A20VCC = 4,
        Test_Velmo_WifiVcc = 5,
        Test_Velmo_MainVcc = 6,
        Test_Velmo_BootloaderPin = 7,
        Test_Velmo_CanSleep = 8,
        Test_Velmo_NVIC_Reset = 9,
        Test_Velmo_A20_toggleReset = 10,
        Test_Velmo_LCD_pin = 11,
        Test_Velmo_ResetBoardInfo = 13,
        Test_Velmo_Led_push = 14,
        Test_Velmo_Screen = 15,
        Test_Meter_OtherPin_set = 50,
        Test_Meter_DI_push_pin = 51,
        Test_Meter_AR_load_pin = 52,
        Test_Meter_A5V_load_pin = 53,
        Test_Meter_Freq = 54,
        Test_Meter_StartTest = 55
    };
    Q_ENUM(Velmo7_test_can_commands)

    enum PacketParseStatus {
        // The seven outcomes are numbered 0 to 6. PacketRx_Success is 2, not 0, so a success test
        // must compare against that key rather than against zero.
        PacketRx_InProgress = 0,
        PacketRx_SuccessDataHeader = 1,
        PacketRx_Success = 2,
        PacketRx_BadSize = 3,
        PacketRx_BadHeaderCrc = 4,
        PacketRx_BadDataCrc = 5,
        PacketRx_UnknownCanId = 6
    };
    Q_ENUM(PacketParseStatus)

    enum VelmoActions {
        // The actions DefBtn_Action to ChangeScreenB_Action take 0 to 4. MAXID_Action is 5, which
        // equals the number of entries before it.
        DefBtn_Action = 0,
        ResetWarnings_Action = 1,
        ResetPeaks_Action = 2,
        ChangeScreenF_Action = 3,
        ChangeScreenB_Action = 4,
        MAXID_Action = 5
    };
    Q_ENUM(VelmoActions)

};
