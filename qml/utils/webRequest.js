.pragma library

// A new XMLHttpRequest for the screens that read the device's web page
// (QML documents cannot name the constructor without a lint warning in
// Qt 6.4).
function newRequest() {
    return new XMLHttpRequest()
}
