// The crewed spacecraft's virtual-cockpit layout as data: the panel click areas every position has, the
// buttons of the four multifunction displays, registered at the seat that faces each display. A build's
// cockpit parameters say where the panel lies and which areas sit elsewhere; the mouse handler finds the
// panel areas and the display buttons in the same tables.
#pragma once

#include <cstddef>

#include "Orbitersdk.h"
#include "core/common/table_view.h"
#include "core/crewed/cockpit_params.h"

namespace core {

struct VcClickArea {
    int id;
    int redraw;  // PANEL_REDRAW_*
    int mouse;   // PANEL_MOUSE_*
    VECTOR3 centre;
    double radius;
};

// A panel area of the shared table: its place on the panel; the plane it lies in is the build's.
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

// A panel area as the build registers it: its own number, place and size.
VcClickArea placePanelArea(const PanelArea &area, const CockpitParams &cockpit);
// The shared table's id of the panel area a build registers as areaId; -1 when the build has no such area.
int panelAreaOfClick(int areaId, const CockpitParams &cockpit);

// What a display button does, found by its area id.
enum class MfdButtonKind { None, Power, Select, Menu, Side };
struct MfdButton {
    MfdButtonKind kind = MfdButtonKind::None;
    int mfd = 0;
    int button = 0;  // side buttons 0 to 11
};
MfdButton findMfdButton(int areaId);

}  // namespace core
