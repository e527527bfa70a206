// Settings files, incoming files and the log transfer: not yet joined.
// Each of these is replaced by its real implementation.
#include "velmo.h"

void Velmo::loadDataFromFile(QString, int, int) {}
void Velmo::exportFile(QString, int, int) {}
void Velmo::parseIncomingFile(QString) {}
void Velmo::desktop_incomingFileRoutine() {}
void Velmo::logDataTimeout() {}
