import QtQuick

// A screen document that does not load: its type does not exist.
NoSuchType {
}
