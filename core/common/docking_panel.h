// A cockpit's docking panel: the undock arm and button (and the undock key), the docking hatch, the external
// power and oxygen switches with their sources' modes from the build's configuration, and the docking and
// position light switches. Each command gives the vessel's own feedback.
#pragma once

#include "Orbitersdk.h"
#include "core/common/docking_port.h"
#include "core/common/switch_device.h"
#include "core/common/vc_controls.h"

namespace core {

// The hatch's wave slot, in the sound client's numbering.
constexpr int dockingHatchSound = 22;

struct DockingPanelParts {
    SwitchAnimation &undockArm;
    SwitchAnimation &undockButton;
    SwitchAnimation &dockingHatch;
    SwitchAnimation &extPowerSwitch;
    SwitchAnimation &extOxygenSwitch;
    SwitchAnimation &dockingLightSwitch;
    SwitchAnimation &positionLightSwitch;
    // The vessel's docking port, read when used (the port is made in the class capabilities).
    const DOCKHANDLE &port;
};

// What the supply switches read and set, which a vessel keeps per vessel or module-wide: the sources' modes
// (0 a heavy docked vessel only, 1 always), the vessel's own supply flags (1 its own supply), and the vessel
// at the port with its mass as the switches last saw them.
struct SupplyState {
    int &extPowerSourceMode;
    int &extOxygenSourceMode;
    int &internalPower;
    int &internalOxygen;
    OBJHANDLE &dockedVessel;
    double &dockedMass;
};

class DockingPanel {
public:
    DockingPanel(VESSEL &vessel, DockingPanelParts parts, SupplyState supply)
        : vessel(vessel), parts(parts), supply(supply) {}
    DockingPanel(const DockingPanel &) = delete;
    DockingPanel &operator=(const DockingPanel &) = delete;

    // The build configuration: the sources' modes ("EXTPWRSRC_MODE", "EXTOXYSRC_MODE"); a missing file or
    // key, or a mode other than 0 or 1, leaves a mode as it is.
    void readSourceModes(const char *configFile);

    // The vessel at the port; none when nothing is docked or the port is gone.
    OBJHANDLE dockedAtPort() const { return vesselAtPort(vessel, parts.port); }
    OBJHANDLE lastDockedVessel() const { return supply.dockedVessel; }
    double lastDockedMass() const { return supply.dockedMass; }

    template <class Feedback>
    void operateDockingHatch(const Feedback &feedback) {
        dockingHatchCommand(feedback, dockingHatchSound, dockedAtPort(), [this] {
            return operateDockedHatch(parts.dockingHatch, parts.extOxygenSwitch, supply.internalOxygen);
        });
    }
    // A hatch without external oxygen behind it: it turns whenever a vessel is docked, a moving one back.
    template <class Feedback>
    void toggleDockingHatch(const Feedback &feedback) {
        dockingHatchCommand(feedback, dockingHatchSound, dockedAtPort(), [this] {
            parts.dockingHatch.Toggle();
            return true;
        });
    }
    template <class Feedback>
    void toggleUndockArm(const Feedback &feedback) {
        feedback.click();
        parts.undockArm.Toggle();
    }
    template <class Feedback>
    void undockOnKey(const Feedback &feedback) {
        undockKeyCommand(vessel, feedback, dockedAtPort(), parts.undockArm, parts.dockingHatch);
    }
    template <class Feedback>
    void pressUndockButton(const Feedback &feedback) {
        undockButtonCommand(vessel, feedback, dockedAtPort(), parts.undockButton, parts.undockArm, parts.dockingHatch,
                            parts.extPowerSwitch);
    }
    template <class Feedback>
    void switchExternalPower(const Feedback &feedback) {
        core::switchExternalPower(feedback, dockedAtPort(), externalSupplies());
    }
    template <class Feedback>
    void switchExternalOxygen(const Feedback &feedback) {
        core::switchExternalOxygen(feedback, dockedAtPort(), externalSupplies());
    }
    // The lights follow their switches when these come to rest.
    template <class Feedback>
    void toggleDockingLight(const Feedback &feedback) {
        feedback.click();
        parts.dockingLightSwitch.Toggle();
    }
    template <class Feedback>
    void togglePositionLights(const Feedback &feedback) {
        feedback.click();
        parts.positionLightSwitch.Toggle();
    }

private:
    ExternalSupplies externalSupplies() {
        return {supply.extPowerSourceMode, supply.extOxygenSourceMode, supply.internalPower, supply.internalOxygen,
                parts.extPowerSwitch,     parts.extOxygenSwitch,      parts.dockingHatch,   supply.dockedVessel,
                supply.dockedMass};
    }

    VESSEL &vessel;
    DockingPanelParts parts;
    SupplyState supply;
};

}  // namespace core
