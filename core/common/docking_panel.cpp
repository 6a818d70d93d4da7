// The docking panel's reading of the build configuration.
#include "core/common/docking_panel.h"

#include "core/common/item_file.h"

namespace core {

namespace {

// A mode other than 0 or 1 is refused like a value that does not parse: the mode stays as it is.
void readMode(ItemFileReader &config, const char *key, int &mode) {
    int value = 0;
    if (config.readInt(key, value) && (value == 0 || value == 1)) mode = value;
}

}  // namespace

void DockingPanel::readSourceModes(const char *configFile) {
    ItemFileReader config(configFile);
    readMode(config, "EXTPWRSRC_MODE", supply.extPowerSourceMode);
    readMode(config, "EXTOXYSRC_MODE", supply.extOxygenSourceMode);
}

}  // namespace core
