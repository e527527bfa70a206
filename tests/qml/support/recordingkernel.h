#pragma once

// The real kernel for the dialog tests, with a few of its calls taken aside:
// the ones whose effect reaches outside the test (files picked by the user,
// the client download). A call from QML to one of these is recorded in
// calls as [name, arg1, arg2, ...] and goes no further; everything else is
// the kernel's own, talking to the fake dash on 127.0.0.1. The connection
// type can be set, so that the window's handling of a link other than Wi-Fi
// can be tried.
#include "velmo.h"
#include "velmoenums.h"

#include <QVariantList>
#include <QVariantMap>

class RecordingKernel : public Velmo
{
    Q_OBJECT
    Q_PROPERTY(QVariantList calls READ calls WRITE setCalls NOTIFY callsChanged)
    Q_PROPERTY(uint dev_conn_type READ connectionType WRITE setConnectionType NOTIFY connectionTypeChanged)
public:
    using Velmo::Velmo;

    QVariantList calls() const { return m_calls; }
    void setCalls(const QVariantList &calls)
    {
        m_calls = calls;
        emit callsChanged();
    }
    uint connectionType() const { return m_connectionType; }
    void setConnectionType(uint type)
    {
        if (type == m_connectionType)
            return;
        m_connectionType = type;
        emit connectionTypeChanged();
    }

    // The recorded calls of one name, oldest first.
    Q_INVOKABLE QVariantList callsOf(const QString &name) const
    {
        QVariantList out;
        for (const QVariant &call : m_calls) {
            if (call.toList().value(0).toString() == name)
                out.append(call);
        }
        return out;
    }

    Q_INVOKABLE void loadDataFromFile(QString filePath, int deviceId, int fileType)
    {
        record({QStringLiteral("loadDataFromFile"), filePath, deviceId, fileType});
    }
    Q_INVOKABLE void exportFile(QString filePath, int deviceId, int fileType)
    {
        record({QStringLiteral("exportFile"), filePath, deviceId, fileType});
    }
    Q_INVOKABLE void ios_stop_securityScope(QString inFilePath)
    {
        record({QStringLiteral("ios_stop_securityScope"), inFilePath});
    }
    Q_INVOKABLE void downloadClientUpdate(QString url) { record({QStringLiteral("downloadClientUpdate"), url}); }
signals:
    void callsChanged();
    void connectionTypeChanged();

private:
    void record(const QVariantList &call)
    {
        m_calls.append(QVariant(call));
        emit callsChanged();
    }

    QVariantList m_calls;
    uint m_connectionType = VelmoEnums::Connection_Wifi;
};
