#pragma once

#include "logreporter.h"
#include "vlogdata.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

// CSV export of a log file: UTF-8, LF line ends, "," separators, a header
// line starting with "Time" and one line per record.

// What the export needs of one sensor of the current dash settings.
struct CsvSensorInfo
{
    QString shortNameEn;   // the catalogue's English short name (built-in sensors)
    QString shortName;     // the short name in the dash's language (custom and lap-timer sensors)
    bool isFloat = false;  // samples are hundredths
};

// A consistent copy of the names and flags the export reads, taken on the
// GUI thread when the job starts.
struct CsvExportNames
{
    static constexpr int PdmInputs = 20;
    static constexpr int PdmOutputs = 30;

    std::array<std::optional<CsvSensorInfo>, 256> sensors;   // by sensor id; empty: no such sensor
    std::array<QString, PdmInputs> pdmInputNames;            // as stored in the power-module image
    std::array<QString, PdmOutputs> pdmOutputNames;
    std::array<bool, 32> outputPwm{};                        // output k + 1 can do PWM

    void setSensor(quint8 id, const CsvSensorInfo &info) { sensors[id] = info; }
    // Input names 1..20 (32-byte fields at 2672 + 32 (k - 1)) and output
    // names 1..30 (at the start of the 92-byte records at 4096 + 92 (k - 1))
    // of a power-module settings image; fields beyond size stay empty.
    void readPdmNames(const char *image, qsizetype size);
    // isOutputPwm of the power module's hardware description, one byte per
    // output starting with output 1.
    void setOutputPwm(const quint8 *isOutputPwm, int count);
};

// Texts of the CSV export besides the reader's.
namespace CsvTexts {
QString noRights();                             // the output file cannot be created
QString writeFailed(const QString &path);       // writing or finishing the file failed
QString gzipFailed(const QString &gzipPath);    // the compressed file cannot be written
QString sameFile();                             // the output would replace the log itself
} // namespace CsvTexts

// A name as a CSV field: "," and line breaks become blanks, '"' becomes '.
QString csvSafeName(const QString &name);

// Exports the log at inputPath to outputPath; with compress the result is
// outputPath + ".gzip", a gzip stream of the CSV text written as the text is
// made (no plain CSV is written; when the compressed file cannot be created
// the plain CSV is written instead and the failure reported). Rows are
// formatted on worker threads and written in order. The log itself and
// targets that are not regular files are refused; a file already at the
// target is replaced only by a complete export. Reports progress, hideBusy
// and the outcome through report. Returns 1 when the file was written, 0
// otherwise.
int convertVlogToCsv(const QString &inputPath, const QString &outputPath, bool compress,
                     const CsvExportNames &names, const LogRecordSizes &sizes, const LogReporter &report);
