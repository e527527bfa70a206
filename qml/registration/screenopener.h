#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqml.h>

// Every screen document of the program by name, and the one way a screen is
// opened: the document is created with the properties it requires (the
// settings object it edits, the kernel) as a child of the given parent.
//
// Screens reach the main window, its kernel and its helpers through the
// module singleton App, never through names of a context. A screen is still
// created in the context of `scope`, the object that asks (KernelEvents, the
// main menu, a page), so that its relative imports and the asking document's
// own types resolve as they do there; parent only places it.
//
// A registered screen that is planned but not written yet opens nothing, as
// before (a debug line). An unknown name, or a document that is there but
// does not load or lacks a required property, is reported as a warning and
// the failed() signal, and in debug builds a notice naming it and the error
// is shown over the parent as well.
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
    // Every registered name, in the registry's (sorted) order.
    Q_INVOKABLE static QStringList names();
    // Whether a registered screen's document is part of the program yet
    // (false for an unknown name).
    Q_INVOKABLE static bool isWritten(const QString &name);
    // Opens a screen by name (or by document URL) under parent with the given
    // initial (and required) properties, in the scope of scope (parent when
    // none is given); null when nothing opened.
    Q_INVOKABLE QObject *open(const QVariant &screen, QObject *parent, const QVariantMap &properties = {},
                              QObject *scope = nullptr);
    // A document that the caller loaded itself (a loader's or a page stack's
    // component) did not load: reported as open() reports it, the notice
    // shown over host. A planned document that is not written yet only
    // gives a debug line.
    Q_INVOKABLE void reportLoadFailure(const QUrl &url, const QString &errorText, QObject *host);

    // Debug builds show a failed document on the screen.
    static bool showsFailures();

signals:
    // A screen did not open: an unknown name, or a document that did not
    // load or could not be created.
    void failed(const QUrl &url, const QString &errorText);

private:
    void reportFailure(const QUrl &url, const QString &errorText, QObject *parent);
};
