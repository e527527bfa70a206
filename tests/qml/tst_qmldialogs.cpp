// Runs the Qt Quick tests of the dialog framework, the settings stack and the
// window's kernel-event handlers (tests/qml/dialogs/tst_*.qml) against the
// static VELMO module. Any QML warning, error or critical message fails the
// run. A small HTTP server on 127.0.0.1 stands in for the device's web page.
// Pages are tested against real settings objects filled from the factory
// image (testSettings), and their edits are checked in the record bytes.
#include "dashfactory.h"
#include "dashimage.h"
#include "dashrecords.h"
#include "recordfields.h"
#include "testsupport.h"
#include "thepreferencetransport.h"
#include "velmosettings.h"
#include "velmotypes.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVariantMap>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)


// Answers every request with one fixed body; counts the requests and keeps
// the last request's head.
class TestHttp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int requests READ requests NOTIFY requestsChanged)
    Q_PROPERTY(QString lastRequest READ lastRequest NOTIFY requestsChanged)
public:
    int requests() const { return m_requests; }
    QString lastRequest() const { return m_lastRequest; }

    // Starts (or restarts) serving body; returns the port on 127.0.0.1.
    // With answer false the server takes the request and never answers.
    Q_INVOKABLE int serve(const QString &body, bool answer = true)
    {
        m_body = body.toUtf8();
        m_answer = answer;
        if (!m_server.isListening()) {
            connect(&m_server, &QTcpServer::newConnection, this, &TestHttp::onConnection,
                    Qt::UniqueConnection);
            m_server.listen(QHostAddress::LocalHost, 0);
        }
        return m_server.serverPort();
    }

signals:
    void requestsChanged();

private:
    void onConnection()
    {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                const QByteArray head = s->readAll();
                if (!head.contains("\r\n\r\n"))
                    return;
                m_lastRequest = QString::fromUtf8(head);
                ++m_requests;
                emit requestsChanged();
                if (!m_answer)
                    return;
                QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                        + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
                s->write(reply);
                s->disconnectFromHost();
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    QTcpServer m_server;
    QByteArray m_body;
    bool m_answer = true;
    int m_requests = 0;
    QString m_lastRequest;
};

// Real settings objects for the page tests, and the bytes they write.
class TestSettings : public QObject
{
    Q_OBJECT
public:
    // A dash settings tree read from the factory image: the common record's
    // factory content in an otherwise zeroed image; no change flag raised.
    Q_INVOKABLE VelmoSettings *dashFromFactory()
    {
        auto image = std::make_unique<QByteArray>(DashImage::Size, '\0');
        auto *common = reinterpret_cast<CommonSettingsStruct *>(image->data() + DashImage::CommonOffset);
        DashFactory::writeCommonSettings(*common, 0);
        auto *dash = new VelmoSettings(this);
        dash->fromStruct(reinterpret_cast<const quint8 *>(image->constData()));
        m_images.push_back(std::move(image));
        return dash;
    }

    // The common record as the dash settings write it now, one number per
    // byte.
    Q_INVOKABLE QVariantList commonRecord(VelmoSettings *dash) const
    {
        CommonSettingsStruct record{};
        dash->commonSettings()->toStruct(&record);
        const auto *bytes = reinterpret_cast<const quint8 *>(&record);
        QVariantList out;
        for (size_t i = 0; i < sizeof(record); ++i)
            out.append(int(bytes[i]));
        return out;
    }

    // Where the common record keeps a setting (the record table's offset).
    Q_INVOKABLE int commonOffset(VelmoSettings *dash, const QString &property) const
    {
        const FieldDescriptor *d = RecordFields::fieldDescriptor(dash->commonSettings(), property.toUtf8());
        return d ? d->offset : -1;
    }

private:
    std::vector<std::unique_ptr<QByteArray>> m_images;
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        auto *http = new TestHttp;
        http->setParent(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testHttp"), http);
        auto *settings = new TestSettings;
        settings->setParent(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testSettings"), settings);
        TestSupport::collectQmlFailures(engine);
    }
};

int main(int argc, char **argv)
{
    TestSupport::setAppNames();
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    registerVelmoTypes();
    Setup setup;
    int rc = quick_test_main_with_setup(argc, argv, "tst_qmldialogs",
                                        VELMO_SOURCE_DIR "/tests/qml/dialogs", &setup);
    return TestSupport::finishQuickTest(rc);
}

#include "tst_qmldialogs.moc"
