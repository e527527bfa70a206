#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqml.h>

// Every screen document of the program by name, and the one way a screen is
// opened: the document is created with the properties it requires (the
// settings object it edits, the kernel) as a child of the given parent, in
// the parent's scope. A document that is not part of the program (yet) opens
// nothing, as before; a document that is there but does not load or lacks a
// required property is reported, and in debug builds a notice naming it and
// the error is shown on the screen as well.
class ScreenOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showsFailures READ showsFailures CONSTANT)

public:
    explicit ScreenOpener(QObject *parent = nullptr);

    // The document of a screen name ("SyncDialog", "lightPwmDialog", ...);
    // an empty URL for an unknown name.
    Q_INVOKABLE static QUrl url(const QString &name);
    // Every registered name.
    Q_INVOKABLE static QStringList names();
    // Opens a screen by name or by document URL under parent with the
    // given initial (and required) properties; null when nothing opened.
    Q_INVOKABLE QObject *open(const QVariant &screen, QObject *parent, const QVariantMap &properties = {});

    // Debug builds show a failed document on the screen.
    static bool showsFailures();

signals:
    // A present document did not load or could not be created.
    void failed(const QUrl &url, const QString &errorText);

private:
    void reportFailure(const QUrl &url, const QString &errorText, QObject *parent);
};
