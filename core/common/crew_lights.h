// A crewed vessel's light emitters and beacons (the spacecraft's, the re-entry vehicle's): docking spot
// light and beacon, four position lights with four position beacons, and the engine glow. The host owns
// the emitters; this component keeps their handles and owns the beacon records it hands to the host.
#pragma once

#include "Orbitersdk.h"
#include "core/common/switch_device.h"

namespace core {

// What a light switch of the device table does in the step in which it comes to rest at an end.
enum class LightSwitchEffect {
    None,
    DockingSpotLight,  // the docking spot light follows the switch: on when open, off when closed
    PositionLights,    // closed: position lights off and the blinker starts over
};

// Where a build puts its lights (metres, vessel frame).
struct LightLayout {
    VECTOR3 dockingSpotLight;
    VECTOR3 positionLight[4];
    VECTOR3 dockingBeacon;
    VECTOR3 positionBeacon[4];
    VECTOR3 engineGlowLight;
    double engineGlowRange;
    COLOUR4 engineGlowSpecular;
    int dimmedPositionLights;  // the first this many position lights are dimmed; the others keep the host's intensity
    // The docking spot light and beacon; a vessel without them has only its position lights and beacons.
    bool dockingMarkers = true;
};

// What the lights follow: the position-light switch, the blinker's phase and the engine glow's level, which a
// vessel keeps per vessel or module-wide.
struct CrewLightParts {
    const SwitchAnimation &positionLightSwitch;
    double &blinkTimer;
    double &engineGlowLevel;
};

class CrewLights {
public:
    static constexpr int positionCount = 4;

    CrewLights(VESSEL &vessel, const LightLayout &layout, CrewLightParts parts)
        : vessel(vessel), layout(layout), parts(parts) {}
    CrewLights(const CrewLights &) = delete;
    CrewLights &operator=(const CrewLights &) = delete;

    // Docking spot light and position lights, all dark, then the docking and position beacons, all off.
    void createMarkerLights();
    // The engine glow, lit, its intensity following the glow level.
    void createEngineGlow();
    // The glow level follows the main engine's.
    void followMainEngine() { followMainEngine(vessel.GetThrusterGroupLevel(THGROUP_MAIN)); }
    void followMainEngine(double mainLevel) { parts.engineGlowLevel = mainLevel; }

    void setDockingSpot(bool on);
    void setDockingBeacon(bool on) { dockingBeacon.active = on; }
    // The four position lights and the four position beacons switch together.
    void setPositionLights(bool on);

    // A light switch come to rest at an end (opened or closed).
    void switchReachedEnd(LightSwitchEffect effect, bool opened);
    // The end effects of a device set's advance, as the switches' own.
    auto switchEnds() {
        return [this](LightSwitchEffect effect, bool opened) { switchReachedEnd(effect, opened); };
    }
    // After the switch's advance: while it is opening or open the lights flash with the blinker's phase.
    void blinkPositionLights(double step);

    const LightEmitter *dockingSpot() const { return dockingSpotLight; }
    const LightEmitter *position(int i) const { return i >= 0 && i < positionCount ? positionLight[i] : nullptr; }
    const LightEmitter *engineGlow() const { return engineGlowLight; }
    const BEACONLIGHTSPEC &dockingBeaconSpec() const { return dockingBeacon; }
    const BEACONLIGHTSPEC &positionBeaconSpec(int i) const { return positionBeacon[i]; }

private:
    VESSEL &vessel;
    const LightLayout &layout;
    CrewLightParts parts;
    LightEmitter *dockingSpotLight = nullptr;
    LightEmitter *positionLight[positionCount] = {};
    LightEmitter *engineGlowLight = nullptr;

    // The host reads the beacons through these records and the vectors they point to, so all of them
    // live as long as the vessel.
    VECTOR3 dockingBeaconPos{};
    VECTOR3 positionBeaconPos[positionCount] = {};
    VECTOR3 dockingBeaconColour{{1, 1, 1}};
    VECTOR3 positionBeaconColour{{0, 0, 255}};
    BEACONLIGHTSPEC dockingBeacon{};
    BEACONLIGHTSPEC positionBeacon[positionCount] = {};
};

}  // namespace core
