// The virtual-cockpit layout that every cockpit built on the crewed spacecraft's panel shares, as data: the
// panel click areas, the buttons of the four multifunction displays (registered at the seat that faces each
// display), the displays, the HUD of the front seats and the six camera positions with their neighbours. A
// cockpit's layout says where its panel lies, which of the panel's areas it has and which of them sit
// elsewhere; the mouse handlers find the panel areas and the display buttons in the same tables.
#pragma once

#include <cstddef>

#include "Orbitersdk.h"
#include "core/common/crew_seat.h"
#include "core/common/table_view.h"

namespace core {

struct VcClickArea {
    int id;
    int redraw;  // PANEL_REDRAW_*
    int mouse;   // PANEL_MOUSE_*
    VECTOR3 centre;
    double radius;
};

// A panel area of the shared table: its place on the panel; the plane it lies in is the cockpit's.
enum class PanelPlane {
    Front,   // the panel itself
    Behind,  // the arming covers and the pressurisation switch
};
struct PanelArea {
    int id;
    int redraw;  // PANEL_REDRAW_*
    int mouse;   // PANEL_MOUSE_*
    double x, y;
    PanelPlane plane;
    double radius;
};

constexpr int mfdSideButtonCount = 12;

struct MfdButtonRow {
    int mfd;
    int position;               // the cockpit position whose seat faces the display
    int bottomIds[3];           // power, select, menu, left to right
    double bottomX[3];
    int sideIds[mfdSideButtonCount];  // buttons 0 to 5 on the left side, 6 to 11 on the right, top down
    double leftX;
    double rightX;
    double rightRadius;
};

extern const TableView<PanelArea> panelClickAreas;
extern const TableView<MfdButtonRow> mfdButtonRows;

// A panel area that a cockpit places or numbers differently from the shared table.
struct VcAreaOverride {
    int baseId;  // the area of the shared table it replaces
    int id;      // the id registered and clicked instead
    double x, y;
    double radius;
};

struct VcLayout {
    double panelZ;  // the plane of the click areas and display buttons
    double coverZ;  // the arming covers and the pressurisation switch
    // The shared table's areas this cockpit has, by id, in the order they are registered; none given: the
    // whole table in its own order.
    TableView<int> areas;
    TableView<VcAreaOverride> overrides;
    bool externalOxygenSwitch;  // the pilot's seat reaches the external oxygen switch
    VECTOR3 hudCentre[2];       // front seats, commander's first
    // The mesh whose groups are the displays and the HUD: the hull with the cockpit.
    DWORD cockpitMesh = 6;
    // Areas of the panel's front plane that this cockpit puts in the cover plane with the covers.
    TableView<int> coverPlaneAreas = {};
};

// A panel area as the cockpit registers it: its own number, place and size.
VcClickArea placePanelArea(const PanelArea &area, const VcLayout &layout);
// The shared table's id of the panel area a cockpit registers as areaId; -1 when the cockpit registers that
// area under another number.
int panelAreaOfClick(int areaId, const VcLayout &layout);

// Sets up the cockpit for the position the user takes: the camera's default direction, the displays, the
// panel areas; then, for positions 0 to 5, the camera at the position's eye point with its neighbours and
// rotation range, and at the front seats the HUD, the buttons of the displays the seat faces and the
// external oxygen switch. False for any other position, which gets the panel without a camera place.
bool loadVirtualCockpit(VESSEL &vessel, int position, const VcLayout &layout,
                        const VECTOR3 (&eyePoints)[crewSeatCount]);

// What a display button does, found by its area id.
enum class MfdButtonKind { None, Power, Select, Menu, Side };
struct MfdButton {
    MfdButtonKind kind = MfdButtonKind::None;
    int mfd = 0;
    int button = 0;  // side buttons 0 to 11
};
MfdButton findMfdButton(int areaId);
// The display's power, select or menu key, or its side button with the mouse event.
void pressMfdButton(const MfdButton &button, int event);

// The attitude-mode knob (area 1) shows the host's attitude mode: off, rotation, translation. False for
// any other area.
constexpr int rcsModeKnobArea = 1;
bool redrawRcsModeKnob(VESSEL &vessel, int areaId, UINT knobAnimation);
// The host changed the attitude mode: the knob is redrawn at both front seats.
void requestRcsModeKnobRedraw();

}  // namespace core
