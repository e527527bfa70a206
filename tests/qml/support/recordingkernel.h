#pragma once

// The real kernel for the dialog tests, talking to the fake dash on
// 127.0.0.1, with what cannot happen inside a test run taken aside:
// - the phone's system file picker (an import asked for as "openDialog") and
//   the release of a phone's file permission (nothing on this platform):
//   such a call is recorded in calls as [name, arg1, arg2, ...] and goes no
//   further; an import of a real file is the kernel's own;
// - the start of a downloaded client installer and the program's end for
//   it: the installer's bytes are kept (installerBytes) and the end counted
//   (quitRequests) instead;
// - the kind of link: the kernel only knows Wi-Fi, so that the window's
//   handling of another link can be tried it can be set (dev_conn_type).
#include "velmo.h"
#include "velmoenums.h"

#include <QFile>
#include <QVariantList>

class RecordingKernel : public Velmo
{
    Q_OBJECT
    Q_PROPERTY(QVariantList calls READ calls WRITE setCalls NOTIFY callsChanged)
    Q_PROPERTY(uint dev_conn_type READ connectionType WRITE setConnectionType NOTIFY connectionTypeChanged)
    Q_PROPERTY(QString installerBytes READ installerBytes NOTIFY installerChanged)
    Q_PROPERTY(int quitRequests READ quitRequests NOTIFY installerChanged)
public:
    explicit RecordingKernel(QObject *parent = nullptr)
        : Velmo(parent)
    {
        setInstallerLauncher({[this](const QString &path) {
                                  QFile file(path);
                                  if (!file.open(QIODevice::ReadOnly))
                                      return false;
                                  m_installerBytes = QString::fromLatin1(file.readAll());
                                  file.close();
                                  QFile::remove(path);
                                  emit installerChanged();
                                  return true;
                              },
                              [this] {
                                  ++m_quitRequests;
                                  emit installerChanged();
                              }});
    }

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
    QString installerBytes() const { return m_installerBytes; }
    int quitRequests() const { return m_quitRequests; }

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
        if (filePath == QLatin1String("openDialog"))
            record({QStringLiteral("loadDataFromFile"), filePath, deviceId, fileType});
        else
            Velmo::loadDataFromFile(filePath, deviceId, fileType);
    }
    Q_INVOKABLE void ios_stop_securityScope(QString inFilePath)
    {
        record({QStringLiteral("ios_stop_securityScope"), inFilePath});
    }

signals:
    void callsChanged();
    void connectionTypeChanged();
    void installerChanged();

private:
    void record(const QVariantList &call)
    {
        m_calls.append(QVariant(call));
        emit callsChanged();
    }

    QVariantList m_calls;
    uint m_connectionType = VelmoEnums::Connection_Wifi;
    QString m_installerBytes;
    int m_quitRequests = 0;
};
