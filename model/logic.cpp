/*
 * Turns a logic function stored in a settings image into a readable sentence, and names single
 * input channels. Logic reads images in place from the kernel's linked-devices block.
 * linkErrorText first picks the image of the device being edited, using the kernel's device id and
 * slot. It then picks the image of the device that the function's source code points to, and fills
 * a FunctionSourceContext with the function, images, serials, source kind and name prefix.
 * channelText names the channel from that context, and sensorText adds sensor names and records
 * whether values are hundredths. get_func_description picks a sentence shape from kindSentences
 * and appends condition, inversion and delay text; errors come back as text that takes the place
 * of the name.
 */
#include "logic.h"

#include "fixedtext.h"
#include "velmoenums.h"

#include <array>

namespace {

using E = VelmoEnums;

// Zero-pads the code to three digits: fError(5) ends in #F005 and fError(27) in #F027.
QString fError(int code)
{
    return QStringLiteral("ошибка #F%1 опознования функции").arg(code, 3, 10, QLatin1Char('0'));
}

// Returned when a channel number falls outside its table, or when the channel kind has no name.
QString unknownChannel()
{
    return QStringLiteral("Unknown error #CHN001");
}

constexpr quint32 bit(int n)
{
    return 1u << n;
}

// A channel text, or an error text that replaces the whole name.
struct ChannelText
{
    QString text;
    bool isError = false;
};

ChannelText ok(const QString &text)
{
    return {text, false};
}

ChannelText failed(const QString &text)
{
    return {text, true};
}

// x / 100 with two decimals, or x as it is.
QString value(quint16 x, bool isFloat)
{
    return isFloat ? QString::number(x / 100.0, 'f', 2) : QString::number(x);
}

// Delays are stored in milliseconds, so 1500 gives "1.50".
QString seconds(quint16 millis)
{
    return QString::number(millis / 1000.0, 'f', 2);
}

// The comparison words of the operators IfEqual .. IfGreaterThanOrEqual.
const std::array<const char *, 6> &compareWords()
{
    // The words must stay in the same order as the operators from IfEqual to IfGreaterThanOrEqual,
    // because compareWord indexes them by op - IfEqual.
    static const std::array<const char *, 6> words = {
        " равно ", " не равно ", " меньше ", " меньше или равно ", " больше ", " больше или равно ",
    };
    return words;
}

// The six comparison operators are treated as one contiguous range; compareWord relies on this for
// its index.
bool isComparison(quint8 op)
{
    return op >= E::IfEqual && op <= E::IfGreaterThanOrEqual;
}

QString compareWord(quint8 op)
{
    // Every caller tests isComparison first, so the index starts at 0 for IfEqual.
    return QString::fromUtf8(compareWords()[size_t(op - E::IfEqual)]);
}

// Names of the power module's own data items (ChannelType_PdmData).
const std::array<const char *, 5> &pdmDataNames()
{
    // Indexed by the channel number of a PdmData function; channelText leaves the item empty for
    // any number past the fifth.
    static const std::array<const char *, 5> names = {
        "Температура", "Общий ток", "Напряжение", "CAN Velmo", "CAN ECU",
    };
    return names;
}

// The words of the on/off sentences: active, not active, flash start.
struct SwitchWords
{
    const char *active;
    const char *notActive;
    const char *flash;
};

// Row index into switchWords, so this order must match the order of the rows there.
enum WordSet { InputWords, ButtonWords, FunctionWords };

const std::array<SwitchWords, 3> &switchWords()
{
    // Each row holds the active, not-active and flash-start phrases. get_func_description follows
    // the flash phrase with the true time and the false time.
    static const std::array<SwitchWords, 3> words = {{
        {" активен", " не активен", " активен, (ДА = "},
        {" активна", " не активна", " активна, (ДА = "},
        {" = ДА", " = НЕТ", " = ДА, (ДА = "},
    }};
    return words;
}

// How the sentence of each input channel kind is built.
enum class Sentence : quint8 {
    None,           // nothing
    Switch,         // on/off sentences for the operators in switchOps
    Condition,      // CH + conditionText(conditionPrefix)
    FloatCondition, // the same with values / 100
    ChannelOnly,    // CH alone
    ModuleData,     // CH + the module-data sentence
    KeypadAnalog,   // CH + the keypad analog sentence
};

// One bit per switch operator. A Switch kind's switchOps mask lists which operators get a
// sentence. For example, PdmOutputState lacks opToggle, so a toggle on an output gets no sentence
// and leaves at most the inversion suffix.
constexpr quint8 opTrue = 1u << 0;
constexpr quint8 opFalse = 1u << 1;
constexpr quint8 opFlash = 1u << 2;
constexpr quint8 opPulse = 1u << 3;
constexpr quint8 opToggle = 1u << 4;
constexpr quint8 allSwitchOps = opTrue | opFalse | opFlash | opPulse | opToggle;

// conditionPrefix is passed to conditionText, which puts it between the channel and the comparison
// word. words and switchOps matter only for Sentence::Switch.
struct KindSentence
{
    Sentence sentence;
    WordSet words;
    quint8 switchOps;
    const char *conditionPrefix;
};

// Indexed by PdmFunctionsInChannelTypes; kinds past the end have no sentence.
const std::array<KindSentence, 30> &kindSentences()
{
    // Row i describes inChannelType i, so the rows must stay in enum order. get_func_description
    // treats any type of 30 or above as Sentence::None.
    static const std::array<KindSentence, 30> table = {{
        /*  0 DisabledFunction */ {Sentence::None, InputWords, 0, ""},
        /*  1 Doz124LogicInput */ {Sentence::Switch, InputWords, allSwitchOps, ""},
        /*  2 Doz124AnalogInput */ {Sentence::Condition, InputWords, 0, ", значение"},
        /*  3 PdmOutputState */ {Sentence::Switch, InputWords, opTrue | opFalse | opFlash | opPulse, ""},
        /*  4 OutputCurrent */ {Sentence::FloatCondition, InputWords, 0, ""},
        /*  5 OutputOvercurrentFlag */ {Sentence::Switch, InputWords, opTrue | opFalse | opFlash, ""},
        /*  6 Constant */ {Sentence::ChannelOnly, InputWords, 0, ""},
        /*  7 GlobalFunction */ {Sentence::Switch, FunctionWords, allSwitchOps, ""},
        /*  8 GlobalCounter */ {Sentence::Condition, InputWords, 0, ""},
        /*  9 CanbusInData */ {Sentence::Condition, InputWords, 0, ", значение"},
        /* 10 OutputFaultFlag */ {Sentence::Switch, InputWords, opTrue | opFalse | opFlash, ""},
        /* 11 VelmoCanSensorsData */ {Sentence::Condition, InputWords, 0, ""},
        /* 12 VelmoInputsState */ {Sentence::None, InputWords, 0, ""},
        /* 13 VelmoOutputsState */ {Sentence::None, InputWords, 0, ""},
        /* 14 ECU_CanData */ {Sentence::Condition, InputWords, 0, ""},
        /* 15 Keypad1 */ {Sentence::Switch, ButtonWords, allSwitchOps, ""},
        /* 16 Keypad2 */ {Sentence::Switch, ButtonWords, allSwitchOps, ""},
        /* 17 Keypad3 */ {Sentence::Switch, ButtonWords, allSwitchOps, ""},
        /* 18 Keypad4 */ {Sentence::Switch, ButtonWords, allSwitchOps, ""},
        /* 19 PdmData */ {Sentence::ModuleData, InputWords, 0, ""},
        /* 20 Keypad1_AddInputs */ {Sentence::Switch, InputWords, allSwitchOps, ""},
        /* 21 Keypad2_AddInputs */ {Sentence::Switch, InputWords, allSwitchOps, ""},
        /* 22 Keypad3_AddInputs */ {Sentence::Switch, InputWords, allSwitchOps, ""},
        /* 23 Keypad4_AddInputs */ {Sentence::Switch, InputWords, allSwitchOps, ""},
        /* 24 Keypad1_AddADCInputs */ {Sentence::KeypadAnalog, InputWords, 0, ""},
        /* 25 Keypad2_AddADCInputs */ {Sentence::KeypadAnalog, InputWords, 0, ""},
        /* 26 Keypad3_AddADCInputs */ {Sentence::KeypadAnalog, InputWords, 0, ""},
        /* 27 Keypad4_AddADCInputs */ {Sentence::KeypadAnalog, InputWords, 0, ""},
        /* 28 CanbusDigitalInput */ {Sentence::Switch, InputWords, allSwitchOps, ""},
        /* 29 VelmoCanbusDigitalInput */ {Sentence::Switch, InputWords, allSwitchOps, ""},
    }};
    return table;
}

// Any operator other than the five switch ones maps to 0, which no mask matches, so it gets no
// Switch sentence.
quint8 switchOpBit(quint8 op)
{
    switch (op) {
    case E::IfTrue: return opTrue;
    case E::IfFalse: return opFalse;
    case E::IfFlash: return opFlash;
    case E::IfPulse: return opPulse;
    case E::IfToggle: return opToggle;
    default: return 0;
    }
}

// The texts of the output kinds before the number.
QString outputKindText(uint inChannelType)
{
    // Kinds not listed get an empty head, but channelText calls this only for the four output
    // kinds.
    switch (inChannelType) {
    case E::ChannelType_PdmOutputState: return QStringLiteral("Выход PDM #");
    case E::ChannelType_OutputCurrent: return QStringLiteral("Ток вых. PDM #");
    case E::ChannelType_OutputOvercurrentFlag: return QStringLiteral("Флаг перегрузки вых. PDM #");
    case E::ChannelType_OutputFaultFlag: return QStringLiteral("Флаг ошибки вых. PDM #");
    default: return QString();
    }
}

quint16 pdmSerialOf(const PdmSettingsStruct &image)
{
    // The links store the low half of the module's serial.
    return quint16(image.otherSettings.pdmSerialNumber & 0xFFFFu);
}

// The first linked image whose serial is `wanted`, or null. A serial of 0
// links nothing (and empty slots carry 0).
template <typename Image, std::size_t N, typename SerialOf>
const Image *linkedImage(const Image (&images)[N], quint16 wanted, SerialOf serialOf)
{
    // Checked first so that an empty slot, whose serial is 0, never matches an unset link.
    if (wanted == 0)
        return nullptr;
    // If two slots carry the same serial, the first one wins.
    for (const Image &candidate : images) {
        if (serialOf(candidate) == wanted)
            return &candidate;
    }
    return nullptr;
}

ChannelText channelText(uint inChannelType, uint inChannel, FunctionSourceContext &context, const LogicHost *kernel);
ChannelText sensorText(uint inChannel, FunctionSourceContext &context, const LogicHost *kernel);

} // namespace

// The block is read in place through the packed LinkedDevicesImagesStruct. Only the pointer is
// stored, so the block must outlive this object, and each call sees the block's current contents.
Logic::Logic(LogicHost *kernel, const quint8 *linkedDevicesImages)
    : QObject(nullptr)
    , m_kernel(kernel)
    , m_images(reinterpret_cast<const LinkedDevicesImagesStruct *>(linkedDevicesImages))
{
}

// Fills context in two steps and returns an empty string on success, else the error text. Step one
// picks the own image from the kernel's device id and slot, and sets context.function when funcId
// lies inside that image's table. Step two maps the source code: 0 is the own device, 1 to 3 a
// power module found through pdmsSerial, and 4 and 5 a dash found through the own image's dash
// serials.
QString Logic::linkErrorText(quint32 funcId, qint32 srcDev, FunctionSourceContext &context) const
{
    // Without a kernel or images nothing can be resolved, which is reported as #F001.
    if (!m_kernel || !m_images)
        return fError(1);

    const quint8 deviceId = m_kernel->logicDeviceId();
    const quint8 slot = m_kernel->logicLinkedDeviceSlot();
    const PdmSettingsStruct *ownPdm = nullptr;
    const LinkedDashImage *ownDash = nullptr;

    if (deviceId == E::Device_Rokta) {
        if (slot >= LinkedImages::PdmSlotsCount)
            return fError(1);
        ownPdm = &m_images->pdm[slot];
        // An out-of-range funcId, such as the 0xFFFFFFFF that get_channel_name passes, leaves
        // context.function unset rather than failing.
        if (funcId < quint32(PdmImage::FunctionsCount))
            context.function = &ownPdm->functions[funcId];
    } else if (deviceId == E::Device_Velmo7) {
        if (slot >= LinkedImages::DashSlotsCount)
            return fError(1);
        ownDash = &m_images->dash[slot];
        if (funcId < quint32(LinkedImages::DashFunctionsCount))
            context.function = &ownDash->extra.functions[funcId];
    } else {
        return fError(1);
    }

    quint8 code = 0;
    // A non-negative srcDev overrides the function's own src_dev, and only its low byte is used.
    // -1 means read the code from the function, which then must exist.
    if (srcDev >= 0) {
        code = quint8(srcDev & 0xFF);
    } else {
        if (!context.function)
            return fError(1);
        code = context.function->src_dev;
    }

    // The own device gets no prefix, and only the image of the own kind is set.
    if (code == 0) {
        context.sourceKind = deviceId;
        if (ownDash)
            context.dashImage = ownDash;
        else
            context.pdmImage = ownPdm;
    } else if (code <= 3) {
        context.sourceKind = E::Device_Rokta;
        quint16 wanted = 0;
        if (ownPdm) {
            // A power-module image holds two module links, so code 3 fails as #F002; a dash uses
            // pdmsSerial[0..2]. Example: an own dash with code 2 reads pdmsSerial[1], then looks
            // for a module slot whose low 16 serial bits equal it.
            if (code == 3)
                return fError(2);
            wanted = ownPdm->otherSettings.pdmsSerial[code - 1];
        } else {
            wanted = ownDash->commonSettings.pdmsSerial[code - 1];
        }
        context.pdmSerial = wanted;
        context.pdmImage = linkedImage(m_images->pdm, wanted, pdmSerialOf);
        if (!context.pdmImage) {
            return ownPdm
                ? QStringLiteral("Ошибка, проверьте верно ли указан серийный номер Rokta в настройках PDM, раздел 'Связь с другими Rokta'")
                : QStringLiteral("Ошибка, проверьте верно ли указан серийный номер Rokta в настройках Velmo, раздел 'Связь с Rokta'");
        }
        // The prefix holds the linked serial and the device name, as "PDM(serial, name): ", and is
        // put in front of the channel text later.
        context.prefix = QStringLiteral("PDM(") + QString::number(context.pdmSerial) + QStringLiteral(", ")
            + FixedText::read(context.pdmImage->otherSettings.deviceName) + QStringLiteral("): ");
    } else if (code <= 5) {
        context.sourceKind = E::Device_Velmo7;
        quint16 wanted = 0;
        if (ownDash) {
            // A dash links only one other dash, so code 5 fails as #F003 and code 4 reads
            // secondVelmoSerialNum. A power module reads velmoSerial[code - 4].
            if (code == 5)
                return fError(3);
            wanted = ownDash->commonSettings.secondVelmoSerialNum;
        } else {
            wanted = ownPdm->otherSettings.velmoSerial[code - 4];
        }
        context.dashSerial = wanted;
        // Dashes are matched on their own velmoSerialNum, cut to 16 bits.
        context.dashImage = linkedImage(m_images->dash, wanted, [](const LinkedDashImage &image) {
            return quint16(image.commonSettings.velmoSerialNum);
        });
        if (!context.dashImage) {
            return ownPdm
                ? QStringLiteral("Ошибка, проверьте верно ли указан серийный номер Velmo в настройках PDM, раздел 'Связь с Velmo'")
                : QStringLiteral("Ошибка, проверьте верно ли указан серийный номер второй панели Velmo в настройках, раздел 'Связь с другими Velmo'");
        }
        context.prefix = QStringLiteral("Velmo(") + QString::number(context.dashSerial) + QStringLiteral(", ")
            + FixedText::read(context.dashImage->commonSettings.deviceName) + QStringLiteral("): ");
    }

    // Codes above 5 match no branch. Unless the caller's context already held an image, they end
    // here as #F005.
    if (!context.dashImage && !context.pdmImage)
        return fError(5);
    return QString();
}

// Names one channel with no function behind it. The source code comes from the argument, and the
// text carries the device prefix unless it is an error.
QString Logic::get_channel_name(uint inChannelType, uint inChannel_int, uint function_src_dev)
{
    FunctionSourceContext context;
    const QString error = linkErrorText(0xFFFFFFFFu, qint32(function_src_dev), context);
    if (!error.isEmpty())
        return error;
    const ChannelText channel = channelText(inChannelType, inChannel_int, context, m_kernel);
    return channel.isError ? channel.text : context.prefix + channel.text;
}

// With a context already filled by linkErrorText, this skips the lookup and returns the bare
// channel text without the prefix. get_func_description uses this form and adds the prefix once at
// the end. A null context falls back to the three-argument form.
QString Logic::get_channel_name(uint inChannelType, uint inChannel_int, uint function_src_dev,
                                FunctionSourceContext *context)
{
    if (!context)
        return get_channel_name(inChannelType, inChannel_int, function_src_dev);
    return channelText(inChannelType, inChannel_int, *context, m_kernel).text;
}

namespace {

// The channel text of a name, without any prefix; errors replace the whole name.
ChannelText channelText(uint inChannelType, uint inChannel, FunctionSourceContext &context, const LogicHost *kernel)
{
    // Channel numbers are 0-based in the images and shown 1-based, so inChannel 0 gives "1".
    const QString n = QString::number(quint32(inChannel + 1u));
    const PdmSettingsStruct *pdm = context.pdmImage;
    const LinkedDashImage *dash = context.dashImage;

    // Each case checks that the image it reads exists and that inChannel lies inside that image's
    // table before indexing; a missing image fails as #F001.
    switch (inChannelType) {
    case E::ChannelType_Doz124LogicInput:
    case E::ChannelType_Doz124AnalogInput:
        if (!pdm)
            return failed(fError(1));
        if (inChannel >= uint(PdmImage::InputsCount))
            return failed(unknownChannel());
        return ok(QStringLiteral("Вход PDM #") + n + QLatin1Char('(')
                  + FixedText::read(pdm->inputsNames[inChannel]) + QLatin1Char(')'));

    case E::ChannelType_PdmOutputState:
    case E::ChannelType_OutputCurrent:
    case E::ChannelType_OutputOvercurrentFlag:
    case E::ChannelType_OutputFaultFlag:
        if (!pdm)
            return failed(fError(1));
        if (inChannel >= uint(PdmImage::OutputsCount))
            return failed(unknownChannel());
        return ok(outputKindText(inChannelType) + n + QLatin1Char('(')
                  + FixedText::read(pdm->outputs[inChannel].outputName) + QLatin1Char(')'));

    case E::ChannelType_Constant:
        if (const PdmFunctionStruct *f = context.function) {
            // With a function, the sentence depends on its operator and on f->inChannel, not on
            // the inChannel argument. Any operator other than true, false or flash gives empty
            // text.
            const bool on = f->inChannel != 0;
            switch (f->conditionOperator) {
            case E::IfTrue:
                return ok(on ? QStringLiteral("Всегда активен") : QStringLiteral("Никогда"));
            case E::IfFalse:
                return ok(on ? QStringLiteral("Никогда") : QStringLiteral("Всегда активен"));
            case E::IfFlash:
                return ok(on ? QStringLiteral("Постоянное переключение, мигание..") : QStringLiteral("Никогда"));
            default:
                return ok(QString());
            }
        }
        // Without a function, only whether inChannel is nonzero matters.
        return ok(inChannel != 0 ? QStringLiteral("КОНСТАНТА ВСЕГДА") : QStringLiteral("КОНСТАНТА НИКОГДА"));

    case E::ChannelType_GlobalFunction:
    case E::ChannelType_GlobalCounter: {
        const bool counter = inChannelType == E::ChannelType_GlobalCounter;
        const QString kindError = fError(counter ? 27 : 26);
        // The function table is chosen by the source kind that linkErrorText set. Counters fail as
        // #F027 and functions as #F026.
        if (context.sourceKind == E::Device_Velmo7) {
            if (!dash)
                return failed(fError(1));
            if (inChannel >= uint(LinkedImages::DashFunctionsCount))
                return failed(kindError);
            const QString name = FixedText::read(dash->extra.functions[inChannel].functionName);
            return ok(counter ? QStringLiteral("значение счетчика Velmo (") + name + QLatin1Char(')')
                              : QStringLiteral("Результат функции Velmo ") + name);
        }
        if (context.sourceKind == E::Device_Rokta) {
            if (!pdm)
                return failed(fError(1));
            if (inChannel >= uint(PdmImage::FunctionsCount))
                return failed(kindError);
            const QString name = FixedText::read(pdm->functions[inChannel].functionName);
            return ok(counter ? QStringLiteral("значение счетчика PDM (") + name + QLatin1Char(')')
                              : QStringLiteral("Результат функции PDM ") + name);
        }
        return failed(kindError);
    }

    case E::ChannelType_CanbusInData:
        // A dash source has no analog CAN inputs of this kind, so it always fails as #F018.
        if (context.sourceKind == E::Device_Velmo7)
            return failed(fError(18));
        if (context.sourceKind == E::Device_Rokta) {
            if (!pdm)
                return failed(fError(1));
            if (inChannel >= uint(CustomCan::PdmAnalogInputsCount))
                return failed(fError(29));
            return ok(QStringLiteral("Данные PDM CAN #") + n + QLatin1Char('(')
                      + FixedText::read(pdm->customCan.canAnalogInputs[inChannel].inputName) + QLatin1Char(')'));
        }
        return failed(fError(29));

    case E::ChannelType_VelmoCanSensorsData:
    case E::ChannelType_ECU_CanData: {
        // sensorText also sets context.isFloat, which conditionText reads later.
        const ChannelText sensor = sensorText(inChannel, context, kernel);
        if (sensor.isError)
            return sensor;
        return ok((inChannelType == E::ChannelType_ECU_CanData ? QStringLiteral("ECU, ") : QStringLiteral("Velmo, "))
                  + sensor.text);
    }

    // These three kinds are shown by number only, and no image is read.
    case E::ChannelType_VelmoInputsState:
        return ok(QStringLiteral("Velmo: цифровой вход #") + n);
    case E::ChannelType_VelmoOutputsState:
        return ok(QStringLiteral("Velmo: состояние выхода #") + n);
    case E::ChannelType_VelmoCanbusDigitalInput:
        return ok(QStringLiteral("Velmo цифровой вход # ") + n);

    case E::ChannelType_Keypad1:
    case E::ChannelType_Keypad2:
    case E::ChannelType_Keypad3:
    case E::ChannelType_Keypad4: {
        // k is the keypad number used as keypads[k - 1]. With Keypad1 at 15, as listed in
        // kindSentences, k runs from 1 to 4.
        const uint k = inChannelType - 14;
        const QString head = QString::number(k) + QStringLiteral(" кейпад, кнопка #") + n + QLatin1Char('(');
        if (context.sourceKind == E::Device_Rokta) {
            if (!pdm)
                return failed(fError(1));
            if (inChannel >= uint(PdmImage::KeypadButtonsCount))
                return failed(fError(11));
            return ok(head + FixedText::read(pdm->keypads[k - 1].buttonsNames[inChannel]) + QLatin1Char(')'));
        }
        if (context.sourceKind == E::Device_Velmo7) {
            // Dash images hold two keypads, so keypads 3 and 4 of a dash source fail as #F010
            // before the image is touched.
            if (k > uint(LinkedImages::DashKeypadsCount))
                return failed(fError(10));
            if (!dash)
                return failed(fError(1));
            if (inChannel >= uint(LinkedImages::DashKeypadButtonsCount))
                return failed(fError(11));
            return ok(head + FixedText::read(dash->extra.keypads[k - 1].buttonsNames[inChannel]) + QLatin1Char(')'));
        }
        return failed(fError(11));
    }

    case E::ChannelType_PdmData: {
        QString item;
        // An item number past the table leaves the name empty, so only the PDM head remains.
        if (inChannel < pdmDataNames().size())
            item = QString::fromUtf8(pdmDataNames()[inChannel]);
        return ok(QStringLiteral("PDM: ") + item);
    }

    case E::ChannelType_Keypad1_AddInputs:
    case E::ChannelType_Keypad2_AddInputs:
    case E::ChannelType_Keypad3_AddInputs:
    case E::ChannelType_Keypad4_AddInputs:
    case E::ChannelType_Keypad1_AddADCInputs:
    case E::ChannelType_Keypad2_AddADCInputs:
    case E::ChannelType_Keypad3_AddADCInputs:
    case E::ChannelType_Keypad4_AddADCInputs: {
        // The analog kinds must come after the digital ones in the enum. Subtracting 19 or 23 then
        // gives keypad numbers 1 to 4 for both groups, and each group has its own error codes.
        const bool analog = inChannelType >= E::ChannelType_Keypad1_AddADCInputs;
        const uint k = inChannelType - (analog ? 23 : 19);
        const int dashKeypadError = analog ? 14 : 12;
        const int kindError = analog ? 15 : 13;
        const QString head = QString::number(k)
            + (analog ? QStringLiteral(" кейпад, аналоговый вход #") : QStringLiteral(" кейпад, цифровой вход #"))
            + n + QLatin1Char('(');
        if (context.sourceKind == E::Device_Rokta) {
            if (!pdm)
                return failed(fError(1));
            if (inChannel >= uint(PdmImage::KeypadInputsCount))
                return failed(fError(kindError));
            return ok(head + FixedText::read(pdm->keypads[k - 1].doz124InputsNames[inChannel]) + QLatin1Char(')'));
        }
        if (context.sourceKind == E::Device_Velmo7) {
            if (k > uint(LinkedImages::DashKeypadsCount))
                return failed(fError(dashKeypadError));
            // Dash images carry no names for keypad inputs, so the brackets hold "--". Only the
            // keypad number is checked.
            return ok(head + QStringLiteral("--)"));
        }
        return failed(fError(kindError));
    }

    case E::ChannelType_CanbusDigitalInput:
        if (context.sourceKind == E::Device_Velmo7) {
            if (!dash)
                return failed(fError(1));
            if (inChannel >= uint(CustomCan::DigitalInputsCount))
                return failed(fError(26));
            return ok(QStringLiteral("Вход Velmo CAN #") + n + QLatin1Char('(')
                      + FixedText::read(dash->extra.customCan.canDigitalInputs[inChannel].inputName) + QLatin1Char(')'));
        }
        if (context.sourceKind == E::Device_Rokta) {
            if (!pdm)
                return failed(fError(1));
            if (inChannel >= uint(CustomCan::DigitalInputsCount))
                return failed(fError(26));
            return ok(QStringLiteral("Вход PDM CAN #") + n + QLatin1Char('(')
                      + FixedText::read(pdm->customCan.canDigitalInputs[inChannel].inputName) + QLatin1Char(')'));
        }
        return failed(fError(26));

    // A disabled function, and any kind not listed, has no channel name.
    case E::ChannelType_DisabledFunction:
    default:
        return failed(unknownChannel());
    }
}

// Channel numbers from 100 upward name the dash's custom sensors, and 0 to 31 name the kernel's
// built-in sensors. Everything else, including 100 and up without a dash image, fails as #F009.
// Example: 103 reads customSensors[3].
ChannelText sensorText(uint inChannel, FunctionSourceContext &context, const LogicHost *kernel)
{
    if (inChannel >= 100 && context.dashImage) {
        const uint i = inChannel - 100;
        if (i >= uint(LinkedImages::DashCustomSensorsCount))
            return failed(fError(8));
        const SensorConfigStruct &sensor = context.dashImage->customSensors[i];
        // Records whether the sensor's values are hundredths, so that a condition value of 1234
        // prints as 12.34.
        context.isFloat = (sensor.config & TheSensorConfig::FloatBit) != 0;
        return ok(FixedText::read(sensor.customShortName) + QLatin1Char(','));
    }
    if (inChannel <= 31) {
        const std::optional<LogicSensorInfo> sensor =
            kernel ? kernel->logicBuiltInSensor(int(inChannel)) : std::nullopt;
        if (!sensor)
            return failed(fError(9));
        context.isFloat = sensor->isFloat;
        return ok(sensor->shortSensorName + QLatin1Char(','));
    }
    return failed(fError(9));
}

} // namespace

// Builds the comparison or hysteresis part of a Condition sentence from the function's constants,
// scaled by context.isFloat. A missing function, or any other operator, gives the CND#01 text.
QString Logic::conditionText(const QString &prefix, const FunctionSourceContext &context) const
{
    if (!context.function)
        return QStringLiteral(" error CND#01 ");
    const PdmFunctionStruct &f = *context.function;
    const quint8 op = f.conditionOperator;
    if (isComparison(op))
        return prefix + compareWord(op) + value(f.constValueToCompareWith, context.isFloat);
    // Hysteresis ignores the prefix and shows the switch-on maximum before the switch-off minimum.
    if (op == E::IfHysteresis) {
        return QStringLiteral(" гистерезис, вкл. если > ") + value(f.constMaxValueToCompareWith, context.isFloat)
            + QStringLiteral(", выкл. если < ") + value(f.constMinValueToCompareWith, context.isFloat);
    }
    return QStringLiteral(" error CND#01 ");
}

// Builds the sentence for function func_id of the own device. The channel name is built before the
// condition because naming a sensor sets context.isFloat, and FloatCondition overrides that value
// afterwards. The result is the link prefix, the kind's sentence, an inversion mark and any
// nonzero delays.
QString Logic::get_func_description(uint func_id)
{
    FunctionSourceContext context;
    // srcDev -1 makes linkErrorText take the source code from the function itself.
    const QString error = linkErrorText(func_id, -1, context);
    if (!error.isEmpty())
        return error;
    // Reached when func_id lies past the own image's function table.
    if (!context.function)
        return fError(55);

    const PdmFunctionStruct &f = *context.function;
    const quint32 bits = f.configBits;
    // A counter is described by its name alone; its condition and delays are not shown.
    if (bits & bit(E::FunctionIsCounter))
        return QStringLiteral("Счетчик: ") + FixedText::read(f.functionName);

    // The unit word follows FunctionIsTimeMinutes, while t1 and t2 are always the stored value /
    // 1000 with two decimals; for example, 2500 gives 2.50.
    const QString unit = (bits & bit(E::FunctionIsTimeMinutes)) ? QStringLiteral(" мин") : QStringLiteral(" сек");
    const QString edge = (bits & bit(E::FunctionIsInChannelRisingEdge)) ? QStringLiteral("по переднему фронту, ")
                                                                          : QStringLiteral("по заднему фронту, ");
    const QString c = QString::number(f.constValueToCompareWith);
    const QString mx = QString::number(f.constMaxValueToCompareWith);
    const QString mn = QString::number(f.constMinValueToCompareWith);
    const QString t1 = seconds(f.trueDelayHystOrFlash);
    const QString t2 = seconds(f.falseDelayHystOrFlash);
    // Passing the context gives the bare channel text; the prefix is added once at the end.
    const QString ch = get_channel_name(f.inChannelType, f.inChannel, f.src_dev, &context);
    const quint8 op = f.conditionOperator;

    QString text;
    const KindSentence kind = f.inChannelType < kindSentences().size()
        ? kindSentences()[f.inChannelType]
        : KindSentence{Sentence::None, InputWords, 0, ""};

    switch (kind.sentence) {
    case Sentence::None:
        break;
    case Sentence::Switch: {
        // An operator missing from the kind's mask leaves the text empty.
        if (!(kind.switchOps & switchOpBit(op)))
            break;
        const SwitchWords &words = switchWords()[kind.words];
        switch (op) {
        case E::IfTrue:
            text += ch + QString::fromUtf8(words.active);
            break;
        case E::IfFalse:
            text += ch + QString::fromUtf8(words.notActive);
            break;
        case E::IfFlash:
            text += QStringLiteral("Переключение, мигание, если ") + ch + QString::fromUtf8(words.flash) + t1 + unit
                + QStringLiteral(", НЕТ = ") + t2 + unit + QLatin1Char(')');
            break;
        case E::IfPulse:
            text += QStringLiteral("Импульс (") + edge + ch + QStringLiteral(", время импульса = ") + t1 + unit
                + QLatin1Char(')');
            break;
        case E::IfToggle:
            text += QStringLiteral("Переключатель(") + edge + ch + QLatin1Char(')');
            break;
        default:
            break;
        }
        break;
    }
    case Sentence::FloatCondition:
        // Output current is always shown in hundredths, whatever the channel naming set.
        context.isFloat = true;
        text += ch + conditionText(QString::fromUtf8(kind.conditionPrefix), context);
        break;
    case Sentence::Condition:
        text += ch + conditionText(QString::fromUtf8(kind.conditionPrefix), context);
        break;
    case Sentence::ChannelOnly:
        text += ch;
        break;
    case Sentence::ModuleData: {
        // Only the battery-voltage item is scaled by 100; the other items print raw values.
        const bool volts = f.inChannel == E::PdmData_BattVoltage;
        text += ch;
        if (op == E::IfTrue)
            text += QStringLiteral(", если активен");
        else if (op == E::IfFalse)
            text += QStringLiteral(", если не активен");
        else if (isComparison(op))
            text += QStringLiteral(", значение") + compareWord(op) + value(f.constValueToCompareWith, volts);
        else if (op == E::IfHysteresis)
            text += QStringLiteral(" гистерезис, вкл. если > ") + value(f.constMaxValueToCompareWith, volts)
                + QStringLiteral(", выкл. если < ") + value(f.constMinValueToCompareWith, volts);
        break;
    }
    case Sentence::KeypadAnalog:
        text += ch;
        // Keypad analog values are printed raw, not divided by 100.
        if (isComparison(op))
            text += QStringLiteral(", значение") + compareWord(op) + c;
        else if (op == E::IfHysteresis)
            text += QStringLiteral(" гистерезис, включение если > ") + mx + QStringLiteral(", выключение если < ") + mn;
        break;
    }

    // Appended after any sentence, even an empty one.
    if (bits & bit(E::FunctionIsInvert))
        text += QStringLiteral(" (ИНВЕРТ.)");

    // Flash, pulse and toggle sentences already include their times, so delays are added only for
    // other operators and only when nonzero. For example, a true delay of 1500 adds the up-arrow
    // mark with 1.50.
    if (op != E::IfFlash && op != E::IfPulse && op != E::IfToggle) {
        if (f.trueDelayHystOrFlash != 0)
            text += QStringLiteral(" (⬆") + t1 + QStringLiteral("с)");
        if (f.falseDelayHystOrFlash != 0)
            text += QStringLiteral(" (⬇") + t2 + QStringLiteral("с)");
    }

    // The prefix is set only for a linked source (codes 1 to 5), so the own device's sentences
    // carry none.
    return context.prefix + text;
}
