// The docking panel's reading of the build configuration.
#include "core/common/docking_panel.h"

#include "core/common/item_file.h"

namespace core {

void DockingPanel::readSourceModes(const char *configFile) {
    ItemFileReader config(configFile);
    config.readInt("EXTPWRSRC_MODE", supply.extPowerSourceMode);
    config.readInt("EXTOXYSRC_MODE", supply.extOxygenSourceMode);
}

}  // namespace core
