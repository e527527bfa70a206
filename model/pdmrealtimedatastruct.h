/*
 * Fixes the byte layout of the power module's live record, and of the streamed message that
 * appends ECU sensor values to it. The namespace constants give the array lengths and the two
 * total sizes. The packed structs mirror that layout byte for byte. The static_asserts at the end
 * pin every field's offset and both sizes, so any change in a field's width or order fails to
 * compile instead of silently shifting the fields after it.
 */
#pragma once

#include <QtGlobal>
#include <cstddef>

// The power module's live state as it streams it (and as it is stored for
// the power module in a dash log file). Little-endian, packed.

namespace PdmRealtime {
constexpr int AdcInputsCount = 24;
constexpr int OutputsCount = 32;
constexpr int FunctionStateWords = 8;       // 256 state bits, one per logic function
constexpr int CountersCount = 32;
constexpr int CanAnalogInputsCount = 16;
constexpr int EcuSensorsCount = 32;
// 336 is the offset of unused2 (312) plus its 24 bytes; the static_assert below checks it against
// sizeof.
constexpr int RecordSize = 336;
// 400 = 336 + 32 ECU values of 2 bytes each.
constexpr int MessageSize = 400;            // record followed by the ECU values
} // namespace PdmRealtime

#pragma pack(push, 1)

// Field order and widths follow the streamed and logged format. Packing to 1 removes the padding a
// compiler could otherwise insert before a wider field that does not fall on its natural boundary.
struct pdmRealtimeDataStruct
{
    quint32 pdmSerialNumber;
    qint16 boardTemperature;                // degrees C
    qint16 stmTemperature;                  // degrees C
    quint16 totalCurrent;                   // 0.01 A
    quint16 battVoltage;                    // mV
    quint32 inputsState;                    // bit n: input n active
    // 24 two-byte readings fill bytes 16 to 63, so outputsState starts at 64.
    quint16 doz124AdcValues[PdmRealtime::AdcInputsCount];
    quint32 outputsState;
    quint32 outputsOvercurrentFlags;
    quint32 outputsFaultFlags;
    // One byte per output, 32 bytes from offset 76, so outputsCurrent starts at 108.
    quint8 outputsRetriesDone[PdmRealtime::OutputsCount];
    quint16 outputsCurrent[PdmRealtime::OutputsCount];    // 0.01 A
    quint8 pwmDuties[PdmRealtime::OutputsCount];          // percent
    // Four filler bytes take functionsState from 204 to the 4-aligned offset 208.
    quint8 unused1[4];
    quint32 functionsState[PdmRealtime::FunctionStateWords];
    quint8 countersValue[PdmRealtime::CountersCount];
    quint32 pdmFlags;                       // PdmFlagsEnum bits
    quint32 pdmCAN_DI;
    qint16 pdmCAN_AI[PdmRealtime::CanAnalogInputsCount];
    // Pads the record from 312 up to RecordSize, 336 bytes.
    quint8 unused2[24];
};

struct PdmRealtimeMessage
{
    // The record comes first, so ecuSensors starts exactly at RecordSize.
    pdmRealtimeDataStruct data;
    qint16 ecuSensors[PdmRealtime::EcuSensorsCount];
};

#pragma pack(pop)

// Each check fails the build when a field is added, removed or resized, rather than letting the
// layout drift from the stream and log format.
static_assert(sizeof(pdmRealtimeDataStruct) == PdmRealtime::RecordSize, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, boardTemperature) == 4, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, stmTemperature) == 6, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, totalCurrent) == 8, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, battVoltage) == 10, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, inputsState) == 12, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, doz124AdcValues) == 16, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, outputsState) == 64, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, outputsOvercurrentFlags) == 68, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, outputsFaultFlags) == 72, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, outputsRetriesDone) == 76, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, outputsCurrent) == 108, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, pwmDuties) == 172, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, unused1) == 204, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, functionsState) == 208, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, countersValue) == 240, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, pdmFlags) == 272, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, pdmCAN_DI) == 276, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, pdmCAN_AI) == 280, "pdmRealtimeDataStruct");
static_assert(offsetof(pdmRealtimeDataStruct, unused2) == 312, "pdmRealtimeDataStruct");
static_assert(sizeof(PdmRealtimeMessage) == PdmRealtime::MessageSize, "PdmRealtimeMessage");
static_assert(offsetof(PdmRealtimeMessage, ecuSensors) == PdmRealtime::RecordSize, "PdmRealtimeMessage");
