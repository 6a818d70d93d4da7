// The shared virtual-cockpit layout: the panel's click areas, the display buttons, displays, HUD and the
// six camera positions, registered for the position the user takes as the cockpit's layout says; the
// display buttons' actions and the attitude-mode knob's redraw.
#include "core/common/vc_layout.h"

namespace core {

namespace {

constexpr int N = PANEL_REDRAW_NEVER;
constexpr int U = PANEL_REDRAW_USER;
constexpr int L = PANEL_MOUSE_LBDOWN;
constexpr int R = PANEL_MOUSE_RBDOWN;
constexpr int LR = PANEL_MOUSE_DOWN;
constexpr PanelPlane F = PanelPlane::Front;
constexpr PanelPlane B = PanelPlane::Behind;

// The covers and the pressurisation switch answer the right button; the two corridor spheres almost
// coincide, so one place steps on with the right button and back with the left.
const PanelArea panelAreas[] = {
    {1, U, LR, 0.098, 2.04, F, 0.02},        // RCS mode knob
    {49, N, L, -0.081, 2.07, F, 0.015},      // KILLROT
    {50, N, L, -0.081, 2.03, F, 0.015},      // HLEVEL
    {51, N, L, -0.026, 2.07, F, 0.015},      // PROGRADE
    {52, N, L, 0.028, 2.07, F, 0.015},       // RETROGRADE
    {53, N, L, -0.026, 2.03, F, 0.015},      // NORMAL
    {54, N, L, 0.028, 2.03, F, 0.015},       // ANTINORMAL
    {103, N, L, 0.024, 1.72, F, 0.015},      // spare
    {105, N, L, 0.073, 1.72, F, 0.015},      // spare
    {104, N, L, -0.079, 1.88, F, 0.015},     // cabin hatch
    {101, N, L, -0.024, 1.88, F, 0.015},     // docking hatch
    {102, N, L, -0.025, 1.72, F, 0.015},     // spare
    {99, N, L, -0.119, 1.741, F, 0.02},      // undock
    {106, N, R, -0.119, 1.7415, B, 0.015},   // undock arming cover
    {9911, N, R, -0.09931, 1.795, F, 0.03},  // corridor selector, step on
    {9912, N, L, -0.09932, 1.795, F, 0.03},  // corridor selector, step back
    {107, N, L, -0.073, 1.741, F, 0.02},     // separation
    {108, N, R, -0.073, 1.7415, B, 0.015},   // separation arming cover
    {109, N, L, -0.715, 1.7, F, 0.01},       // pressure lever to 1
    {110, N, L, -0.715, 1.685, F, 0.01},     // pressure lever to 0.5
    {111, N, L, -0.715, 1.67, F, 0.01},      // pressure lever to 0
    {112, N, R, -0.7, 1.6915, B, 0.015},     // cabin pressurisation
    {1280, N, L, 0.118, 1.72, F, 0.015},     // solar arrays
    {1281, N, L, -1.02, 2.01, F, 0.015},     // clock display
    {1282, N, L, -0.126, 2.13, F, 0.015},    // RCS boost auto
    {1283, N, L, -0.086, 2.13, F, 0.015},    // manual
    {1284, N, L, -0.046, 2.13, F, 0.015},    // 25
    {1285, N, L, 0.014, 2.13, F, 0.015},     // 50
    {1286, N, L, 0.054, 2.13, F, 0.015},     // 75
    {1287, N, L, 0.094, 2.13, F, 0.015},     // 100
    {1288, N, L, 0.108, 2.08, F, 0.015},     // RCS invert
    {1289, N, L, -0.826, 1.853, F, 0.015},   // external power
    {1293, N, L, -0.869, 1.703, F, 0.015},   // docking light
    {1294, N, L, -0.826, 1.703, F, 0.015},   // position lights
    {1291, N, L, -0.869, 1.853, F, 0.01},    // Sun tracking
    {1292, N, L, -0.869, 1.781, F, 0.01},    // Earth tracking
    {1295, N, L, -0.826, 1.781, F, 0.01},    // VHF
};

const MfdButtonRow mfdButtons[] = {
    {0, 0, {1000, 1010, 1020}, {-0.678, -0.625, -0.573},
     {1030, 1040, 1050, 1060, 1070, 1080, 6108, 1091, 1100, 11100, 1120, 1130}, -0.732, -0.521, 0.008},
    {2, 0, {1140, 1150, 1160}, {-0.334, -0.281, -0.228},
     {1170, 1180, 1190, 1200, 121, 122, 123, 124, 125, 126, 127, 128}, -0.387, -0.177, 0.012},
    {1, 1, {144, 145, 146}, {0.573, 0.625, 0.678},
     {147, 148, 149, 1106, 1107, 1125, 1108, 1109, 1110, 1111, 1112, 1113}, 0.521, 0.732, 0.012},
    {3, 1, {129, 130, 131}, {0.228, 0.281, 0.334},
     {132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143}, 0.177, 0.387, 0.012},
};

constexpr double mfdButtonRadius = 0.012;
constexpr double mfdBottomY = 1.83;
const double mfdSideY[mfdSideButtonCount / 2] = {2.0, 1.967, 1.944, 1.916, 1.891, 1.86};

// The display screens are groups of the cockpit's mesh, MFD 0 to 3 in order.
const DWORD mfdScreenGroup[4] = {105, 102, 104, 103};

// Only the pilot's seat reaches the external oxygen switch.
const PanelArea oxygenSwitchArea = {1290, N, L, 0.851, 2.202, F, 0.015};
constexpr int oxygenSwitchPosition = 1;

struct CameraPosition {
    int left, right, top, bottom;  // neighbouring positions, -1 none
    bool hud;                      // the front seats see the HUD
};

const CameraPosition cameraPositions[crewSeatCount] = {
    {-1, 1, -1, 3, true},  // commander's seat
    {0, -1, -1, 2, true},  // pilot's seat
    {3, 5, 1, -1, false},  // lower deck, right inner
    {4, 2, 0, -1, false},  // lower deck, left inner
    {-1, 3, 0, -1, false}, // lower deck, left outer
    {2, -1, 1, -1, false}, // lower deck, right outer
};

constexpr DWORD hudGroup = 141;
constexpr double hudSize = 0.95;

void registerArea(const VcClickArea &a) {
    oapiVCRegisterArea(a.id, a.redraw, a.mouse);
    oapiVCSetAreaClickmode_Spherical(a.id, a.centre, a.radius);
}

const PanelArea *sharedPanelArea(int id) {
    for (const PanelArea &a : panelAreas)
        if (a.id == id) return &a;
    return nullptr;
}

void registerPanelAreas(const VcLayout &layout) {
    if (layout.areas.size() == 0) {
        for (const PanelArea &a : panelAreas) registerArea(placePanelArea(a, layout));
        return;
    }
    for (int id : layout.areas)
        if (const PanelArea *a = sharedPanelArea(id)) registerArea(placePanelArea(*a, layout));
}

void registerMfdButtons(const MfdButtonRow &row, double panelZ) {
    for (int i = 0; i < 3; ++i)
        registerArea({row.bottomIds[i], N, L, _V(row.bottomX[i], mfdBottomY, panelZ), mfdButtonRadius});
    const int perSide = mfdSideButtonCount / 2;
    for (int i = 0; i < mfdSideButtonCount; ++i) {
        const bool right = i >= perSide;
        registerArea({row.sideIds[i], N, L, _V(right ? row.rightX : row.leftX, mfdSideY[i % perSide], panelZ),
                      right ? row.rightRadius : mfdButtonRadius});
    }
}

const VcAreaOverride *overrideOf(int baseId, const VcLayout &layout) {
    for (const VcAreaOverride &o : layout.overrides)
        if (o.baseId == baseId) return &o;
    return nullptr;
}

bool inCoverPlane(const PanelArea &area, const VcLayout &layout) {
    if (area.plane == PanelPlane::Behind) return true;
    for (int id : layout.coverPlaneAreas)
        if (id == area.id) return true;
    return false;
}

}  // namespace

const TableView<PanelArea> panelClickAreas = panelAreas;
const TableView<MfdButtonRow> mfdButtonRows = mfdButtons;

VcClickArea placePanelArea(const PanelArea &area, const VcLayout &layout) {
    const double z = inCoverPlane(area, layout) ? layout.coverZ : layout.panelZ;
    if (const VcAreaOverride *o = overrideOf(area.id, layout))
        return {o->id, area.redraw, area.mouse, _V(o->x, o->y, z), o->radius};
    return {area.id, area.redraw, area.mouse, _V(area.x, area.y, z), area.radius};
}

int panelAreaOfClick(int areaId, const VcLayout &layout) {
    for (const VcAreaOverride &o : layout.overrides) {
        if (o.id == areaId) return o.baseId;
        if (o.baseId == areaId) return -1;  // registered under another number
    }
    return areaId;
}

MfdButton findMfdButton(int areaId) {
    const MfdButtonKind bottomKinds[3] = {MfdButtonKind::Power, MfdButtonKind::Select, MfdButtonKind::Menu};
    for (const MfdButtonRow &row : mfdButtonRows) {
        for (int i = 0; i < 3; ++i)
            if (row.bottomIds[i] == areaId) return {bottomKinds[i], row.mfd, 0};
        for (int i = 0; i < mfdSideButtonCount; ++i)
            if (row.sideIds[i] == areaId) return {MfdButtonKind::Side, row.mfd, i};
    }
    return {};
}


void pressMfdButton(const MfdButton &b, int event) {
    constexpr DWORD mfdSelectKey = OAPI_KEY_F1;
    constexpr DWORD mfdMenuKey = OAPI_KEY_GRAVE;
    switch (b.kind) {
        case MfdButtonKind::Power:
            oapiToggleMFD_on(b.mfd);
            break;
        case MfdButtonKind::Select:
            oapiSendMFDKey(b.mfd, mfdSelectKey);
            break;
        case MfdButtonKind::Menu:
            oapiSendMFDKey(b.mfd, mfdMenuKey);
            break;
        case MfdButtonKind::Side:
            oapiProcessMFDButton(b.mfd, b.button, event);
            break;
        case MfdButtonKind::None:
            break;
    }
}

bool loadVirtualCockpit(VESSEL &vessel, int position, const VcLayout &layout,
                        const VECTOR3 (&eyePoints)[crewSeatCount]) {
    vessel.SetCameraDefaultDirection(_V(0, 0, 1));
    for (DWORD mfd = 0; mfd < 4; ++mfd) {
        const VCMFDSPEC spec = {layout.cockpitMesh, mfdScreenGroup[mfd]};
        oapiVCRegisterMFD(static_cast<int>(mfd), &spec);
    }
    registerPanelAreas(layout);
    if (position < 0 || position >= crewSeatCount) return false;

    const CameraPosition &cam = cameraPositions[position];
    vessel.SetCameraOffset(eyePoints[position]);
    oapiVCSetNeighbours(cam.left, cam.right, cam.top, cam.bottom);
    vessel.SetCameraRotationRange(PI05, PI05, PI05, PI05);
    if (cam.hud) {
        const VCHUDSPEC hud = {layout.cockpitMesh, hudGroup, layout.hudCentre[position], hudSize};
        oapiVCRegisterHUD(&hud);
    }
    for (const MfdButtonRow &row : mfdButtonRows)
        if (row.position == position) registerMfdButtons(row, layout.panelZ);
    if (layout.externalOxygenSwitch && position == oxygenSwitchPosition)
        registerArea(placePanelArea(oxygenSwitchArea, layout));
    return true;
}

bool redrawRcsModeKnob(VESSEL &vessel, int areaId, UINT knobAnimation) {
    if (areaId != rcsModeKnobArea) return false;
    vessel.SetAnimation(knobAnimation, vessel.GetAttitudeMode() * 0.5);
    return true;
}

void requestRcsModeKnobRedraw() {
    oapiTriggerRedrawArea(0, 0, rcsModeKnobArea);
    oapiTriggerRedrawArea(0, 1, rcsModeKnobArea);
}

}  // namespace core
