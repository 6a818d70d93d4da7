// VESSEL: the host calls a module makes on its own vessel (set-up, thrusters, meshes, lights, state).
#include <algorithm>
#include <cstring>

#include "api/api_util.h"
#include "world/navmode.h"
#include "world/vessel_ops.h"
#include "world/world.h"

using hostsim::HandleKind;
using hostsim::Vessel;
using hostsim::World;

namespace {

using hostsim::self;
using hostsim::onSelf;
using hostsim::selfAtHand;

// The pointer is dereferenced directly, so a World must be current whenever this is called.
World &world() { return *World::current(); }

// A vessel's thruster, tank or port of a handle. Each of them holds a handle of its kind that the vessel owns,
// so one found among them passes the ownership check; for another the check records the misuse.
hostsim::Thruster *thrusterOf(Vessel *v, THRUSTER_HANDLE th, const char *caller) {
    // The pointer found leads into the vessel's thruster vector, so it must not be kept across a
    // call that adds or deletes thrusters. A null handle skips the search and goes straight to the
    // check.
    if (th != nullptr)
        if (hostsim::Thruster *t = v->thruster(World::toId(th))) return t;
    world().checkOwned(th, HandleKind::Thruster, v, caller);
    return nullptr;
}

hostsim::Propellant *propellantOf(Vessel *v, PROPELLANT_HANDLE ph, const char *caller) {
    if (ph != nullptr)
        if (hostsim::Propellant *p = v->propellant(World::toId(ph))) return p;
    world().checkOwned(ph, HandleKind::Propellant, v, caller);
    return nullptr;
}

hostsim::Dock *dockOf(Vessel *v, DOCKHANDLE dh, const char *caller) {
    // Vessels have their ports in a plain vector, searched from the front. The address returned is
    // good only until a port is added or removed.
    if (dh != nullptr)
        for (auto &d : v->docks)
            if (d.id == World::toId(dh)) return &d;
    world().checkOwned(dh, HandleKind::Dock, v, caller);
    return nullptr;
}

// The standard types form one unbroken range from THGROUP_MAIN to THGROUP_ATT_BACK; THGROUP_USER
// is accepted beside it.
bool validGroup(int type) { return (type >= THGROUP_MAIN && type <= THGROUP_ATT_BACK) || type == THGROUP_USER; }

// The members of a vessel's group of the type, null when it has none; a standard group's are kept at hand.
const std::vector<uint64_t> *groupMembers(Vessel &v, int type) {
    // The type is itself the index into groupsFound, so this range test must stand before the
    // access. Other types go through the map.
    if (type >= THGROUP_MAIN && type <= THGROUP_ATT_BACK) return v.groupsFound[static_cast<size_t>(type)].members;
    auto it = v.groups.find(type);
    return it != v.groups.end() ? &it->second : nullptr;
}

// Each thruster of a group in the group's order: a standard group's members are found where they stood last
// time, the others searched for.
template <class F>
void forGroupThrusters(Vessel &v, int type, const std::vector<uint64_t> &members, F f) {
    // Types outside the standard range have no remembered places, so each member is looked up by
    // id.
    if (type < THGROUP_MAIN || type > THGROUP_ATT_BACK) {
        for (uint64_t id : members)
            if (hostsim::Thruster *t = v.thruster(id)) f(*t);
        return;
    }
    std::vector<uint32_t> &places = v.groupsFound[static_cast<size_t>(type)].places;
    // A changed member count makes the remembered places worthless. Starting again from 0 is only
    // a guess, which the id comparison below confirms or corrects.
    if (places.size() != members.size()) places.assign(members.size(), 0);
    for (size_t m = 0; m < members.size(); ++m) {
        uint32_t &at = places[m];
        // A place counts only if the thruster standing there still has the member's id. If an
        // earlier thruster was erased and this one moved from 3 to 2, the test at 3 fails, the
        // search finds it, and 2 is remembered.
        if (at < v.thrusters.size() && v.thrusters[at].id == members[m]) {
            f(v.thrusters[at]);
        } else if (hostsim::Thruster *t = v.thruster(members[m])) {
            // Subtracting the start of the vector turns the pointer into an index, which stays
            // usable when the vector moves its storage. A member that is not found at all is
            // skipped without calling f.
            at = static_cast<uint32_t>(t - v.thrusters.data());
            f(*t);
        }
    }
}

// The name a host call returns; kept per vessel so the pointer stays valid.
char *storedText(std::string &s) { return s.data(); }

// A new airfoil of the vessel with its shape; the caller gives it its coefficient callback.
hostsim::Airfoil &addAirfoil(Vessel &v, AIRFOIL_ORIENTATION align, const VECTOR3 &ref, double c, double S,
                             double A) {
    hostsim::Airfoil a;
    a.id = world().newHandle(HandleKind::Airfoil, v.id);
    a.orientation = align;
    a.ref = ref;
    a.chord = c;
    a.area = S;
    a.aspect = A;
    v.airfoils.push_back(a);
    // The reference leads into the vector and holds only until the next airfoil is added, so the
    // callers fill in the callback at once.
    return v.airfoils.back();
}

}  // namespace

// Version 0 marks the plain VESSEL interface; the constructors of VESSEL2 and VESSEL3 raise it
// afterwards.
VESSEL::VESSEL(OBJHANDLE h, int fmodel) : hVessel(h), flightModel(fmodel), version(0) {}

char *VESSEL::GetName() const {
    Vessel *v = self(hVessel, "GetName");
    // The function returns a writable char pointer, so a missing vessel gets a static empty text
    // instead of null. It outlives the call and is shared by later ones.
    static char empty[1] = {0};
    return v != nullptr ? storedText(v->name) : empty;
}

char *VESSEL::GetClassName() const {
    Vessel *v = self(hVessel, "GetClassName");
    static char empty[1] = {0};
    return v != nullptr ? storedText(v->className) : empty;
}

void VESSEL::SetSize(double size) const {
    if (Vessel *v = self(hVessel, "SetSize")) v->size = size;
}
double VESSEL::GetSize() const {
    Vessel *v = self(hVessel, "GetSize");
    return v != nullptr ? v->size : 0.0;
}
void VESSEL::SetEmptyMass(double m) const {
    // onSelf passes null to the function when there is no vessel, so the test has to be inside the
    // lambda.
    onSelf(hVessel, "SetEmptyMass", [m](Vessel *v) {
        if (v != nullptr) v->emptyMass = m;
    });
}
double VESSEL::GetEmptyMass() const {
    Vessel *v = self(hVessel, "GetEmptyMass");
    return v != nullptr ? v->emptyMass : 0.0;
}
double VESSEL::GetMass() const {
    Vessel *v = self(hVessel, "GetMass");
    return v != nullptr ? v->mass() : 0.0;
}
void VESSEL::SetCW(double zp, double zn, double x, double y) const {
    if (Vessel *v = self(hVessel, "SetCW")) {
        // The four drag values keep the order of the arguments: +z, -z, x, y. Readers of cw depend
        // on these positions.
        v->cw[0] = zp;
        v->cw[1] = zn;
        v->cw[2] = x;
        v->cw[3] = y;
    }
}
void VESSEL::SetPMI(const VECTOR3 &pmi) const {
    if (Vessel *v = self(hVessel, "SetPMI")) v->pmi = pmi;
}
void VESSEL::GetPMI(VECTOR3 &pmi) const {
    Vessel *v = self(hVessel, "GetPMI");
    pmi = v != nullptr ? v->pmi : _V(0, 0, 0);
}
void VESSEL::SetTrimScale(double s) const {
    if (Vessel *v = self(hVessel, "SetTrimScale")) v->trimScale = s;
}
void VESSEL::SetWingAspect(double a) const {
    if (Vessel *v = self(hVessel, "SetWingAspect")) v->wingAspect = a;
}
void VESSEL::SetWingEffectiveness(double e) const {
    if (Vessel *v = self(hVessel, "SetWingEffectiveness")) v->wingEffectiveness = e;
}
void VESSEL::SetCrossSections(const VECTOR3 &cs) const {
    if (Vessel *v = self(hVessel, "SetCrossSections")) v->crossSections = cs;
}
void VESSEL::SetRotDrag(const VECTOR3 &rd) const {
    if (Vessel *v = self(hVessel, "SetRotDrag")) v->rotDrag = rd;
}
void VESSEL::SetPitchMomentScale(double s) const {
    if (Vessel *v = self(hVessel, "SetPitchMomentScale")) v->pitchMomentScale = s;
}
void VESSEL::SetBankMomentScale(double s) const {
    if (Vessel *v = self(hVessel, "SetBankMomentScale")) v->bankMomentScale = s;
}
void VESSEL::SetCameraOffset(const VECTOR3 &co) const {
    if (Vessel *v = self(hVessel, "SetCameraOffset")) {
        // The offset is held twice, for the vessel and for its virtual cockpit; both must change
        // together or the two views of the camera would disagree.
        v->cameraOffset = co;
        v->vc.cameraOffset = co;
    }
}
void VESSEL::SetCameraDefaultDirection(const VECTOR3 &cd) const {
    if (Vessel *v = self(hVessel, "SetCameraDefaultDirection")) v->vc.cameraDirection = cd;
}
void VESSEL::SetCameraRotationRange(double left, double right, double up, double down) const {
    // Stored in the order left, right, up, down, which code that reads the range has to follow.
    if (Vessel *v = self(hVessel, "SetCameraRotationRange")) v->vc.rotationRange = {{left, right, up, down}};
}
void VESSEL::SetTouchdownPoints(const VECTOR3 &p1, const VECTOR3 &p2, const VECTOR3 &p3) const {
    Vessel *v = self(hVessel, "SetTouchdownPoints");
    if (v == nullptr) return;
    v->touchdown = {p1, p2, p3};
    v->touchdownFromEmptyMass = true;
}

// Propellant

PROPELLANT_HANDLE VESSEL::CreatePropellantResource(double maxmass, double mass, double efficiency) const {
    Vessel *v = self(hVessel, "CreatePropellantResource");
    if (v == nullptr) return nullptr;
    hostsim::Propellant p;
    p.id = world().newHandle(HandleKind::Propellant, v->id);
    // A negative capacity becomes 0, so the limits applied to the mass below always form a valid
    // range.
    p.maxMass = std::max(0.0, maxmass);
    // A negative mass asks for a full tank: with maxmass 100, a mass of -1 gives 100, 40 stays 40,
    // and 150 is cut to 100.
    p.mass = mass < 0 ? p.maxMass : std::min(mass, p.maxMass);
    p.efficiency = efficiency;
    // A level the scenario gave for a tank of this index that the vessel made only now.
    if (auto kept = v->pendingPrpLevels.find(static_cast<int>(v->propellants.size())); kept != v->pendingPrpLevels.end()) {
        // The kept level is a fraction of the capacity and overrides the mass argument: 0.25 for a
        // tank of 100 gives 25. The size of the vector before push_back is the index the new tank
        // will have.
        p.mass = p.maxMass * kept->second.level;
        // Each kept level is used once; otherwise a tank made later at the same index, after a
        // deletion, would take it again.
        v->pendingPrpLevels.erase(kept);
    }
    v->propellants.push_back(p);
    return World::toHandle<PROPELLANT_HANDLE>(p.id);
}
void VESSEL::DelPropellantResource(PROPELLANT_HANDLE &ph) const {
    Vessel *v = self(hVessel, "DelPropellantResource");
    if (v == nullptr || propellantOf(v, ph, "DelPropellantResource") == nullptr) return;
    hostsim::deletePropellant(world(), *v, World::toId(ph));
    // The handle is passed by reference and cleared, so the caller cannot go on using the deleted
    // tank through it. The id had to be read from it before this.
    ph = nullptr;
}
void VESSEL::SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const {
    Vessel *v = self(hVessel, "SetPropellantMass");
    if (v == nullptr) return;
    // The mass is held between 0 and the capacity: in a tank of 100, -5 becomes 0 and 120 becomes
    // 100.
    if (auto *p = propellantOf(v, ph, "SetPropellantMass")) p->mass = std::min(std::max(0.0, mass), p->maxMass);
}
double VESSEL::GetPropellantMass(PROPELLANT_HANDLE ph) const {
    Vessel *v = self(hVessel, "GetPropellantMass");
    if (v == nullptr) return 0.0;
    auto *p = propellantOf(v, ph, "GetPropellantMass");
    return p != nullptr ? p->mass : 0.0;
}
double VESSEL::GetPropellantMaxMass(PROPELLANT_HANDLE ph) const {
    Vessel *v = self(hVessel, "GetPropellantMaxMass");
    if (v == nullptr) return 0.0;
    auto *p = propellantOf(v, ph, "GetPropellantMaxMass");
    return p != nullptr ? p->maxMass : 0.0;
}
double VESSEL::GetTotalPropellantMass() const {
    Vessel *v = self(hVessel, "GetTotalPropellantMass");
    return v != nullptr ? v->propellantMass() : 0.0;
}
DWORD VESSEL::GetPropellantCount() const {
    Vessel *v = self(hVessel, "GetPropellantCount");
    return v != nullptr ? static_cast<DWORD>(v->propellants.size()) : 0;
}
PROPELLANT_HANDLE VESSEL::GetPropellantHandleByIndex(DWORD idx) const {
    Vessel *v = self(hVessel, "GetPropellantHandleByIndex");
    // An index past the end is a plain null answer and is not recorded as misuse, so a module may
    // probe for the last tank.
    if (v == nullptr || idx >= v->propellants.size()) return nullptr;
    return World::toHandle<PROPELLANT_HANDLE>(v->propellants[idx].id);
}

// Thrusters and groups

THRUSTER_HANDLE VESSEL::CreateThruster(const VECTOR3 &pos, const VECTOR3 &dir, double maxth0, PROPELLANT_HANDLE hp,
                                       double isp0, double isp_ref, double p_ref) const {
    Vessel *v = self(hVessel, "CreateThruster");
    if (v == nullptr) return nullptr;
    hostsim::Thruster t;
    // A null tank handle is allowed and makes a thruster without a tank. A handle that is not this
    // vessel's tank refuses the call before a new handle is taken or anything is stored.
    if (hp != nullptr) {
        if (propellantOf(v, hp, "CreateThruster") == nullptr) return nullptr;
        t.propellant = World::toId(hp);
    }
    t.id = world().newHandle(HandleKind::Thruster, v->id);
    t.pos = pos;
    t.dir = dir;
    t.maxThrust = maxth0;
    t.isp = isp0;
    t.ispRef = isp_ref;
    t.pRef = p_ref;
    // As with tanks, the number of thrusters so far is the new one's index. The kept level is used
    // directly here, since a thruster's level is already a fraction.
    if (auto kept = v->pendingThLevels.find(static_cast<int>(v->thrusters.size())); kept != v->pendingThLevels.end()) {
        t.level = kept->second.level;
        v->pendingThLevels.erase(kept);
    }
    v->thrusters.push_back(t);
    return World::toHandle<THRUSTER_HANDLE>(t.id);
}

bool VESSEL::DelThruster(THRUSTER_HANDLE &th) const {
    Vessel *v = self(hVessel, "DelThruster");
    if (v == nullptr || thrusterOf(v, th, "DelThruster") == nullptr) return false;
    hostsim::deleteThruster(world(), *v, World::toId(th));
    // Cleared only after deleteThruster has received the id; a failed call returns earlier and
    // leaves the caller's handle as it was.
    th = nullptr;
    return true;
}
DWORD VESSEL::GetThrusterCount() const {
    Vessel *v = self(hVessel, "GetThrusterCount");
    return v != nullptr ? static_cast<DWORD>(v->thrusters.size()) : 0;
}
THRUSTER_HANDLE VESSEL::GetThrusterHandleByIndex(DWORD idx) const {
    Vessel *v = self(hVessel, "GetThrusterHandleByIndex");
    if (v == nullptr || idx >= v->thrusters.size()) return nullptr;
    return World::toHandle<THRUSTER_HANDLE>(v->thrusters[idx].id);
}
double VESSEL::GetThrusterMax0(THRUSTER_HANDLE th) const {
    Vessel *v = self(hVessel, "GetThrusterMax0");
    if (v == nullptr) return 0.0;
    auto *t = thrusterOf(v, th, "GetThrusterMax0");
    return t != nullptr ? t->maxThrust : 0.0;
}
void VESSEL::GetThrusterRef(THRUSTER_HANDLE th, VECTOR3 &pos) const {
    Vessel *v = self(hVessel, "GetThrusterRef");
    const hostsim::Thruster *t = v != nullptr ? thrusterOf(v, th, "GetThrusterRef") : nullptr;
    pos = t != nullptr ? t->pos : _V(0, 0, 0);
}
void VESSEL::GetThrusterDir(THRUSTER_HANDLE th, VECTOR3 &dir) const {
    Vessel *v = self(hVessel, "GetThrusterDir");
    const hostsim::Thruster *t = v != nullptr ? thrusterOf(v, th, "GetThrusterDir") : nullptr;
    // The fallback is the unit vector along +z and not zero, so the result still has a direction.
    dir = t != nullptr ? t->dir : _V(0, 0, 1);
}
double VESSEL::GetThrusterLevel(THRUSTER_HANDLE th) const {
    Vessel *v = self(hVessel, "GetThrusterLevel");
    if (v == nullptr) return 0.0;
    auto *t = thrusterOf(v, th, "GetThrusterLevel");
    // Reads effectiveLevel(), not the level field that SetThrusterLevel writes. The group average
    // uses the same function, so single and group readings agree.
    return t != nullptr ? t->effectiveLevel() : 0.0;
}
void VESSEL::SetThrusterLevel(THRUSTER_HANDLE th, double level) const {
    Vessel *v = self(hVessel, "SetThrusterLevel");
    if (v == nullptr) return;
    // Values outside 0 to 1 are cut to the nearer end: 1.5 is stored as 1 and -0.2 as 0.
    if (auto *t = thrusterOf(v, th, "SetThrusterLevel")) t->level = std::min(1.0, std::max(0.0, level));
}

THGROUP_HANDLE VESSEL::CreateThrusterGroup(THRUSTER_HANDLE *th, int nth, THGROUP_TYPE thgt) const {
    Vessel *v = self(hVessel, "CreateThrusterGroup");
    if (v == nullptr) return nullptr;
    // A count of 0 is valid even with a null list and makes an empty group; a null list with a
    // positive count is refused before it is read.
    if (!validGroup(thgt) || nth < 0 || (nth > 0 && th == nullptr)) {
        world().misuse("CreateThrusterGroup: bad group or thruster list");
        return nullptr;
    }
    std::vector<uint64_t> members;
    for (int i = 0; i < nth; ++i) {
        // The whole list is checked before any group is touched, so one bad handle leaves an
        // existing group of this type unchanged.
        if (thrusterOf(v, th[i], "CreateThrusterGroup") == nullptr) return nullptr;
        members.push_back(World::toId(th[i]));
    }
    // Creating a standard group type again replaces that group.
    if (thgt != THGROUP_USER)
        return World::toHandle<THGROUP_HANDLE>(hostsim::setThrusterGroup(world(), *v, thgt, std::move(members)));
    uint64_t gid = world().newHandle(HandleKind::Group, v->id);
    return World::toHandle<THGROUP_HANDLE>(gid);
}

bool VESSEL::DelThrusterGroup(THGROUP_TYPE thgt, bool delth) const {
    Vessel *v = self(hVessel, "DelThrusterGroup");
    return v != nullptr && hostsim::deleteThrusterGroup(world(), *v, thgt, delth);
}
THGROUP_HANDLE VESSEL::GetThrusterGroupHandle(THGROUP_TYPE thgt) const {
    Vessel *v = self(hVessel, "GetThrusterGroupHandle");
    if (v == nullptr) return nullptr;
    auto it = v->groupIds.find(thgt);
    // A type for which no group id is stored gives null; no misuse is recorded.
    return it == v->groupIds.end() ? nullptr : World::toHandle<THGROUP_HANDLE>(it->second);
}
DWORD VESSEL::GetGroupThrusterCount(THGROUP_TYPE thgt) const {
    Vessel *v = self(hVessel, "GetGroupThrusterCount");
    if (v == nullptr) return 0;
    const std::vector<uint64_t> *members = groupMembers(*v, thgt);
    return members == nullptr ? 0 : static_cast<DWORD>(members->size());
}
THRUSTER_HANDLE VESSEL::GetGroupThruster(THGROUP_TYPE thgt, DWORD idx) const {
    Vessel *v = self(hVessel, "GetGroupThruster");
    if (v == nullptr) return nullptr;
    const std::vector<uint64_t> *members = groupMembers(*v, thgt);
    // The index counts places in the group's own order, not in the vessel's thruster list. A
    // missing group and an index past the end both give null.
    if (members == nullptr || idx >= members->size()) return nullptr;
    return World::toHandle<THRUSTER_HANDLE>((*members)[idx]);
}
void VESSEL::SetThrusterGroupLevel(THGROUP_TYPE thgt, double level) const {
    Vessel *v = self(hVessel, "SetThrusterGroupLevel");
    if (v == nullptr) return;
    const std::vector<uint64_t> *members = groupMembers(*v, thgt);
    // Setting the level of a group the vessel does not have does nothing, so modules need not ask
    // first.
    if (members == nullptr) return;
    forGroupThrusters(*v, thgt, *members,
                      [level](hostsim::Thruster &t) { t.level = std::min(1.0, std::max(0.0, level)); });
}
namespace {

// The full way to the group's level: it looks up the vessel with the usual check, and its pass
// through forGroupThrusters also refreshes the remembered places that the quick path needs.
[[gnu::noinline]] double groupLevelChecked(OBJHANDLE h, THGROUP_TYPE thgt) {
    Vessel *v = self(h, "GetThrusterGroupLevel");
    if (v == nullptr) return 0.0;
    const std::vector<uint64_t> *members = groupMembers(*v, thgt);
    // An empty group has no mean; returning here also prevents a division by zero below.
    if (members == nullptr || members->empty()) return 0.0;
    double sum = 0;
    forGroupThrusters(*v, thgt, *members, [&sum](const hostsim::Thruster &t) { sum += t.effectiveLevel(); });
    // The mean is over the member count: two thrusters at 1.0 and 0.5 give 0.75. A member no
    // longer found adds nothing to the sum but still counts in the divisor.
    return sum / static_cast<double>(members->size());
}

}  // namespace

double VESSEL::GetThrusterGroupLevel(THGROUP_TYPE thgt) const {
    // A standard group on the vessel at hand: none or an empty one is at 0; one whose every member stands where
    // it stood is summed as the checked way sums it.
    if (Vessel *v = selfAtHand(hVessel); v != nullptr && thgt >= THGROUP_MAIN && thgt <= THGROUP_ATT_BACK) {
        // Only reads the remembered places and never corrects them; that is left to the checked
        // path.
        const Vessel::GroupFound &found = v->groupsFound[static_cast<size_t>(thgt)];
        const std::vector<uint64_t> *members = found.members;
        const size_t count = members != nullptr ? members->size() : 0;
        if (count == 0) return 0.0;
        // Places are comparable with members only when both lists have the same length; a group
        // not yet walked through fails this test.
        if (found.places.size() == count) {
            double sum = 0;
            size_t m = 0;
            for (; m < count; ++m) {
                const uint32_t at = found.places[m];
                // One member that has moved makes the partial sum useless. The loop stops, m stays
                // below count, and the call falls through to the checked path, which starts the
                // sum again.
                if (at >= v->thrusters.size() || v->thrusters[at].id != (*members)[m]) break;
                sum += v->thrusters[at].effectiveLevel();
            }
            if (m == count) return sum / static_cast<double>(count);
        }
    }
    // Reached for user groups, outdated places and a vessel not at hand; a bad vessel handle
    // therefore still goes through self().
    return groupLevelChecked(hVessel, thgt);
}
void VESSEL::IncThrusterGroupLevel(THGROUP_TYPE thgt, double dlevel) const {
    Vessel *v = self(hVessel, "IncThrusterGroupLevel");
    if (v == nullptr) return;
    const std::vector<uint64_t> *members = groupMembers(*v, thgt);
    if (members == nullptr) return;
    // The limit applies to the sum for each thruster separately: at +0.2, a thruster at 0.9 ends
    // at 1.0 while one at 0.3 ends at 0.5, so the group's mean may rise by less than dlevel.
    forGroupThrusters(*v, thgt, *members,
                      [dlevel](hostsim::Thruster &t) { t.level = std::min(1.0, std::max(0.0, t.level + dlevel)); });
}
void VESSEL::IncThrusterGroupLevel_SingleStep(THGROUP_TYPE thgt, double dlevel) const {
    Vessel *v = self(hVessel, "IncThrusterGroupLevel_SingleStep");
    if (v == nullptr) return;
    const std::vector<uint64_t> *members = groupMembers(*v, thgt);
    if (members == nullptr) return;
    // Adds to stepLevel and leaves the lasting level alone. Several calls add up, and the sum is
    // not limited here.
    forGroupThrusters(*v, thgt, *members, [dlevel](hostsim::Thruster &t) { t.stepLevel += dlevel; });
}

UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, SURFHANDLE tex) const {
    Vessel *v = self(hVessel, "AddExhaust");
    if (v == nullptr || thrusterOf(v, th, "AddExhaust") == nullptr) return 0;
    hostsim::Exhaust e;
    e.id = world().newHandle(HandleKind::Thruster, v->id);  // exhaust ids share the thruster namespace
    e.thruster = World::toId(th);
    e.lengthScale = lscale;
    e.widthScale = wscale;
    e.texture = tex;
    v->exhausts.push_back(e);
    // Only the number was wanted. The exhaust keeps it as its id and DelExhaust finds it there, so
    // the handle itself is given back.
    world().dropHandle(e.id);
    return static_cast<UINT>(e.id);
}
UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, const VECTOR3 &pos, const VECTOR3 &dir,
                        SURFHANDLE tex) const {
    // The shorter overload does the checks and appends the exhaust; this one then adds the
    // position and direction to the entry at the back.
    UINT id = AddExhaust(th, lscale, wscale, tex);
    Vessel *v = self(hVessel, "AddExhaust");
    // An id of 0 means nothing was appended. Going on would change the position of an exhaust
    // added earlier, or read the back of an empty list.
    if (v == nullptr || id == 0) return id;
    v->exhausts.back().hasPosDir = true;
    v->exhausts.back().pos = pos;
    v->exhausts.back().dir = dir;
    return id;
}
bool VESSEL::DelExhaust(UINT idx) const {
    Vessel *v = self(hVessel, "DelExhaust");
    if (v == nullptr) return false;
    // Despite its name, idx is compared with the id that AddExhaust returned, not with a position
    // in the list. Deleting one exhaust therefore does not change how the others are addressed.
    auto it = std::find_if(v->exhausts.begin(), v->exhausts.end(),
                           [idx](const hostsim::Exhaust &e) { return e.id == idx; });
    if (it == v->exhausts.end()) return false;
    v->exhausts.erase(it);
    return true;
}
DWORD VESSEL::GetExhaustCount() const {
    Vessel *v = self(hVessel, "GetExhaustCount");
    return v != nullptr ? static_cast<DWORD>(v->exhausts.size()) : 0;
}

// Docking ports

DOCKHANDLE VESSEL::CreateDock(const VECTOR3 &pos, const VECTOR3 &dir, const VECTOR3 &rot) const {
    Vessel *v = self(hVessel, "CreateDock");
    if (v == nullptr) return nullptr;
    hostsim::Dock d;
    d.id = world().newHandle(HandleKind::Dock, v->id);
    d.pos = pos;
    d.dir = dir;
    d.rot = rot;
    // Ports are numbered in the order of their creation; Dock and GetDockHandle use that number,
    // while the handle carries the id.
    v->docks.push_back(d);
    return World::toHandle<DOCKHANDLE>(d.id);
}
bool VESSEL::DelDock(DOCKHANDLE hDock) const {
    Vessel *v = self(hVessel, "DelDock");
    if (v == nullptr || dockOf(v, hDock, "DelDock") == nullptr) return false;
    uint64_t id = World::toId(hDock);
    // Later ports move down by one: after deleting port 1 of 0, 1 and 2, the old port 2 is number
    // 1. Its handle still works, because handles are matched by id.
    v->docks.erase(std::remove_if(v->docks.begin(), v->docks.end(),
                                  [id](const hostsim::Dock &d) { return d.id == id; }),
                   v->docks.end());
    // Dropped after the port is gone, so the ownership check no longer knows the id.
    world().dropHandle(id);
    return true;
}
UINT VESSEL::DockCount() const {
    return onSelf(hVessel, "DockCount",
                  [](Vessel *v) { return v != nullptr ? static_cast<UINT>(v->docks.size()) : 0; });
}
DOCKHANDLE VESSEL::GetDockHandle(UINT n) const {
    return onSelf(hVessel, "GetDockHandle", [n](Vessel *v) {
        return v != nullptr && n < v->docks.size() ? World::toHandle<DOCKHANDLE>(v->docks[n].id) : nullptr;
    });
}
OBJHANDLE VESSEL::GetDockStatus(DOCKHANDLE hDock) const {
    return onSelf(hVessel, "GetDockStatus", [hDock](Vessel *v) -> OBJHANDLE {
        if (v == nullptr) return nullptr;
        auto *d = dockOf(v, hDock, "GetDockStatus");
        // mate holds the id of the docked vessel, not of its port, and 0 means the port is free.
        return d != nullptr && d->mate != 0 ? World::toHandle<OBJHANDLE>(d->mate) : nullptr;
    });
}

void VESSEL::SetDockParams(const VECTOR3 &pos, const VECTOR3 &dir, const VECTOR3 &rot) const {
    Vessel *v = self(hVessel, "SetDockParams");
    if (v == nullptr) return;
    // Without a port this call creates one. Otherwise it moves port 0 and leaves its id and its
    // mate as they are.
    if (v->docks.empty()) {
        CreateDock(pos, dir, rot);
        return;
    }
    v->docks[0].pos = pos;
    v->docks[0].dir = dir;
    v->docks[0].rot = rot;
}

void VESSEL::SetDockParams(DOCKHANDLE hDock, const VECTOR3 &pos, const VECTOR3 &dir, const VECTOR3 &rot) const {
    Vessel *v = self(hVessel, "SetDockParams");
    // A missing vessel and a port that is not its own both give null, and then nothing is changed.
    if (hostsim::Dock *d = v != nullptr ? dockOf(v, hDock, "SetDockParams") : nullptr) {
        d->pos = pos;
        d->dir = dir;
        d->rot = rot;
    }
}

// Returns 0 when docked, 1 for a missing vessel or an unusable port of this vessel, 2 for a bad
// mode, target or target port, and 3 when the two are already docked together.
int VESSEL::Dock(OBJHANDLE target, UINT n, UINT tgtn, UINT mode) const {
    World &w = world();
    Vessel *v = self(hVessel, "Dock");
    Vessel *t = w.vessel(target, "Dock");
    if (v == nullptr || t == nullptr) return 1;
    // A port that does not exist would be read out of range by the real host.
    if (n >= v->docks.size() || tgtn >= t->docks.size() || mode > 2 || t == v) {
        w.misuse("Dock: no such port, mode or target");
        // This vessel's port is judged first: if both port numbers are out of range the answer is
        // 1, and a bad mode or docking with itself gives 2.
        return n >= v->docks.size() ? 1 : 2;
    }
    // Looks through all ports of this vessel, not only port n, so the same pair cannot be joined a
    // second time through other ports.
    for (const auto &d : v->docks)
        if (d.mate == t->id) return 3;
    if (v->docks[n].mate != 0) return 1;
    if (t->docks[tgtn].mate != 0) return 2;
    if (mode == 2) {
        // Mode 2 swaps the roles: the target and its port come first in the call, where the other
        // modes put this vessel.
        w.dockVessels(*t, tgtn, *v, n);
        return 0;
    }
    // Mode 0 keeps the pair's momentum; mode 1 the vessel's velocity.
    const double mv = v->mass(), mt = t->mass();
    // The mean velocity weighted by mass, taken before docking while both velocities are still the
    // separate ones. Masses 1000 and 3000 at 4 and 0 m/s give 1 m/s. Without any mass the vessel's
    // own velocity stands in, which avoids dividing by zero.
    const VECTOR3 joint = mv + mt > 0 ? (v->vel * mv + t->vel * mt) / (mv + mt) : v->vel;
    w.dockVessels(*v, n, *t, tgtn);
    // Written after dockVessels so that it has the last word on both velocities.
    if (mode == 0) v->vel = t->vel = joint;
    return 0;
}

// Aerodynamics

void VESSEL::CreateAirfoil(AIRFOIL_ORIENTATION align, const VECTOR3 &ref, AirfoilCoeffFunc cf, double c, double S,
                           double A) const {
    Vessel *v = self(hVessel, "CreateAirfoil");
    if (v == nullptr) return;
    // The simple callback goes into coeff, while CreateAirfoil3 fills coeffEx and context; an
    // airfoil made by either has one kind of callback set here.
    addAirfoil(*v, align, ref, c, S, A).coeff = cf;
}

AIRFOILHANDLE VESSEL::CreateAirfoil3(AIRFOIL_ORIENTATION align, const VECTOR3 &ref, AirfoilCoeffFuncEx cf,
                                     void *context, double c, double S, double A) const {
    Vessel *v = self(hVessel, "CreateAirfoil3");
    if (v == nullptr) return nullptr;
    hostsim::Airfoil &a = addAirfoil(*v, align, ref, c, S, A);
    a.coeffEx = cf;
    // Kept as the bare pointer the module passed, so what it points to must stay alive as long as
    // the airfoil may use it.
    a.context = context;
    return World::toHandle<AIRFOILHANDLE>(a.id);
}

// Meshes

namespace {

// Null passes as known, so InsertMesh can fill a slot that has no mesh, as happens when a mesh
// fails to load by name.
bool knownMesh(MESHHANDLE h) {
    return h == nullptr || World::current()->findMesh(h) != nullptr;
}

}  // namespace

UINT VESSEL::AddMesh(MESHHANDLE hMesh, const VECTOR3 *ofs) const {
    Vessel *v = self(hVessel, "AddMesh");
    if (v == nullptr) return 0;
    // The end of the list is the default; the loop replaces it with the first empty slot. With 0
    // and 2 in use and 1 deleted, the new mesh gets index 1.
    UINT idx = static_cast<UINT>(v->meshes.size());
    for (UINT i = 0; i < v->meshes.size(); ++i)
        if (!v->meshes[i]) {
            idx = i;
            break;
        }
    return InsertMesh(hMesh, idx, ofs);
}

UINT VESSEL::AddMesh(const char *meshname, const VECTOR3 *ofs) const {
    // Loading by name gives an empty slot at the same index when the mesh is missing.
    return AddMesh(oapiLoadMeshGlobal(meshname), ofs);
}

UINT VESSEL::InsertMesh(MESHHANDLE hMesh, UINT idx, const VECTOR3 *ofs) const {
    Vessel *v = self(hVessel, "InsertMesh");
    if (v == nullptr) return 0;
    // The handle and the index are checked before the list is resized, so a refused call changes
    // nothing.
    if (!knownMesh(hMesh)) {
        world().misuse("InsertMesh: invalid mesh handle");
        return 0;
    }
    // Bounds the resize below, which would otherwise allocate as many slots as any index asks for.
    // 4096 itself is still accepted.
    if (idx > 4096) {
        world().misuse("InsertMesh: index out of range");
        return 0;
    }
    // Growing leaves empty slots in between: inserting at 5 into a list of two gives six slots,
    // with 2 to 4 empty until AddMesh fills them.
    if (idx >= v->meshes.size()) v->meshes.resize(idx + 1);
    hostsim::MeshSlot slot;
    slot.mesh = hMesh;
    if (ofs != nullptr) {
        slot.hasOffset = true;
        slot.offset = *ofs;
    }
    // Replaces the slot as a whole, so an earlier mesh's offset and visibility mode do not carry
    // over.
    v->meshes[idx] = slot;
    return idx;
}

bool VESSEL::DelMesh(UINT idx, bool) const {
    Vessel *v = self(hVessel, "DelMesh");
    if (v == nullptr || idx >= v->meshes.size() || !v->meshes[idx]) return false;
    // The slot is emptied but not removed, because the indices that modules hold for later meshes
    // must stay valid.
    v->meshes[idx].reset();
    return true;
}
void VESSEL::ClearMeshes(bool) const {
    if (Vessel *v = self(hVessel, "ClearMeshes")) v->meshes.clear();
}
UINT VESSEL::GetMeshCount() const {
    Vessel *v = self(hVessel, "GetMeshCount");
    // Counts slots, empty ones included, so it is an upper bound for indices and not the number of
    // meshes present.
    return v != nullptr ? static_cast<UINT>(v->meshes.size()) : 0;
}
void VESSEL::SetMeshVisibilityMode(UINT idx, WORD mode) const {
    Vessel *v = self(hVessel, "SetMeshVisibilityMode");
    if (v == nullptr) return;
    if (idx >= v->meshes.size() || !v->meshes[idx]) {
        world().misuse("SetMeshVisibilityMode: no mesh at index " + std::to_string(idx));
        return;
    }
    v->meshes[idx]->visibility = mode;
}
WORD VESSEL::GetMeshVisibilityMode(UINT idx) const {
    Vessel *v = self(hVessel, "GetMeshVisibilityMode");
    if (v == nullptr || idx >= v->meshes.size() || !v->meshes[idx]) return 0;
    return v->meshes[idx]->visibility;
}

// Animations

UINT VESSEL::CreateAnimation(double initial_state) const {
    Vessel *v = self(hVessel, "CreateAnimation");
    if (v == nullptr) return 0;
    hostsim::Animation a;
    a.initialState = initial_state;
    // The current state starts at the initial one; SetAnimation later changes only state, which
    // keeps the initial value available.
    a.state = initial_state;
    v->animations.push_back(a);
    return static_cast<UINT>(v->animations.size() - 1);
}

ANIMATIONCOMPONENT_HANDLE VESSEL::AddAnimationComponent(UINT anim, double state0, double state1,
                                                        MGROUP_TRANSFORM *trans,
                                                        ANIMATIONCOMPONENT_HANDLE parent) const {
    Vessel *v = self(hVessel, "AddAnimationComponent");
    if (v == nullptr) return nullptr;
    if (anim >= v->animations.size() || trans == nullptr) {
        world().misuse("AddAnimationComponent: bad animation or transform");
        return nullptr;
    }
    hostsim::AnimationComponent c;
    c.state0 = state0;
    c.state1 = state1;
    // The transform is kept by pointer, so the module must keep it alive and unmoved while the
    // component exists.
    c.transform = trans;
    c.animation = anim;
    // Component handles are 1-based indices into the vessel's component list.
    uintptr_t p = reinterpret_cast<uintptr_t>(parent);
    if (p != 0) {
        // A parent must already be in the list, so its index is lower than the child's and chains
        // of parents cannot form a loop. Handle 3 means index 2.
        if (p > v->animComponents.size()) {
            world().misuse("AddAnimationComponent: bad parent");
            return nullptr;
        }
        c.parent = static_cast<int>(p - 1);
    }
    v->animComponents.push_back(c);
    int idx = static_cast<int>(v->animComponents.size() - 1);
    // The animation refers to its components by index, which stays right when the component vector
    // moves its storage.
    v->animations[anim].components.push_back(idx);
    // One is added so that the first component's handle is not null, which means no parent and
    // also failure.
    return reinterpret_cast<ANIMATIONCOMPONENT_HANDLE>(static_cast<uintptr_t>(idx + 1));
}

namespace {

// Out of line, so the call that modules make many times a frame stays small.
[[gnu::cold, gnu::noinline]] bool noAnimation(UINT anim) {
    world().misuse("SetAnimation: no animation " + std::to_string(anim));
    return false;
}

}  // namespace

bool VESSEL::SetAnimation(UINT anim, double state) const {
    return onSelf(hVessel, "SetAnimation", [anim, state](Vessel *v) {
        if (v == nullptr) return false;
        if (anim >= v->animations.size()) return noAnimation(anim);
        // Stored as given, without limiting it to a range.
        v->animations[anim].state = state;
        return true;
    });
}

// Lights and beacons

LightEmitter *VESSEL::AddPointLight(const VECTOR3 &pos, double range, double att0, double att1, double att2,
                                    COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient) const {
    Vessel *v = self(hVessel, "AddPointLight");
    if (v == nullptr) return nullptr;
    // The vessel owns the light. It is allocated separately, so the pointer returned stays valid
    // when the list of lights grows.
    v->lights.push_back(std::make_unique<PointLight>(pos, range, att0, att1, att2, diffuse, specular, ambient));
    return v->lights.back().get();
}
LightEmitter *VESSEL::AddSpotLight(const VECTOR3 &pos, const VECTOR3 &dir, double range, double att0, double att1,
                                   double att2, double umbra, double penumbra, COLOUR4 diffuse, COLOUR4 specular,
                                   COLOUR4 ambient) const {
    Vessel *v = self(hVessel, "AddSpotLight");
    if (v == nullptr) return nullptr;
    v->lights.push_back(std::make_unique<SpotLight>(pos, dir, range, att0, att1, att2, umbra, penumbra, diffuse,
                                                    specular, ambient));
    return v->lights.back().get();
}
DWORD VESSEL::LightEmitterCount() const {
    Vessel *v = self(hVessel, "LightEmitterCount");
    return v != nullptr ? static_cast<DWORD>(v->lights.size()) : 0;
}
const LightEmitter *VESSEL::GetLightEmitter(DWORD i) const {
    Vessel *v = self(hVessel, "GetLightEmitter");
    // The pointer is lent: the light still belongs to the vessel, and an index past the end gives
    // null.
    return v != nullptr && i < v->lights.size() ? v->lights[i].get() : nullptr;
}
void VESSEL::AddBeacon(BEACONLIGHTSPEC *bs) {
    Vessel *v = self(hVessel, "AddBeacon");
    if (v == nullptr) return;
    if (bs == nullptr) {
        world().misuse("AddBeacon: null beacon");
        return;
    }
    // Unlike a light, a beacon stays the module's own: only its address is kept, so it must live
    // until DelBeacon removes it.
    v->beacons.push_back(bs);
}
bool VESSEL::DelBeacon(BEACONLIGHTSPEC *bs) {
    Vessel *v = self(hVessel, "DelBeacon");
    if (v == nullptr) return false;
    // Matches by address, not by content, and takes out the first match only; the beacon object
    // itself is not freed.
    auto it = std::find(v->beacons.begin(), v->beacons.end(), bs);
    if (it == v->beacons.end()) return false;
    v->beacons.erase(it);
    return true;
}

// State

void VESSEL::DefSetStateEx(const void *status) const {
    Vessel *v = self(hVessel, "DefSetStateEx");
    if (v == nullptr) return;
    if (status == nullptr) {
        world().misuse("DefSetStateEx: null state");
        return;
    }
    // The untyped pointer is read as a VESSELSTATUS2, so the caller must pass a status of that
    // layout.
    hostsim::PendingState s = hostsim::stateFromStatus(*static_cast<const VESSELSTATUS2 *>(status));
    // Propellant and thruster levels stay as the class capabilities made them.
    for (size_t i = 0; i < v->propellants.size(); ++i)
        s.prpLevels[static_cast<int>(i)] =
            v->propellants[i].maxMass > 0 ? v->propellants[i].mass / v->propellants[i].maxMass : 0.0;
    // The state now carries each tank's present fraction, for example 50 of 200 as 0.25, so
    // applying it gives the tanks back what they hold. A tank without capacity is entered as 0.
    world().applyState(*v, s);
}

void VESSEL::GetStatus(VESSELSTATUS &status) const {
    Vessel *v = self(hVessel, "GetStatus");
    // Cleared before the vessel test, so a caller without a vessel gets zeros, and fields not set
    // below are zero as well.
    std::memset(&status, 0, sizeof status);
    if (v == nullptr) return;
    status.rpos = v->pos;
    status.rvel = v->vel;
    status.vrot = v->angVel;
    status.arot = hostsim::anglesFromRotation(v->rot);
    status.status = v->landed ? 1 : 0;
    double max = 0;
    for (auto &p : v->propellants) max += p.maxMass;
    // One fraction for all tanks together: capacities of 100 and 300 holding 100 in total give
    // 0.25. A vessel without capacity reports 0.
    status.fuel = max > 0 ? v->propellantMass() / max : 0.0;
    status.eng_main = GetThrusterGroupLevel(THGROUP_MAIN);
    status.eng_hovr = GetThrusterGroupLevel(THGROUP_HOVER);
}
// The world keeps a vessel relative to the Earth's centre; the global frame has the Earth on its orbit.
void VESSEL::GetGlobalPos(VECTOR3 &pos) const {
    Vessel *v = self(hVessel, "GetGlobalPos");
    // A failed lookup gives the origin of the global frame, with no offset for the Earth's place.
    pos = v != nullptr ? v->pos + hostsim::earthPlaceOf(world()) : _V(0, 0, 0);
}
void VESSEL::GetGlobalVel(VECTOR3 &vel) const {
    Vessel *v = self(hVessel, "GetGlobalVel");
    // The Earth's own motion is added, so this is the velocity in the global frame and not the one
    // used for orbits about the Earth.
    vel = v != nullptr ? v->vel + hostsim::earthMotionOf(world()).vel : _V(0, 0, 0);
}
void VESSEL::GetAngularVel(VECTOR3 &avel) const {
    Vessel *v = self(hVessel, "GetAngularVel");
    avel = v != nullptr ? v->angVel : _V(0, 0, 0);
}
void VESSEL::SetAngularVel(const VECTOR3 &avel) const {
    if (Vessel *v = self(hVessel, "SetAngularVel")) v->angVel = avel;
}
void VESSEL::GetRotationMatrix(MATRIX3 &R) const {
    Vessel *v = self(hVessel, "GetRotationMatrix");
    R = v != nullptr ? v->rot : _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
}
void VESSEL::Local2Global(const VECTOR3 &local, VECTOR3 &global) const {
    Vessel *v = self(hVessel, "Local2Global");
    // Turns the point first and then moves it to the vessel's global place; the other order would
    // turn the vessel's position too. Without a vessel the point is returned as it came.
    global = v != nullptr ? mul(v->rot, local) + (v->pos + hostsim::earthPlaceOf(world())) : local;
}
void VESSEL::Global2Local(const VECTOR3 &global, VECTOR3 &local) const {
    Vessel *v = self(hVessel, "Global2Local");
    // Undoes Local2Global in reverse order: the place is subtracted first, then the transposed
    // matrix, the inverse of a rotation, turns the result back.
    local = v != nullptr ? tmul(v->rot, global - (v->pos + hostsim::earthPlaceOf(world()))) : global;
}
void VESSEL::GlobalRot(const VECTOR3 &rloc, VECTOR3 &rglob) const {
    Vessel *v = self(hVessel, "GlobalRot");
    // Rotation only, without the vessel's place, so it suits directions; points belong in
    // Local2Global.
    rglob = v != nullptr ? mul(v->rot, rloc) : rloc;
}

// Navigation modes

bool VESSEL::ActivateNavmode(int mode) {
    Vessel *v = self(hVessel, "ActivateNavmode");
    // False stands both for a missing vessel and for a mode that the helper did not switch on.
    return v != nullptr && activateNavmode(*v, mode);
}
bool VESSEL::DeactivateNavmode(int mode) {
    Vessel *v = self(hVessel, "DeactivateNavmode");
    return v != nullptr && deactivateNavmode(*v, mode);
}
bool VESSEL::GetNavmodeState(int mode) {
    // A mode is on exactly while its number is in navmodes, so an unknown number simply reads as
    // off.
    return onSelf(hVessel, "GetNavmodeState",
                  [mode](Vessel *v) { return v != nullptr && v->navmodes.count(mode) != 0; });
}

int VESSEL::GetAttitudeMode() const {
    Vessel *v = self(hVessel, "GetAttitudeMode");
    return v != nullptr ? v->rcsMode : RCS_NONE;
}
