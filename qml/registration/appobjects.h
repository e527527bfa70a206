#pragma once

// The program's window-wide objects for every screen, as the module
// singleton App: the main window, its kernel, its kernel-event handlers
// (KernelEvents), the settings stack (Settings) while it is open and the dash
// face preview (DashLumoSkin) while it is shown. The main window fills the
// first three when it is complete, before it opens any screen; the stack and
// the preview enter themselves. They are null in a test that creates a
// document without a window, and every reader allows for that.
//
// The kernel is typed, so the lint checks what a screen reaches through it;
// a test may give a subclass of the kernel. The preview is only compared and
// set, as an object (the module's type information does not reach Qt Quick's
// item type). The window, the event handlers and the stack are documents of
// the module whose own members the screens use (the window's helpers, the
// stack's page names), which no C++ type here can name: they stay untyped. (A singleton
// written in QML could not name the kernel's type either: Qt 6.4's type
// loader reports a cyclic dependency between two singletons of a module that
// both import the module.)
#include "velmo.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

class AppObjects : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(QJSValue window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(Velmo *kernel READ kernel WRITE setKernel NOTIFY kernelChanged)
    Q_PROPERTY(QJSValue events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(QJSValue settingsStack READ settingsStack WRITE setSettingsStack NOTIFY settingsStackChanged)
    Q_PROPERTY(QObject *facePreview READ facePreview WRITE setFacePreview NOTIFY facePreviewChanged)
    // The preview's skin and screen mode (0 without a preview); the preview
    // keeps them here while it is shown.
    Q_PROPERTY(int previewSkin READ previewSkin WRITE setPreviewSkin NOTIFY previewSkinChanged)
    Q_PROPERTY(int previewMode READ previewMode WRITE setPreviewMode NOTIFY previewModeChanged)
public:
    using QObject::QObject;

    QJSValue window() const { return m_window; }
    void setWindow(const QJSValue &v)
    {
        if (v.strictlyEquals(m_window))
            return;
        m_window = v;
        emit windowChanged();
    }
    Velmo *kernel() const { return m_kernel; }
    void setKernel(Velmo *v)
    {
        if (v == m_kernel)
            return;
        m_kernel = v;
        emit kernelChanged();
    }
    QJSValue events() const { return m_events; }
    void setEvents(const QJSValue &v)
    {
        if (v.strictlyEquals(m_events))
            return;
        m_events = v;
        emit eventsChanged();
    }
    QJSValue settingsStack() const { return m_settingsStack; }
    void setSettingsStack(const QJSValue &v)
    {
        if (v.strictlyEquals(m_settingsStack))
            return;
        m_settingsStack = v;
        emit settingsStackChanged();
    }
    QObject *facePreview() const { return m_facePreview; }
    void setFacePreview(QObject *v)
    {
        if (v == m_facePreview)
            return;
        m_facePreview = v;
        emit facePreviewChanged();
    }
    int previewSkin() const { return m_previewSkin; }
    void setPreviewSkin(int v)
    {
        if (v == m_previewSkin)
            return;
        m_previewSkin = v;
        emit previewSkinChanged();
    }
    int previewMode() const { return m_previewMode; }
    void setPreviewMode(int v)
    {
        if (v == m_previewMode)
            return;
        m_previewMode = v;
        emit previewModeChanged();
    }

signals:
    void windowChanged();
    void kernelChanged();
    void eventsChanged();
    void settingsStackChanged();
    void facePreviewChanged();
    void previewSkinChanged();
    void previewModeChanged();

private:
    QJSValue m_window = QJSValue(QJSValue::NullValue);
    QPointer<Velmo> m_kernel;
    QJSValue m_events = QJSValue(QJSValue::NullValue);
    QJSValue m_settingsStack = QJSValue(QJSValue::NullValue);
    QPointer<QObject> m_facePreview;
    int m_previewSkin = 0;
    int m_previewMode = 0;
};
