// Virtual-cockpit registrations of the vessel whose cockpit is being loaded, redraw requests, the
// multifunction-display operations (recorded), navigation-mode toggles and the attitude mode.
#include <algorithm>

#include "api/api_util.h"
#include "world/navmode.h"
#include "world/world.h"

using hostsim::self;
using hostsim::Vessel;
using hostsim::World;

namespace {

// Serves a module's calls about its cockpit: click and redraw areas are kept on the vessel whose
// callback is running, and an area call made outside such a callback is reported as misuse.
// Display operations are recorded in the world with no vessel needed. The navigation and attitude
// modes find their vessel through the vessel interface's own handle instead.
Vessel *cockpitVessel(const char *caller) {
    World *w = World::current();
    if (w == nullptr) return nullptr;
    if (w->callingVessel() == nullptr) w->misuse(std::string(caller) + " outside a cockpit callback");
    return w->callingVessel();
}

void recordMfd(const char *kind, int mfd, int arg, int event) {
    World *w = World::current();
    if (w == nullptr) return;
    w->recordMfd(hostsim::MfdCall{kind, mfd, arg, event});
}

}  // namespace

void oapiVCRegisterArea(int id, int draw_event, int mouse_event) {
    Vessel *v = cockpitVessel("oapiVCRegisterArea");
    if (v == nullptr) return;
    // An id registered twice keeps one entry: the new events replace the old ones in place, and a
    // click sphere set earlier stays.
    if (hostsim::VcArea *a = v->vc.area(id)) {
        a->redraw = draw_event;
        a->mouse = mouse_event;
        return;
    }
    hostsim::VcArea a;
    a.id = id;
    a.redraw = draw_event;
    a.mouse = mouse_event;
    v->vc.areas.push_back(a);
}

void oapiVCSetAreaClickmode_Spherical(int id, const VECTOR3 &cnt, double rad) {
    Vessel *v = cockpitVessel("oapiVCSetAreaClickmode_Spherical");
    if (v == nullptr) return;
    // The area must be registered first, since the sphere is stored on its entry.
    hostsim::VcArea *a = v->vc.area(id);
    if (a == nullptr) {
        World::current()->misuse("oapiVCSetAreaClickmode_Spherical: area " + std::to_string(id) + " not registered");
        return;
    }
    a->spherical = true;
    a->centre = cnt;
    a->radius = rad;
}

void oapiTriggerRedrawArea(int, int, int area_id) {
    World *w = World::current();
    if (w == nullptr) return;
    if (w->callingVessel() == nullptr) {
        w->misuse("oapiTriggerRedrawArea outside a vessel callback");
        return;
    }
    w->requestRedraw(*w->callingVessel(), area_id);
}

void oapiToggleMFD_on(int mfd) { recordMfd("toggle", mfd, 0, 0); }

int oapiSendMFDKey(int mfd, DWORD key) {
    recordMfd("key", mfd, static_cast<int>(key), 0);
    return 1;
}

bool oapiProcessMFDButton(int mfd, int bt, int event) {
    recordMfd("button", mfd, bt, event);
    return true;
}

bool VESSEL::ToggleNavmode(int mode) {
    Vessel *v = self(hVessel, "ToggleNavmode");
    return v != nullptr && toggleNavmode(*v, mode);
}

bool VESSEL::SetAttitudeMode(int mode) const {
    World *w = World::current();
    Vessel *v = self(hVessel, "SetAttitudeMode");
    if (v == nullptr || mode < RCS_NONE || mode > RCS_LIN) return false;
    // Setting the mode already in force ends here, so the vessel is not called back without a
    // change.
    if (v->rcsMode == mode) return true;
    // Stored before the callback: a vessel that sets the same mode again from clbkRCSMode returns
    // at the test above instead of calling itself without end.
    v->rcsMode = mode;
    // The vessel hears of every change of its attitude mode.
    VESSEL2 *cb = v->ready ? w->callbacksFor(v, "clbkRCSMode") : nullptr;
    if (cb != nullptr) {
        hostsim::CallScope scope(*w, v);
        cb->clbkRCSMode(mode);
    }
    return true;
}
