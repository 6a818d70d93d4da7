// The upper stage's construction, class capabilities, set-state and post-creation, each in its order: the
// full stack's body, reaction control, main engine, airfoils and eleven meshes, the crew figures the
// configuration file leaves out, and the cockpit's gauges, devices and sounds.
#include "stage.h"

#include <cstdio>

#include "core/common/aero_coefficients.h"
#include "core/common/bitmap_surface.h"
#include "core/common/item_file.h"

namespace upperstage {

namespace {

using G = StageGauges;
using D = StageDevices;

// The tank's propellant is not in this figure: the host adds what mainTank holds on top of the
// empty mass.
constexpr double fullStackEmptyMass = 51620.0;  // kg
// The host takes specific impulse as exhaust speed, so mass flow is thrust over this value: the
// main engine at full thrust burns 900000 / 4580, about 196.5 kg/s.
constexpr double thrusterIsp = 4580.0;          // m/s, vacuum
// Handed to each thruster beside an Isp of 0.0 at this pressure. With that zero the host applies
// no pressure loss, so thrust is the same on the ground as in vacuum.
constexpr double pressureRef = 101400.0;        // Pa
constexpr double rcsThrust = 7400.0;            // N
constexpr double mainThrust = 900000.0;         // N
// Despite its name it goes on each mesh that insertMeshes inserts, the hull and fairings included.
// The host shows a new mesh only from outside, so without the VC flag the cockpit would vanish
// from the virtual cockpit view.
constexpr WORD crewVisibility = MESHVIS_EXTERNAL | MESHVIS_VC;
// The comparison is strict: at exactly 418 s absent crew are still removed, later they are not.
constexpr double crewAboardKeepsFiguresFrom = 418.0;  // s of mission time at the load

// Positions are in the stack's own frame. The position beacons stand 0.01 m outboard of the lamps
// they mark (3.01 against 3), so the two do not coincide; move them together.
const core::LightLayout lightLayout = {
    .dockingSpotLight = {{0, -0.735, 20.46}},
    .positionLight = {{{0, -3, 15.941}}, {{0, 3, 15.941}}, {{-3, 0, 15.941}}, {{3, 0, 15.941}}},
    .dockingBeacon = {{0, -0.735, 20.55}},
    .positionBeacon = {{{0, 3.01, 15.941}}, {{0, -3.01, 15.941}}, {{-3.01, 0, 15.941}}, {{3.01, 0, 15.941}}},
    .engineGlowLight = {{0, 0, -15}},
    .engineGlowRange = 16,
    .engineGlowSpecular = {1.9f, 0.8f, 1.0f, 0.0f},
    .dimmedPositionLights = 4,
};

// The first value of a row is its slot number, so the order of rows carries no meaning: slot 5
// comes after slot 10. Code that plays a sound goes by the slot, not by the place in this array.
const clients::WaveSlot waveSlots[] = {
    {1, "Sound\\kestrin\\error1.wav"},
    {2, "Sound\\kestrin\\1270.wav"},
    {7, "Sound\\kestrin\\gearwarn.wav"},
    {8, "Sound\\kestrin\\backcourse_marker.wav"},
    {9, "Sound\\kestrin\\backcourse_marker.wav"},
    {10, "Sound\\kestrin\\alarm3.wav"},
    {5, "Sound\\kestrin\\button-28.wav"},
    {6, "Sound\\kestrin\\button-30.wav"},
    {11, "Sound\\kestrin\\switch-10.wav"},
    {3, "Sound\\kestrin\\Resupply line extend.wav"},
    {4, "Sound\\kestrin\\Resupply line attach.wav"},
    {12, "Sound\\kestrin\\Resupply line extend.wav"},
    {13, "Sound\\kestrin\\Resupply line extend.wav"},
    {14, "Sound\\kestrin\\Resupply line extend.wav"},
    {15, "Sound\\kestrin\\Resupply line extend.wav"},
    {16, "Sound\\kestrin\\backcourse_marker.wav"},
    {17, "Sound\\kestrin\\Resupply line extend.wav"},
    {18, "Sound\\kestrin\\splashdown.wav"},
    {19, "Sound\\kestrin\\waterloop.wav", 2},
    {20, "Sound\\kestrin\\legsdeploy.wav", 2},
    {21, "Sound\\kestrin\\innermk.wav"},
    {22, "Sound\\kestrin\\helodoor.wav"},
    {23, "Sound\\kestrin\\parachute.wav", 2},
    {24, "Sound\\kestrin\\ga_stall.wav"},
    {25, "Sound\\kestrin\\caapdis.wav"},
    {26, "Sound\\kestrin\\caover.wav"},
    {27, "Sound\\kestrin\\alarm4.wav"},
    {27, "Sound\\kestrin\\alarm4.wav"},
    {28, "Sound\\kestrin\\implo3.wav"},
    {29, "Sound\\kestrin\\gearwarn.wav"},
    {30, "Sound\\kestrin\\1270.wav"},
    {31, "Sound\\kestrin\\ariacondizionata.wav"},
};

// Crew figures by seat: seated in the cabin, and suited for the climb.
const VECTOR3 cabinCrewOffset[core::crewSeatCount] = {
    {{-0.536, 1.6, 17.1}}, {{0.536, 1.6, 17.1}},  {{1.64, -0.615, 17.1}},
    {{-1.64, -0.615, 17.1}}, {{0.663, -0.615, 17.1}}, {{-0.663, -0.615, 17.1}},
};
// Suits sit differently from the cabin figures: seat 0 goes from y 1.6, z 17.1 to y 1.5, z 17.2.
// Both tables, the mesh names and the configuration keys share one seat order and must be changed
// together.
const VECTOR3 suitedCrewOffset[core::crewSeatCount] = {
    {{-0.536, 1.5, 17.2}}, {{0.536, 1.5, 17.2}},   {{1.64, -0.6, 17.34}},
    {{-1.64, -0.6, 17.34}}, {{0.663, -0.6, 17.34}}, {{-0.663, -0.6, 17.34}},
};
const char *const suitedCrewMeshName[core::crewSeatCount] = {"kestrin/cmd", "kestrin/plt", "kestrin/ms1",
                                                              "kestrin/ms2", "kestrin/ms3", "kestrin/ms4"};
// The crew-presence switches of the long-range configuration file, by seat.
const char *const crewConfigKey[core::crewSeatCount] = {"CMD", "PLT", "MS1", "MS2", "MS3", "MS4"};
const char configFile[] = "KestrinLR.cfg";

// Turns service module coordinates into stack coordinates: the array axis at z 0.428 in that mesh
// lies at 11.15 + 0.428 = 11.578 on the stack.
const VECTOR3 serviceModuleOffset{{0, 0, 11.15}};
// The halves mirror each other across the plane x = 0, in the order of fairingMeshTemplate.
const VECTOR3 fairingOffset[2] = {{{1.6882, 0, 15.264}}, {{-1.6882, 0, 15.264}}};
const VECTOR3 hullOffset{{0, 0, 18}};

// A flame is only drawn and gives no force. Its direction is the way the gas flows, roughly
// opposite to the thrust, and length and width apply unless a row gives its own.
struct RcsExhaust {
    VECTOR3 pos, dir;
    double length = 4.0;
    double width = 0.25;
};

// Force and flames are kept apart: pos and dir set the push and its lever arm, while the flames
// appear at the visible nozzles. Only the first exhaustCount entries of exhausts are valid; a
// thruster with none is the silent half of a pair whose partner shows the flames.
struct RcsThruster {
    VECTOR3 pos, dir;
    RcsExhaust exhausts[4];
    int exhaustCount;
};

// These serve as directions and as positions 1 m from the origin. Bank left pushes up at +x and
// down at -x, so the forces cancel and the torque is 2 x 7400 N x 1 m = 14800 N m. The translation
// thrusters push along the line through the origin and so cause no rotation.
constexpr VECTOR3 px{{1, 0, 0}}, nx{{-1, 0, 0}}, py{{0, 1, 0}}, ny{{0, -1, 0}}, pz{{0, 0, 1}}, nz{{0, 0, -1}};

// In creation order, which fixes the host's thruster indices in saved scenarios.
const RcsThruster rcsThrusters[18] = {
    {px, py, {{{{-0.41, -3.448, -2.976}}, nx}, {{{0.41, 3.448, -2.976}}, px}}, 2},  // bank left
    {nx, ny, {}, 0},
    {nx, py, {{{{0.41, -3.448, -2.976}}, px}, {{{-0.41, 3.448, -2.976}}, nx}}, 2},  // bank right
    {px, ny, {}, 0},
    {pz, py, {{{{0, 3.76, -2.976}}, py}}, 1},  // pitch up
    {nz, ny, {}, 0},
    {nz, py, {{{{0, -3.76, -2.976}}, ny}}, 1},  // pitch down
    {pz, ny, {}, 0},
    {pz, px, {{{{0.41, -3.448, -2.976}}, px}, {{{0.41, 3.448, -2.976}}, px}}, 2},  // yaw right
    {nz, nx, {}, 0},
    {nz, px, {{{{-0.41, -3.448, -2.976}}, nx}, {{{-0.41, 3.448, -2.976}}, nx}}, 2},  // yaw left
    {pz, nx, {}, 0},
    {pz, pz, {{{{0, -3.57, -3.26}}, {{0, -0.8, -1}}}, {{{0, 3.57, -3.26}}, {{0, 0.8, -1}}}}, 2},  // forward
    {nz, nz, {{{{0, -3, 8.62}}, {{0, -0.8, 1}}}, {{{0, 3, 8.62}}, {{0, 0.8, 1}}}}, 2},              // back
    {nx, nx,
     {{{{0.404, 2.88, 8.34}}, px}, {{{0.404, -2.88, 8.34}}, px}, {{{0.395, 3.45, -2.97}}, px},
      {{{0.395, -3.45, -2.97}}, px}},
     4},  // left
    {px, px,
     {{{{-0.404, 2.88, 8.34}}, nx}, {{{-0.404, -2.88, 8.34}}, nx}, {{{-0.395, 3.45, -2.97}}, nx},
      {{{-0.395, -3.45, -2.97}}, nx, 1.5, 0.15}},
     4},  // right: its last flame shorter and thinner
    {py, py, {{{{0, -3.19, 8.34}}, ny}, {{{0, -3.76, -2.97}}, ny}}, 2},  // up
    {ny, ny, {{{{0, 3.19, 8.34}}, py}, {{{0, 3.76, -2.97}}, py}}, 2},    // down
};

// Rotations need two thrusters to form a pure couple; translations need one and carry -1 as
// second.
struct RcsGroup {
    THGROUP_TYPE type;
    int first, second;  // thruster indices, -1 none
};
// The numbers are rows of rcsThrusters, so reordering that table means renumbering here. For
// instance, yaw left takes rows 10 and 11, yaw right 8 and 9.
const RcsGroup rcsGroups[] = {
    {THGROUP_ATT_PITCHUP, 4, 5},   {THGROUP_ATT_PITCHDOWN, 6, 7}, {THGROUP_ATT_BANKLEFT, 0, 1},
    {THGROUP_ATT_BANKRIGHT, 2, 3}, {THGROUP_ATT_YAWLEFT, 10, 11}, {THGROUP_ATT_YAWRIGHT, 8, 9},
    {THGROUP_ATT_DOWN, 17, -1},    {THGROUP_ATT_UP, 16, -1},      {THGROUP_ATT_FORWARD, 12, -1},
    {THGROUP_ATT_BACK, 13, -1},    {THGROUP_ATT_LEFT, 14, -1},    {THGROUP_ATT_RIGHT, 15, -1},
};

// Five flames, four on a 2.2 m cross and one in the centre, all drawn for a single thruster.
const VECTOR3 mainExhaustPos[] = {
    {{2.2, 0, -8.87}}, {{0, 2.2, -8.87}}, {{-2.2, 0, -8.87}}, {{0, -2.2, -8.87}}, {{0, 0, -8.87}},
};

// Gauges given one fixed reading at post-creation, as a fraction of their travel from 0 to 1.
const core::GaugeState<G> fixedGauges[] = {
    {&G::gauge66, 0.2}, {&G::gauge71, 0.0}, {&G::gauge64, 0.8}, {&G::dynamicPressureGauge, 1.0},
    {&G::gauge68, 1.0}, {&G::gauge63, 0.33}, {&G::dynamicPressureGauge2, 1.0},
};

// Post-creation shows these once the host has read the scenario, so that the meshes match the
// restored device states.
const core::DeviceMember<D> shownAfterCreation[] = {
    &D::separationArm,    &D::rcsModeKnob,      &D::sunTrackSwitch,      &D::earthTrackSwitch,
    &D::dockingLightSwitch, &D::positionLightSwitch, &D::vhfSwitch,      &D::killrotButton,
    &D::hlevelButton,     &D::progradeButton,   &D::retrogradeButton,    &D::normalButton,
    &D::antinormalButton, &D::antenna,          &D::solarPanelA1,        &D::solarPanelA2,
    &D::solarPanelA3,     &D::solarPanelA4,     &D::solarPanelA5,        &D::solarPanelA6,
    &D::solarPanelB1,     &D::solarPanelB2,     &D::solarPanelB3,        &D::solarPanelB4,
    &D::solarPanelB5,     &D::solarPanelB6,     &D::masterAlarm,
};

// The host's function takes a writable char pointer, hence the local copy. Names longer than 63
// characters would be cut off.
SURFHANDLE registerTexture(const char *name) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s", name);
    return oapiRegisterExhaustTexture(buffer);
}

}  // namespace

// One default set of gates, shared by all stages and handed to every command gate; being static,
// it outlives any stage.
const core::BuildGates kestrin::noBuildGates{};

// Members are initialised in the order the class declares them. The tank handle and clock surfaces
// come after the components that receive them and get their real values only in defineBody and
// createSurfaces, so no component may read them while it is being constructed.
kestrin::kestrin(OBJHANDLE hVessel, int flightModel)
    : VESSEL2(hVessel, flightModel),
      module(moduleWideState()),
      deviceSet(*this, devices, gauges, {deviceTable, &animationTable, {}}),
      powerSystem(*this, power, {devices.solarPanelA1, gauges.arrayDriveAnim}),
      crewLights(*this, lightLayout, {devices.positionLightSwitch, s.blinkTimer, s.engineGlowLevel}),
      launcher(*this, launcherMirror, {mainTank, clock, 2015, core::MirrorRemoval::AtLaunchPhaseEnd}),
      clockDisplay({cockpitDisplayTex, clockDigitSurface1, clockDigitSurface2, panelOffSurface,
                    &core::daysClockLayout, clock, true}),
      sound(*this, waveSlots) {
    deviceSet.rest();
    deviceSet.defineAnimations();
    // Must precede createSurfaces, which takes the cockpit display texture from the hull template.
    loadMeshTemplates();
    clock.start(-78.0);
    clock.settle();
    createSurfaces();
    // The spacecraft runs on its own battery until the release: no external source on the stack.
    power.internalPower = 1;
    powerSystem.fillBattery();
    powerSystem.startBatterySteps();
    crewLights.createMarkerLights();
    crewLights.createEngineGlow();
}

// The host loads a global mesh once per file name and returns the same handle afterwards, so each
// further stage merely stores the same handles again. The host owns these meshes; a stage must not
// delete them.
void kestrin::loadMeshTemplates() {
    module.hullMeshTemplate = oapiLoadMeshGlobal("kestrin/kestrin");
    module.serviceModuleMeshTemplate = oapiLoadMeshGlobal("kestrin/SM-LR");
    module.fairingMeshTemplate[0] = oapiLoadMeshGlobal("Morvel/fairingLR_1");
    module.fairingMeshTemplate[1] = oapiLoadMeshGlobal("Morvel/fairingLR_2");
    for (int seat = 0; seat < core::crewSeatCount; ++seat)
        module.suitedCrewMesh[seat] = oapiLoadMeshGlobal(suitedCrewMeshName[seat]);
    // All six seats share one figure file and so one handle; only the offsets tell them apart.
    for (int seat = 0; seat < core::crewSeatCount; ++seat)
        module.cabinCrewMesh[seat] = oapiLoadMeshGlobal("kestrin/astronaut_int");
}

// The three pictures come from this module's own bitmap resources, so moduleInstance must be set
// by then.
void kestrin::createSurfaces() {
    panelOffSurface = core::surfaceOfBitmap(module.moduleInstance, 172);
    clockDigitSurface1 = core::surfaceOfBitmap(module.moduleInstance, 170);
    clockDigitSurface2 = core::surfaceOfBitmap(module.moduleInstance, 171);
    // Texture numbers of a mesh count from 1. Without a hull template the handle stays null.
    if (module.hullMeshTemplate != nullptr) cockpitDisplayTex = oapiGetTextureHandle(module.hullMeshTemplate, 10);
}

// The order matters. defineBody makes the tank and the flame texture that the thrusters need, and
// the attitude thrusters come before the main engine, which keeps them at indices 0 to 17 and the
// engine at 18.
void kestrin::clbkSetClassCaps(FILEHANDLE) {
    launcher.forgetReferenceRocket();
    defineBody();
    createReactionControl();
    createMainEngine();
    createAirfoils();
    insertMeshes();
}

void kestrin::defineBody() {
    SetSize(10);
    SetEmptyMass(fullStackEmptyMass);
    // The -1 starts the tank full.
    mainTank = CreatePropellantResource(tankCapacity, -1, 1.0);
    SetCW(2, 2, 2, 2);
    // Moments of inertia are given per unit of mass, in square metres: about x the empty stack has
    // 15.5 x 51620, some 800000 kg m2.
    SetPMI(_V(15.5, 22.1, 7.7));
    SetTrimScale(0.05);
    SetWingAspect(1);
    SetWingEffectiveness(1);
    SetCrossSections(_V(53, 186.9, 25.9));
    SetRotDrag(_V(0.01, 0.01, 0.005));
    SetCameraOffset(_V(-0.45, 2.18, 20.25));
    // All three points lie in the plane z = -4.05, so the stack stands upright on its tail. Their
    // order tells the host which side of that plane is up.
    SetTouchdownPoints(_V(0, 2.8, -4.05), _V(2.45, -1.65, -4.05), _V(-2.45, -1.65, -4.05));
    SetPitchMomentScale(-0.0001);
    // The port looks straight ahead along +z, with +y fixing the roll alignment of a docked
    // vessel.
    stageDock = CreateDock(_V(0, 0, 20.75), _V(0, 0, 1), _V(0, 1, 0));
    rcsExhaustTex = registerTexture("Morvel//RCSexhaust");
    SetPropellantMass(mainTank, tankCapacity);
}

// Walks the table once to make the thrusters and their flames, then builds the groups from the
// collected handles. All draw on mainTank, so attitude control uses up the main engine's
// propellant.
void kestrin::createReactionControl() {
    THRUSTER_HANDLE th[18] = {};
    for (int i = 0; i < 18; ++i) {
        const RcsThruster &t = rcsThrusters[i];
        th[i] = CreateThruster(t.pos, t.dir, rcsThrust, mainTank, thrusterIsp, 0.0, pressureRef);
        for (int e = 0; e < t.exhaustCount; ++e) {
            const RcsExhaust &x = t.exhausts[e];
            AddExhaust(th[i], x.length, x.width, x.pos, x.dir, rcsExhaustTex);
        }
    }
    for (const RcsGroup &g : rcsGroups) {
        // For a single thruster the second place is null, and the count of 1 keeps the host from
        // reading it.
        THRUSTER_HANDLE members[2] = {th[g.first], g.second >= 0 ? th[g.second] : nullptr};
        CreateThrusterGroup(members, g.second >= 0 ? 2 : 1, g.type);
    }
}

void kestrin::createMainEngine() {
    // The engine sits on the long axis and pushes along it, so it causes no rotation.
    mainEngine = CreateThruster(_V(0, 0, -8.87), _V(0, 0, 1), mainThrust, mainTank, thrusterIsp, 0.0, pressureRef);
    CreateThrusterGroup(&mainEngine, 1, THGROUP_MAIN);
    for (const VECTOR3 &pos : mainExhaustPos) AddExhaust(mainEngine, 8, 1, pos, _V(0, 0, -1), module.mainExhaustTex);
}

// With no wing area they give no force; the host has them all the same.
void kestrin::createAirfoils() {
    CreateAirfoil(LIFT_VERTICAL, _V(0, 0.01, 0.1), core::VerticalLiftCoeff, 5.5, 0, 1.27);
    CreateAirfoil(LIFT_HORIZONTAL, _V(0, 0, 0.01), core::HorizontalLiftCoeff, 5.5, 0, 1.27);
}

// A missing template leaves its index empty, so the indices of the others stay.
void kestrin::insertMeshes() {
    // Added first so that it takes index 0. The other meshes go to fixed indices, which the
    // animation table and the crew code rely on.
    AddMesh("Morvel/ZUK7manned");
    const auto insert = [this](MESHHANDLE mesh, UINT index, const VECTOR3 &offset) {
        if (mesh == nullptr) return;
        InsertMesh(mesh, index, &offset);
        SetMeshVisibilityMode(index, crewVisibility);
    };
    insert(module.serviceModuleMeshTemplate, serviceModuleMesh, serviceModuleOffset);
    insert(module.fairingMeshTemplate[0], fairingMesh1, fairingOffset[0]);
    insert(module.fairingMeshTemplate[1], fairingMesh2, fairingOffset[1]);
    for (int seat = 0; seat < core::crewSeatCount; ++seat)
        insert(module.cabinCrewMesh[seat], firstCrewMesh + seat, cabinCrewOffset[seat]);
    insert(module.hullMeshTemplate, hullMesh, hullOffset);
}

// The host has put the vessel into a new state, so the light blinking, which runs on this timer,
// starts afresh.
void kestrin::clbkSetStateEx(const void *status) {
    DefSetStateEx(status);
    s.blinkTimer = 0.0;
}

// Runs after the scenario has been read, so crew, clock and devices here already hold restored
// values. Sound has to be connected before its slots are loaded.
void kestrin::clbkPostCreation() {
    dropAbsentCrewMeshes();
    // Toggled only when it is on; an unconditional toggle would switch on a display that is off.
    if (clockDisplay.state() != 0) clockDisplay.toggle();
    deviceSet.setGauges(fixedGauges);
    deviceSet.show(shownAfterCreation);
    sound.connect();
    sound.loadWaveSlots();
    sound.replaceStockSound();
}

// A missing file or key counts as no crew member in that seat. A stage loaded late in the flight keeps the
// figures its scenario restored.
void kestrin::dropAbsentCrewMeshes() {
    {
        // Read before the mission time is tested, so crewInConfig is filled even for a late stage
        // that keeps its figures. The inner block ends the reader's life before any mesh is
        // touched.
        core::ItemFileReader file(configFile);
        for (int seat = 0; seat < core::crewSeatCount; ++seat) {
            bool present = false;
            file.readBool(crewConfigKey[seat], present);
            s.crewInConfig[seat] = present;
        }
    }
    if (clock.missionElapsedBase > crewAboardKeepsFiguresFrom) return;
    for (int seat = 0; seat < core::crewSeatCount; ++seat) {
        if (s.crewInConfig[seat]) continue;
        s.crewAboard[seat] = 0;
        // Deleting a mesh does not shift the others, so the remaining seats and the hull keep
        // their indices.
        DelMesh(firstCrewMesh + seat);
    }
}

// Swaps the figure at the seat's own mesh index. If the suited mesh failed to load, the seat stays
// empty, as the cabin figure is already gone. Neither crewAboard nor crewSuited is checked or
// updated here, so the caller must pick only occupied seats and record the change.
void kestrin::putOnSuitedCrew(int seat) {
    const UINT index = firstCrewMesh + seat;
    DelMesh(index);
    if (module.suitedCrewMesh[seat] == nullptr) return;
    InsertMesh(module.suitedCrewMesh[seat], index, &suitedCrewOffset[seat]);
    SetMeshVisibilityMode(index, crewVisibility);
}

}  // namespace upperstage
