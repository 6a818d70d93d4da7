// Creation and switching of a crewed vessel's lights and beacons.
#include "core/common/crew_lights.h"

namespace core {

namespace {

// Creates a vessel's spotlight, point lights and beacons from its layout, all marker lights
// starting dark, and switches them later. The position lights flash while blinkPositionLights is
// called with each time step, and go dark when switchReachedEnd reports their switch closed.
// Creation must come first, since switching works on the light pointers and beacon records it
// fills.
const COLOUR4 white{1, 1, 1, 0};
const COLOUR4 black{0, 0, 0, 0};
// The position lights' colour is given on the 0..255 scale, as the lights have always been set up.
const COLOUR4 positionGreen{0, 255, 0, 0};
const COLOUR4 glowDiffuse{0.9f, 0.8f, 1.0f, 0.0f};

constexpr double positionLightIntensity = 0.1;

// The beacon keeps the pointers to position and colour, not copies, so both must live as long as
// the beacon is registered.
void fillBeacon(BEACONLIGHTSPEC &beacon, VECTOR3 *pos, VECTOR3 *colour, double size, double duration) {
    beacon.shape = BEACONSHAPE_DIFFUSE;
    beacon.pos = pos;
    beacon.col = colour;
    beacon.size = size;
    beacon.falloff = 0.6;
    beacon.period = 0;
    beacon.duration = duration;
    beacon.tofs = 0.6;
    beacon.active = false;
}

}  // namespace

void CrewLights::createMarkerLights() {
    if (layout.dockingMarkers) {
        dockingSpotLight = vessel.AddSpotLight(layout.dockingSpotLight, _V(0, 0, 1), 150, 0.001, 0, 0.001,
                                               25 * RAD, 60 * RAD, white, white, black);
        if (dockingSpotLight != nullptr) dockingSpotLight->Activate(false);
    }

    for (int i = 0; i < positionCount; ++i) {
        positionLight[i] =
            vessel.AddPointLight(layout.positionLight[i], 1, 0.001, 0, 0.002, positionGreen, positionGreen, black);
        if (positionLight[i] != nullptr) positionLight[i]->Activate(false);
    }
    // Dims the first lights of the array: a count of 2 sets lights 0 and 1 to 0.1 and leaves the
    // rest. The positionCount bound keeps a larger count inside the array.
    for (int i = 0; i < positionCount && i < layout.dimmedPositionLights; ++i)
        if (positionLight[i] != nullptr) positionLight[i]->SetIntensity(positionLightIntensity);

    if (layout.dockingMarkers) {
        // Copied into a member because the beacon refers to it by address after this method
        // returns.
        dockingBeaconPos = layout.dockingBeacon;
        fillBeacon(dockingBeacon, &dockingBeaconPos, &dockingBeaconColour, 0.3, 0.05);
        vessel.AddBeacon(&dockingBeacon);
    }
    for (int i = 0; i < positionCount; ++i) {
        positionBeaconPos[i] = layout.positionBeacon[i];
        fillBeacon(positionBeacon[i], &positionBeaconPos[i], &positionBeaconColour, 0.2, 0.2);
        vessel.AddBeacon(&positionBeacon[i]);
    }
}

void CrewLights::createEngineGlow() {
    engineGlowLight = vessel.AddPointLight(layout.engineGlowLight, layout.engineGlowRange, 0.001, 0, 0.002,
                                           glowDiffuse, layout.engineGlowSpecular, black);
    // The light follows this variable by reference, so changing the level needs no further call,
    // but the variable must outlive the light.
    if (engineGlowLight != nullptr) engineGlowLight->SetIntensityRef(&parts.engineGlowLevel);
}

void CrewLights::setDockingSpot(bool on) {
    if (dockingSpotLight != nullptr) dockingSpotLight->Activate(on);
}

// Lights and beacons change together; a beacon has no call of its own, as the host reads its
// active flag.
void CrewLights::setPositionLights(bool on) {
    for (LightEmitter *light : positionLight)
        if (light != nullptr) light->Activate(on);
    for (BEACONLIGHTSPEC &beacon : positionBeacon) beacon.active = on;
}

void CrewLights::switchReachedEnd(LightSwitchEffect effect, bool opened) {
    switch (effect) {
        case LightSwitchEffect::DockingSpotLight:
            setDockingSpot(opened);
            break;
        case LightSwitchEffect::PositionLights:
            // Reaching the open end needs no action here, because blinkPositionLights is already
            // flashing the lights by then.
            if (!opened) {
                setPositionLights(false);
                // The next flashing starts from a zero timer instead of partway through a cycle.
                parts.blinkTimer = 0.0;
            }
            break;
        case LightSwitchEffect::None:
            break;
    }
}

// Closing the switch ends the flashing through its end effect above.
void CrewLights::blinkPositionLights(double step) {
    // Flashing runs while the switch is still moving too, not only once it is fully open.
    if (!isMovingOrOpen(parts.positionLightSwitch)) return;
    switch (stepBlinker(parts.blinkTimer, step)) {
        case BlinkChange::On:
            setPositionLights(true);
            break;
        case BlinkChange::Off:
            setPositionLights(false);
            break;
        case BlinkChange::None:
            break;
    }
}

}  // namespace core
