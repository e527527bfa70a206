// Logic functions and counters: list order, deletion, counter numbering and
// the search for who uses a function.

#include "pdmsettings.h"

#include "keypadleds.h"
#include "velmoenums.h"

#include <algorithm>

// Rebuilds m_funcOrderCache from every global function and counter, sorted by stored listIndex,
// and renumbers the indices to 0..n-1 when they have gaps or duplicates. Example: ids 3, 5 and 9
// with indices 2, 2 and 0 sort to 9(0), 3(2), 5(2), then become 9→0, 3→1, 5→2, which marks the
// functions section changed.
QList<QVariantMap> PdmSettings::getGlobalFuncListOrder()
{
    m_funcOrderCache.clear();
    for (int i = 0; i < FunctionsCount; ++i) {
        const PdmFunctionSettings *f = m_functions.at(i);
        if (f->isGlobal() || f->isCounter())
            m_funcOrderCache.append({ uint8_t(i), f->listIndex() });
    }
    // Equal indices keep ascending id order.
    std::stable_sort(m_funcOrderCache.begin(), m_funcOrderCache.end(),
                     [](const QPair<uint8_t, uint8_t> &a, const QPair<uint8_t, uint8_t> &b) {
                         return a.second < b.second;
                     });

    // Scanning stops at the first position whose index differs from its place. An already dense
    // list is left as it is and raises no change flag.
    bool ordered = true;
    for (int p = 0; p < m_funcOrderCache.size(); ++p) {
        if (m_funcOrderCache.at(p).second != p) {
            ordered = false;
            break;
        }
    }
    if (!ordered) {
        for (int p = 0; p < m_funcOrderCache.size(); ++p) {
            m_funcOrderCache[p].second = uint8_t(p);
            // The new index is written to the function itself as well as to the cache, so both
            // agree after this call.
            m_functions.at(m_funcOrderCache.at(p).first)->storeListIndex(uint8_t(p));
        }
        setFunctionsHasChanges(true);
    }

    QList<QVariantMap> out;
    out.reserve(m_funcOrderCache.size());
    // as_const keeps the range-for from detaching the shared list. Each entry becomes a map
    // holding funcId and listIndex for the screen.
    for (const auto &pair : std::as_const(m_funcOrderCache)) {
        out.append(QVariantMap{ { QStringLiteral("funcId"), int(pair.first) },
                                { QStringLiteral("listIndex"), int(pair.second) } });
    }
    return out;
}

// Out-of-range ids are ignored. The slot is reset, then every cache entry from the deleted one's
// position to the end has its listIndex lowered by one to close the gap. The positions come from
// m_funcOrderCache as last built by getGlobalFuncListOrder.
void PdmSettings::deleteGlobFunction(uint8_t func_id)
{
    if (func_id >= FunctionsCount)
        return;
    PdmFunctionSettings *f = m_functions.at(func_id);
    const bool wasCounter = f->isCounter();
    f->reset();

    int position = -1;
    for (int p = 0; p < m_funcOrderCache.size(); ++p) {
        if (m_funcOrderCache.at(p).first == func_id) {
            position = p;
            break;
        }
    }
    if (position >= 0) {
        for (int p = position; p < m_funcOrderCache.size(); ++p) {
            PdmFunctionSettings *g = m_functions.at(m_funcOrderCache.at(p).first);
            // An index of 0 is left alone, so the uint8_t does not wrap to 255.
            if (g->listIndex() != 0)
                g->storeListIndex(uint8_t(g->listIndex() - 1));
        }
    }
    // Removing a counter shifts the numbers of the counters after it, so they are renumbered.
    if (wasCounter)
        reindexCounters();
    setFunctionsHasChanges(true);
}

// Numbers the counters 0, 1, 2… in ascending slot order and writes only those that differ; it
// returns how many were numbered. Example: counters in slots 4, 10 and 17 holding 0, 2 and 5
// become 0, 1 and 2. Slots 10 and 17 are written, and the functions flag is raised.
uint8_t PdmSettings::reindexCounters()
{
    uint n = 0;
    // The loop stops once n reaches MaxCounters, so counters past the 32nd keep whatever number
    // they hold.
    for (int i = 0; i < FunctionsCount && n < uint(MaxCounters); ++i) {
        PdmFunctionSettings *f = m_functions.at(i);
        if (!f->isCounter())
            continue;
        if (f->additionalConstValueToCompareWith() != n) {
            // Checked first so the flag and its signal are not emitted again for each counter
            // rewritten.
            if (!m_functionsHasChanges)
                setFunctionsHasChanges(true);
            f->storeCounterNumber(uint16_t(n));
        }
        ++n;
    }
    return uint8_t(n);
}

namespace {

// The list with entry `index` set to value (the list keeps its length).
template <typename T>
QList<T> withEntry(QList<T> list, int index, uint value)
{
    // An out-of-range index returns the list unchanged, and the caller still stores it.
    if (index >= 0 && index < list.size())
        list[index] = T(value);
    return list;
}

// Appends a member at `position` of an output's or a function's list of
// conditions, joined to the one above with AND.
bool appendMember(ObjectWithChildFunctions *owner, int position, uint func_id)
{
    // position must fall within ChildSlots. The member count becomes position+1, so a lower
    // position shortens the count. For position > 0, bit position-1 of the operator mask is set;
    // for example, position 3 sets bit 2, joining member 3 to member 2.
    if (position < 0 || position >= ObjectWithChildFunctions::ChildSlots)
        return false;
    owner->setFunctionsOrder(withEntry(owner->functionsOrder(), position, func_id));
    owner->setFunctionsCount(uint8_t(position + 1));
    if (position > 0)
        owner->setOperatorsBetweenFunctions(uint16_t(owner->operatorsBetweenFunctions() | (1u << (position - 1))));
    return true;
}

} // namespace

// The slot in range is overwritten. Its config bits are replaced by the global bit alone, and
// list_index is stored as given; getGlobalFuncListOrder later renumbers any duplicate.
bool PdmSettings::startGlobalFunction(uint func_id, uint list_index)
{
    if (func_id >= uint(FunctionsCount))
        return false;
    PdmFunctionSettings *f = m_functions.at(int(func_id));
    f->setConfigBits(1u << VelmoEnums::FunctionIsGlobal);
    f->setFunctionName(QStringLiteral("Новая функция"));
    f->setListIndex(list_index);
    setFunctionsHasChanges(true);
    return true;
}

bool PdmSettings::swapListNeighbours(uint upper_id, uint lower_id)
{
    if (upper_id >= uint(FunctionsCount) || lower_id >= uint(FunctionsCount))
        return false;
    PdmFunctionSettings *upper = m_functions.at(int(upper_id));
    PdmFunctionSettings *lower = m_functions.at(int(lower_id));
    // upper moves one place down and lower one place up; for example, indices 4 and 5 become 5 and
    // 4. lower is not lowered below 0.
    upper->setListIndex(upper->listIndex() + 1u);
    if (lower->listIndex() > 0)
        lower->setListIndex(lower->listIndex() - 1u);
    setFunctionsHasChanges(true);
    return true;
}

bool PdmSettings::removeFunctionMember(uint func_id, int index)
{
    // The id is bounds-checked before m_functions is indexed; a false from removeChildFunc leaves
    // all flags untouched.
    if (func_id >= uint(FunctionsCount) || !m_functions.at(int(func_id))->removeChildFunc(index))
        return false;
    setFunctionsHasChanges(true);
    return true;
}

bool PdmSettings::moveFunctionMember(uint func_id, int index, bool up)
{
    if (func_id >= uint(FunctionsCount))
        return false;
    PdmFunctionSettings *f = m_functions.at(int(func_id));
    // A move refused by the function returns false without marking changes.
    if (!(up ? f->moveUpChildFunc(index) : f->moveDownChildFunc(index)))
        return false;
    setFunctionsHasChanges(true);
    return true;
}

bool PdmSettings::linkOutputMember(int output, int position, uint func_id)
{
    if (output < 0 || output >= OutputsCount || func_id >= uint(FunctionsCount)
        || !appendMember(m_outputs.at(output), position, func_id))
        return false;
    // Both sections are marked, because the link changes the output and the set of places where
    // the function is used.
    setOutputsHasChanges(true);
    setFunctionsHasChanges(true);
    return true;
}

bool PdmSettings::linkFunctionMember(uint owner_id, int position, uint func_id)
{
    if (owner_id >= uint(FunctionsCount) || func_id >= uint(FunctionsCount)
        || !appendMember(m_functions.at(int(owner_id)), position, func_id))
        return false;
    setFunctionsHasChanges(true);
    return true;
}

bool PdmSettings::linkPwmDuty(int output, int duty, uint func_id)
{
    // duty selects one of PwmSlots. Its bit is ORed into the active mask; for example, duty 3 adds
    // 0x8.
    if (output < 0 || output >= OutputsCount || duty < 0 || duty >= PdmOutputSettings::PwmSlots
        || func_id >= uint(FunctionsCount))
        return false;
    PdmOutputSettings *out = m_outputs.at(output);
    out->setPwmFunctionsOrder(withEntry(out->pwmFunctionsOrder(), duty, func_id));
    out->setPwmFunctionsActiveBits(uint16_t(out->pwmFunctionsActiveBits() | (1u << duty)));
    setOutputsHasChanges(true);
    setFunctionsHasChanges(true);
    return true;
}

bool PdmSettings::linkKeypadLed(int keypad, const QString &colour, int button, uint func_id)
{
    // An unknown colour name maps to NoColour and is refused, as are an out-of-range keypad,
    // button or id.
    const KeypadLeds::Colour c = KeypadLeds::colourOf(colour);
    if (keypad < 0 || keypad >= KeypadsCount || c == KeypadLeds::NoColour || button < 0
        || button >= PdmKeypadConfig::ButtonsCount || func_id >= uint(FunctionsCount))
        return false;
    PdmKeypadConfig *pad = m_keypads.at(keypad);
    KeypadLeds::setActive(pad, c, button, true);
    // The final else is blue, since NoColour was refused above.
    if (c == KeypadLeds::Red)
        pad->setLedRedFunction(withEntry(pad->ledRedFunction(), button, func_id));
    else if (c == KeypadLeds::Green)
        pad->setLedGreenFunction(withEntry(pad->ledGreenFunction(), button, func_id));
    else
        pad->setLedBlueFunction(withEntry(pad->ledBlueFunction(), button, func_id));
    setKeypadsHasChanges(true);
    setFunctionsHasChanges(true);
    return true;
}

bool PdmSettings::linkMasterShutdown(uint func_id)
{
    if (func_id >= uint(FunctionsCount))
        return false;
    m_other->setMasterShutdownFunctionId(uint8_t(func_id));
    // Enables the master-shutdown bit while keeping the head's other config bits.
    m_other->setPdmOtherSettingConfigBits(uint8_t(m_other->pdmOtherSettingConfigBits()
        | (1u << VelmoEnums::PdmOtherSettingsConfigBits_isMasterShutdownFunctionEnabled)));
    setOtherHasChanges(true);
    setFunctionsHasChanges(true);
    return true;
}

bool PdmSettings::releaseKeypadLed(int keypad, const QString &colour, int button)
{
    // setActive itself rejects a bad colour or button; only its true result marks the keypads and
    // functions.
    if (keypad < 0 || keypad >= KeypadsCount
        || !KeypadLeds::setActive(m_keypads.at(keypad), KeypadLeds::colourOf(colour), button, false))
        return false;
    setKeypadsHasChanges(true);
    setFunctionsHasChanges(true);
    return true;
}

// The usage always holds one button list per keypad, even for an out-of-range id, so callers may
// index keypadButtons by keypad. typeText joins every kind that matches.
PdmFuncUsage PdmSettings::collectFuncUsage(uint func_id) const
{
    PdmFuncUsage usage;
    for (int k = 0; k < KeypadsCount; ++k)
        usage.keypadButtons.append(QList<uint32_t>());
    if (func_id >= uint(FunctionsCount))
        return usage;

    const PdmFunctionSettings *f = m_functions.at(int(func_id));
    if (f->isGlobal())
        usage.typeText += QStringLiteral("Глобальная функция");
    if (f->isCounter())
        usage.typeText += QStringLiteral("Счетчик");
    if (f->isInternal())
        usage.typeText += QStringLiteral("Встроенная функция");

    // A non-internal global function or counter is looked for as a channel source; every other
    // slot is looked for as a member condition.
    if ((f->isGlobal() || f->isCounter()) && !f->isInternal())
        findGlobalFuncUsage(func_id, usage);
    else
        findChildFuncUsage(func_id, usage);
    return usage;
}

void PdmSettings::findChildFuncUsage(uint func_id, PdmFuncUsage &usage) const
{
    if (func_id >= uint(FunctionsCount))
        return;
    const uint8_t id = uint8_t(func_id);

    for (int i = 0; i < OutputsCount; ++i) {
        const PdmOutputSettings *out = m_outputs.at(i);
        // An output whose member count exceeds ChildSlots is skipped entirely, including its PWM
        // slots.
        if (out->functionsCount() > ObjectWithChildFunctions::ChildSlots)
            continue;
        if (out->hasChild(id))
            usage.outputIds.append(uint32_t(i));
        if (out->hasConfigBit(VelmoEnums::OutputPwmModeActive)) {
            const QList<uint8_t> pwm = out->pwmFunctionsOrder();
            for (int d = 0; d < PdmOutputSettings::PwmSlots; ++d) {
                // One matching active duty is enough; break keeps each output listed once in
                // pwmOutputIds.
                if (out->isPwmSlotActive(d) && pwm.at(d) == id) {
                    usage.pwmOutputIds.append(uint32_t(i));
                    break;
                }
            }
        }
    }

    for (int j = 0; j < FunctionsCount; ++j) {
        const PdmFunctionSettings *g = m_functions.at(j);
        // Only global functions with 1 to ChildSlots members are searched.
        if (!g->isGlobal() || g->functionsCount() < 1 || g->functionsCount() > ObjectWithChildFunctions::ChildSlots)
            continue;
        if (g->hasChild(id))
            usage.globalFunctionIds.append(uint32_t(j));
    }

    for (int k = 0; k < KeypadsCount; ++k) {
        const PdmKeypadConfig *kp = m_keypads.at(k);
        const QList<uint8_t> red = kp->ledRedFunction();
        const QList<uint8_t> green = kp->ledGreenFunction();
        const QList<uint8_t> blue = kp->ledBlueFunction();
        // A button matches only when the function id sits in a colour's entry and that colour's
        // active bit is set. QList::value returns a default instead of reading past a shorter
        // list.
        for (int b = 0; b < 16; ++b) {
            const bool lit = (red.value(b) == id && ((kp->redFunctionsActiveBits() >> b) & 1u))
                || (green.value(b) == id && ((kp->greenFunctionsActiveBits() >> b) & 1u))
                || (blue.value(b) == id && ((kp->blueFunctionsActiveBits() >> b) & 1u));
            // contains keeps a button listed once when several colours match.
            if (lit && !usage.keypadButtons[k].contains(uint32_t(b)))
                usage.keypadButtons[k].append(uint32_t(b));
        }
    }

    // Each of the head's three references counts only while its enable bit is set.
    const uint8_t headBits = m_other->pdmOtherSettingConfigBits();
    if ((headBits & (1u << VelmoEnums::PdmOtherSettingsConfigBits_isMasterShutdownFunctionEnabled))
        && m_other->masterShutdownFunctionId() == id)
        usage.usedByMasterShutdown = true;
    if ((headBits & (1u << VelmoEnums::PdmOtherSettingsConfigBits_isMasterRetryFunctionIdEnabled))
        && m_other->masterRetryFunctionId() == id)
        usage.usedByMasterRetry = true;
    if ((headBits & (1u << VelmoEnums::PdmOtherSettingsConfigBits_isPdmSleepFunctionIdEnabled))
        && m_other->pdmSleepFunctionId() == id)
        usage.usedBySleep = true;
}

void PdmSettings::findGlobalFuncUsage(uint func_id, PdmFuncUsage &usage) const
{
    if (func_id >= uint(FunctionsCount))
        return;
    const PdmFunctionSettings *f = m_functions.at(int(func_id));
    if (!f->isGlobal() && !f->isCounter())
        return;
    const uint8_t id = uint8_t(func_id);
    // kind is the channel type under which this source is referenced by internal functions and CAN
    // items.
    const uint8_t kind = f->isCounter() ? VelmoEnums::ChannelType_GlobalCounter
                                        : VelmoEnums::ChannelType_GlobalFunction;

    for (int j = 0; j < FunctionsCount; ++j) {
        if (uint(j) == func_id)
            continue;
        const PdmFunctionSettings *g = m_functions.at(j);
        // Only a global-function source is searched in counters: in their main input, their
        // additional input and their OverrideInputs override inputs. The override channels are
        // read from functionsOrder.
        if (!f->isCounter() && g->isCounter()) {
            bool reads = (g->inChannelType() == VelmoEnums::ChannelType_GlobalFunction && g->inChannel() == id)
                || (g->additionalInChannelType() == VelmoEnums::ChannelType_GlobalFunction
                    && g->additionalInChannel() == id);
            const QList<uint8_t> overrideKinds = g->currentStateOveride_InChannelType();
            const QList<uint8_t> overrideChannels = g->functionsOrder();
            for (int k = 0; k < PdmFunctionSettings::OverrideInputs && !reads; ++k) {
                reads = overrideKinds.at(k) == VelmoEnums::ChannelType_GlobalFunction
                    && overrideChannels.at(k) == id;
            }
            if (reads)
                usage.counterIds.append(uint32_t(j));
        }
        // Users of an internal function fed by this source are added as users of this source as
        // well.
        if (g->isInternal() && g->inChannelType() == kind && g->inChannel() == id)
            findChildFuncUsage(uint(j), usage);
    }

    // Disabled messages and messages without data are skipped. Each message's CAN id is listed
    // once, at its first matching item.
    for (const UserOutCanMessage *msg : m_customCan->canOutMessages()) {
        const QList<UserOutCanMessageData *> items = msg->userData();
        if (!msg->isMessageEnabled() || items.isEmpty())
            continue;
        for (const UserOutCanMessageData *item : items) {
            if (item->inChannelType() == kind && item->inChannel() == id) {
                if (!usage.canIds.contains(msg->canId()))
                    usage.canIds.append(msg->canId());
                break;
            }
        }
    }
}

// True when any list or flag is set; typeText alone does not count.
bool PdmSettings::isFuncUsageNonEmpty(const PdmFuncUsage &usage)
{
    if (!usage.counterIds.isEmpty() || !usage.globalFunctionIds.isEmpty() || !usage.outputIds.isEmpty()
        || !usage.pwmOutputIds.isEmpty() || !usage.canIds.isEmpty())
        return true;
    for (const QList<uint32_t> &buttons : usage.keypadButtons) {
        if (!buttons.isEmpty())
            return true;
    }
    return usage.usedByMasterShutdown || usage.usedByMasterRetry || usage.usedBySleep;
}

bool PdmSettings::isFuncUsed(uint func_id) const
{
    return isFuncUsageNonEmpty(collectFuncUsage(func_id));
}

// Builds the multi-line text shown to the user. It is empty when the function has no users.
QString PdmSettings::getFuncUsageInfo(uint func_id) const
{
    const PdmFuncUsage usage = collectFuncUsage(func_id);
    if (!isFuncUsageNonEmpty(usage))
        return QString();

    QString text = QStringLiteral("%1 используется в настройках:\n").arg(usage.typeText);
    for (uint32_t i : usage.outputIds)
        text += QStringLiteral("ВЫХОД - '%1', \n").arg(m_outputs.at(int(i))->outputName());
    for (uint32_t i : usage.pwmOutputIds)
        text += QStringLiteral("ВЫХОД - '%1 (PWM)', \n").arg(m_outputs.at(int(i))->outputName());
    for (uint32_t i : usage.globalFunctionIds)
        text += QStringLiteral("Функция - '%1', \n").arg(m_functions.at(int(i))->functionName());
    for (uint32_t i : usage.counterIds)
        text += QStringLiteral("Счетчик - '%1', \n").arg(m_functions.at(int(i))->functionName());
    for (int k = 0; k < usage.keypadButtons.size(); ++k) {
        const QStringList names = m_keypads.at(k)->buttonsNames();
        for (uint32_t b : usage.keypadButtons.at(k)) {
            // Keypads and buttons are shown numbered from 1; a missing button name gives an empty
            // string through value().
            text += QStringLiteral("Индикация, Кейпад #%1 - Кнопка #%2 '%3', \n")
                        .arg(QString::number(k + 1), QString::number(b + 1), names.value(int(b)));
        }
    }
    if (usage.usedByMasterShutdown)
        text += QStringLiteral("Функция - 'Размыкатель', \n");
    if (usage.usedByMasterRetry)
        text += QStringLiteral("Функция - 'Сброс ошибок', \n");
    if (usage.usedBySleep)
        text += QStringLiteral("Функция - 'Переход в сон', \n");
    for (uint32_t id : usage.canIds) {
        // The id appears in decimal and in hex; for example, 291 is shown as 291(0x123).
        text += QStringLiteral("CAN передача, id пакета - '%1(0x%2)', \n")
                    .arg(QString::number(id), QString::number(id, 16));
    }
    // Every entry ends with ", \n", so the last one's three characters are chopped.
    if (text.endsWith(QStringLiteral(", \n")))
        text.chop(3);
    return text;
}
