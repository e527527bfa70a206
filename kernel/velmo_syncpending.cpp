// Settings images, incoming messages and applying settings: not yet joined.
// Each of these is replaced by its real implementation.
#include "velmo.h"

void Velmo::saveNewSkinPos(int, int) {}
void Velmo::saveNewSkinSettings(int, int) {}
void Velmo::setPwmDuty(int, int, int) {}
void Velmo::loadDefaultExtraSettings() {}
bool Velmo::transferOldExtraSettings() { return false; }
void Velmo::loadDefaultSkinsSettings() {}
void Velmo::loadDefaultAllSettings() {}
void Velmo::resetVelmoSettings() {}
void Velmo::setPdmPasswordSettings(QString, bool) {}
void Velmo::loadDefaultPdmSettings(bool) {}
void Velmo::changeSkinMode() {}
void Velmo::applyNewPdmSettings() {}
void Velmo::applyNewVelmoSettings(bool) {}
void Velmo::applyNewVelmoSettings() { applyNewVelmoSettings(false); }
void Velmo::loadPdmSettingsImage(bool) {}
void Velmo::loadVelmoSettingsImage(bool) {}
void Velmo::processIncomingCommand() {}
void Velmo::processIncomingData(QByteArray, quint8, quint32, quint8) {}
