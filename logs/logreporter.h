#pragma once

#include <QString>
#include <functional>

// How the log code reports to the user. The kernel fills these with its
// own signals (progressMoving, hideBusy, showInfoMessage); any of them may
// be left empty. Called on the thread that runs the operation.
struct LogReporter
{
    std::function<void(quint32 percent)> progressMoving;
    std::function<void()> hideBusy;
    std::function<void(const QString &text)> showInfoMessage;

    void progress(quint32 percent) const
    {
        if (progressMoving)
            progressMoving(percent);
    }
    void busyOff() const
    {
        if (hideBusy)
            hideBusy();
    }
    void info(const QString &text) const
    {
        if (showInfoMessage)
            showInfoMessage(text);
    }
    // A failure: the busy overlay closes, then the text is shown.
    void fail(const QString &text) const
    {
        busyOff();
        info(text);
    }
    // The common success message of every log export.
    void finishLogExport(const QString &outputPath) const { info(logExportSuccessText(outputPath)); }
    // A written export: the busy overlay closes, progress ends at 100 and the
    // success message follows.
    void exported(const QString &outputPath) const
    {
        busyOff();
        progress(100);
        finishLogExport(outputPath);
    }

    static QString logExportSuccessText(const QString &outputPath)
    {
        return QStringLiteral("Успешно экспортирован лог\n") + outputPath;
    }
};
