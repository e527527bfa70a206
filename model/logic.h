#pragma once

#include "linkeddevicesimages.h"
#include "logichost.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one description or one channel name is built against: the function
// record, the images of the source device and the prefix that names that
// device when it is not the own one.
struct FunctionSourceContext
{
    const PdmFunctionStruct *function = nullptr;
    const LinkedDashImage *dashImage = nullptr;
    const PdmSettingsStruct *pdmImage = nullptr;
    quint16 dashSerial = 0;
    quint16 pdmSerial = 0;
    quint8 sourceKind = 255;    // Device_Velmo7 (0), Device_Rokta (4), 255 none yet
    QString prefix;
    bool isFloat = false;       // compare values are shown divided by 100
};

// Describes logic functions in words, from the raw settings images of the
// linked devices. Only the kernel's instance can describe anything; one the
// UI creates by itself has neither kernel nor images and answers with an
// error text.
class Logic : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    // linkedDevicesImages: the kernel's block of LinkedImages::BlockSize bytes.
    explicit Logic(LogicHost *kernel = nullptr, const quint8 *linkedDevicesImages = nullptr);

    // The channel name against a given context: the context is not
    // resolved again and its prefix is not put in front of the name. Sensor
    // channels set context->isFloat.
    QString get_channel_name(uint inChannelType, uint inChannel_int, uint function_src_dev,
                             FunctionSourceContext *context);

    // Resolves the own device, the function record funcId (when it names one)
    // and the source device srcDev (negative: the record's own) into context.
    // "" on success, else the error text.
    QString linkErrorText(quint32 funcId, qint32 srcDev, FunctionSourceContext &context) const;

    // The comparison part of a description.
    QString conditionText(const QString &prefix, const FunctionSourceContext &context) const;

public slots:
    // Description of function func_id of the own device, or an error text.
    QString get_func_description(uint func_id);
    // Short name of one input channel seen from source device function_src_dev,
    // behind the prefix of that device when it is another one; or an error text.
    QString get_channel_name(uint inChannelType, uint inChannel_int, uint function_src_dev);

private:
    LogicHost *m_kernel = nullptr;
    const LinkedDevicesImagesStruct *m_images = nullptr;
};
