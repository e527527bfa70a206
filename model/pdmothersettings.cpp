/*
 * Copies the module's settings head between PdmOtherSettings and its record through a field table.
 * The 64-byte password digest is kept outside that table, so it is never exposed as a property.
 * The two-entry serial lists and the digest are normalised on every write.
 */
#include "pdmothersettings.h"

#include "pdmsettingsstruct.h"

static_assert(PdmOtherSettings::PasswordHashSize == PdmImage::PasswordHashSize, "password digest");
// The bit numbers given to RECORD_MEMBER_BITS below must match these flag masks of byte 19.
static_assert(PdmImage::TestSettingsFlag == 1u << 6 && PdmImage::PasswordProtectionFlag == 1u << 7,
              "flag bits");

namespace {

using S = PdmOtherSettingsStruct;
using Owner = PdmOtherSettings;

constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(S, settingsCrc).readOnly(),
    RECORD_MEMBER(S, pdmSerialNumber).readOnly(),
    RECORD_MEMBER(S, ecuProtocol),
    RECORD_MEMBER(S, canbusBaud),
    RECORD_MEMBER(S, pwmFreq).withUnits("Hz"),
    RECORD_MEMBER(S, pdmOtherSettingConfigBits),
    RECORD_MEMBER(S, masterShutdownFunctionId),
    RECORD_MEMBER(S, masterRetryFunctionId),
    RECORD_MEMBER(S, pdmSleepFunctionId),
    RECORD_MEMBER_BITS(isThisTestSettings, S, flags, 6, 1).readOnly(),
    RECORD_MEMBER_BITS(isPasswordProtectionSet, S, flags, 7, 1).readOnly(),
    RECORD_MEMBER(S, deviceName),
    RECORD_MEMBER(S, pdmsSerial),
    RECORD_MEMBER(S, velmoSerial),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

PdmOtherSettings::PdmOtherSettings(QObject *parent)
    : QObject(parent),
      m_pdmsSerial(2, 0),
      m_velmoSerial(2, 0),
      m_reserved(ReservedSize, '\0'),
      m_passwordHash(PasswordHashSize, '\0')
{
}

QList<uint16_t> PdmOtherSettings::twoSerials(const QList<uint16_t> &value)
{
    // Keeps at most two entries and pads with zeros: {5} becomes {5, 0}, and {1, 2, 3} becomes {1,
    // 2}.
    QList<uint16_t> out = value.mid(0, 2);
    while (out.size() < 2)
        out.append(0);
    return out;
}

void PdmOtherSettings::setPasswordHash(const QByteArray &value)
{
    // Always 64 bytes: cut or padded with zeros.
    QByteArray hash = value.left(PasswordHashSize);
    hash.append(QByteArray(PasswordHashSize - hash.size(), '\0'));
    // The comparison runs after normalising, so a 70-byte value whose first 64 bytes match the
    // stored digest emits nothing.
    if (m_passwordHash == hash)
        return;
    m_passwordHash = hash;
    emit settingsChanged();
}

const RecordLayout &PdmOtherSettings::fieldLayout()
{
    return Layout;
}

void PdmOtherSettings::fromStruct(const PdmOtherSettingsStruct &r)
{
    // Plain load is used rather than loadAndNotify so that the digest, which is outside the table,
    // is already in place before the single signal.
    RecordFields::load(this, Layout, &r);
    m_passwordHash = QByteArray(reinterpret_cast<const char *>(r.passwordHash), PasswordHashSize);
    emit settingsChanged();
}

void PdmOtherSettings::toStruct(PdmOtherSettingsStruct &r) const
{
    RecordFields::store(this, Layout, &r);
}
