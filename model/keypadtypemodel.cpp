/*
 * Exposes the keypad kinds table as a read-only, one-column list model for QML. data maps each
 * role to a field of the row's KeypadKind. get builds a name-to-value map by walking roleNames and
 * calling data for each role, so a new role needs an entry in both roleNames and data.
 */
#include "keypadtypemodel.h"

#include "keypadtypes.h"

#include <QQmlEngine>

KeypadTypeModel::KeypadTypeModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void KeypadTypeModel::registerQmlType()
{
    static const int id = qmlRegisterType<KeypadTypeModel>("VELMO", 1, 0, "KeypadTypeModel");
    Q_UNUSED(id)
}

int KeypadTypeModel::count() const
{
    return int(KeypadTypes::kinds().size());
}

int KeypadTypeModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows, as a flat list model requires.
    return parent.isValid() ? 0 : count();
}

QVariant KeypadTypeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() < 0 || index.row() >= count())
        return {};
    const KeypadTypes::KeypadKind &kind = KeypadTypes::kinds().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    // DisplayRole and TextRole both return the long list text, not shortName.
    case TextRole:
        return QString::fromUtf8(kind.listText);
    case ShortNameRole:
        return QString::fromUtf8(kind.shortName);
    case IddRole:
        return int(kind.keypadType);
    case DefaultCanIdRole:
        return int(kind.defaultCanId);
    case DefaultSerialRole:
        return int(kind.defaultSerial);
    default:
        return {};
    }
}

QHash<int, QByteArray> KeypadTypeModel::roleNames() const
{
    return {
        {TextRole, "text"},
        {ShortNameRole, "shortName"},
        {IddRole, "idd"},
        {DefaultCanIdRole, "defaultCanId"},
        {DefaultSerialRole, "defaultSerial"},
    };
}

QVariantMap KeypadTypeModel::get(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= count())
        return map;
    const QModelIndex i = index(row);
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(i, it.key()));
    return map;
}
