#pragma once

#include <QAbstractListModel>
#include <QVariantMap>

// The keypad kinds table (KeypadTypes::kinds()) as a list model for the
// screens: one row per kind in table order, with the roles text, shortName,
// idd, defaultCanId and defaultSerial. Like a QML ListModel it offers count
// and get(row), so scripts can walk it.
class KeypadTypeModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Roles {
        TextRole = Qt::UserRole + 1,
        ShortNameRole,
        IddRole,
        DefaultCanIdRole,
        DefaultSerialRole
    };

    explicit KeypadTypeModel(QObject *parent = nullptr);

    // Registers the creatable type "KeypadTypeModel" of module VELMO 1.0
    // (the main window declares its keypadTypeModel with it). Repeated
    // calls do nothing.
    static void registerQmlType();

    int count() const;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row's roles by name; an empty map for a row outside the table.
    Q_INVOKABLE QVariantMap get(int row) const;
};
