// The stub kernel of the QML tests stands in for Velmo: everything it offers
// (properties, signals, calls) must exist on Velmo under the same name, with
// the same parameters, so that a screen passing its tests against the stub
// talks to the real kernel the same way.
#include "velmo.h"

#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <memory>

namespace {

// The stub's own instruments, not part of the kernel's face.
bool isInstrument(const QByteArray &name)
{
    return name.startsWith('_') || name == "calls" || name == "callsOf" || name == "callsChanged";
}

QList<QMetaMethod> methodsNamed(const QMetaObject &meta, const QByteArray &name)
{
    QList<QMetaMethod> found;
    for (int i = 0; i < meta.methodCount(); ++i) {
        if (meta.method(i).name() == name)
            found.append(meta.method(i));
    }
    return found;
}

} // namespace

class TestStubKernelFace : public QObject
{
    Q_OBJECT
private slots:
    void stubMatchesKernel()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl::fromLocalFile(
                QStringLiteral(VELMO_SOURCE_DIR "/tests/qml/dialogs/StubKernel.qml")));
        std::unique_ptr<QObject> stub(component.create());
        QVERIFY2(stub, qPrintable(component.errorString()));

        const QMetaObject &kernel = Velmo::staticMetaObject;
        const QMetaObject *face = stub->metaObject();
        int checked = 0;

        for (int i = QObject::staticMetaObject.propertyCount(); i < face->propertyCount(); ++i) {
            const QMetaProperty p = face->property(i);
            if (isInstrument(p.name()))
                continue;
            const int k = kernel.indexOfProperty(p.name());
            QVERIFY2(k >= 0, p.name());
            const QMetaProperty real = kernel.property(k);
            // The stub's QML types are wider (int, string, var); the value
            // must convert both ways.
            QVERIFY2(p.metaType() == QMetaType::fromType<QVariant>()
                         || QMetaType::canConvert(real.metaType(), p.metaType()),
                     p.name());
            ++checked;
        }

        for (int i = QObject::staticMetaObject.methodCount(); i < face->methodCount(); ++i) {
            const QMetaMethod m = face->method(i);
            if (isInstrument(m.name()) || m.name().endsWith("Changed"))
                continue;
            const QList<QMetaMethod> real = methodsNamed(kernel, m.name());
            QVERIFY2(!real.isEmpty(), m.methodSignature().constData());
            bool matched = false;
            for (const QMetaMethod &r : real) {
                if (m.methodType() == QMetaMethod::Signal) {
                    // A signal: same kind, same parameter names and count.
                    matched = matched || (r.methodType() == QMetaMethod::Signal
                                          && r.parameterNames() == m.parameterNames());
                } else {
                    // A call: a slot or invokable taking that many arguments
                    // (overloads stand for default arguments).
                    matched = matched || (r.methodType() != QMetaMethod::Signal
                                          && r.access() == QMetaMethod::Public
                                          && r.parameterCount() == m.parameterCount());
                }
            }
            QVERIFY2(matched, m.methodSignature().constData());
            ++checked;
        }
        QVERIFY(checked > 20);
    }
};

QTEST_GUILESS_MAIN(TestStubKernelFace)
#include "tst_stubkernelface.moc"
