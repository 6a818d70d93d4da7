// The long-range spacecraft's virtual-cockpit layout as data: the panel click areas every position has,
// the buttons of the four multifunction displays, registered at the seat that faces each display. The
// mouse handler finds the display buttons in the same table.
#pragma once

#include <cstddef>

#include "Orbitersdk.h"
#include "core/table_view.h"

namespace core {

struct VcClickArea {
    int id;
    int redraw;  // PANEL_REDRAW_*
    int mouse;   // PANEL_MOUSE_*
    VECTOR3 centre;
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

extern const TableView<VcClickArea> panelClickAreas;
extern const TableView<MfdButtonRow> mfdButtonRows;

// What a display button does, found by its area id.
enum class MfdButtonKind { None, Power, Select, Menu, Side };
struct MfdButton {
    MfdButtonKind kind = MfdButtonKind::None;
    int mfd = 0;
    int button = 0;  // side buttons 0 to 11
};
MfdButton findMfdButton(int areaId);

}  // namespace core
