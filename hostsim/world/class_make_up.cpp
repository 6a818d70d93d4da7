// A vessel's make-up from its class file, given before its module's class capabilities: the generic
// values, tanks, the thrusters of the standard groups and a docking port.
#include <algorithm>
#include <filesystem>

#include "files/class_file.h"
#include "files/paths.h"
#include "files/whole_file.h"
#include "world/vessel_ops.h"
#include "world/world.h"

namespace hostsim {

namespace {

// A class file is a few lines; anything larger is not one.
constexpr size_t MAX_CLASS_FILE_BYTES = 1u << 20;
// What the host gives a class whose file names no (usable) mass or specific impulse: a body that falls and
// engines that burn their propellant.
constexpr double DEFAULT_MASS = 1000;  // kg
constexpr double DEFAULT_ISP = 5e4;    // m/s

uint64_t addThruster(World &w, Vessel &v, const VECTOR3 &pos, const VECTOR3 &dir, double thrust, double isp) {
    Thruster t;
    t.id = w.newHandle(HandleKind::Thruster, v.id);
    t.pos = pos;
    t.dir = dir;
    t.maxThrust = thrust;
    t.isp = isp;
    t.propellant = v.propellants.empty() ? 0 : v.propellants.front().id;
    v.thrusters.push_back(t);
    return t.id;
}

void addGroup(World &w, Vessel &v, THGROUP_TYPE type, std::vector<uint64_t> members) {
    setThrusterGroup(w, v, type, std::move(members));
}

// Attitude thrusters in pairs a size from the centre: at the nose and tail for pitch and yaw, at the sides
// for bank; the linear groups take the pitch and yaw thrusters that push the same way.
void addAttitudeThrusters(World &w, Vessel &v, double thrust, double isp) {
    const double s = v.size;
    const VECTOR3 nose = _V(0, 0, s), tail = _V(0, 0, -s), right = _V(s, 0, 0), left = _V(-s, 0, 0);
    const VECTOR3 up = _V(0, 1, 0), down = _V(0, -1, 0), toRight = _V(1, 0, 0), toLeft = _V(-1, 0, 0);
    const auto add = [&](const VECTOR3 &pos, const VECTOR3 &dir) { return addThruster(w, v, pos, dir, thrust, isp); };
    const uint64_t noseUp = add(nose, up), tailDown = add(tail, down), noseDown = add(nose, down), tailUp = add(tail, up);
    const uint64_t noseLeft = add(nose, toLeft), tailRight = add(tail, toRight);
    const uint64_t noseRight = add(nose, toRight), tailLeft = add(tail, toLeft);
    const uint64_t rightUp = add(right, up), leftDown = add(left, down), rightDown = add(right, down),
                   leftUp = add(left, up);
    const uint64_t forward = add(tail, _V(0, 0, 1)), back = add(nose, _V(0, 0, -1));
    addGroup(w, v, THGROUP_ATT_PITCHUP, {noseUp, tailDown});
    addGroup(w, v, THGROUP_ATT_PITCHDOWN, {noseDown, tailUp});
    addGroup(w, v, THGROUP_ATT_YAWLEFT, {noseLeft, tailRight});
    addGroup(w, v, THGROUP_ATT_YAWRIGHT, {noseRight, tailLeft});
    addGroup(w, v, THGROUP_ATT_BANKLEFT, {rightUp, leftDown});
    addGroup(w, v, THGROUP_ATT_BANKRIGHT, {rightDown, leftUp});
    addGroup(w, v, THGROUP_ATT_UP, {noseUp, tailUp});
    addGroup(w, v, THGROUP_ATT_DOWN, {noseDown, tailDown});
    addGroup(w, v, THGROUP_ATT_LEFT, {noseLeft, tailLeft});
    addGroup(w, v, THGROUP_ATT_RIGHT, {noseRight, tailRight});
    addGroup(w, v, THGROUP_ATT_FORWARD, {forward});
    addGroup(w, v, THGROUP_ATT_BACK, {back});
}

void applyMakeUp(World &w, Vessel &v, const files::ClassMakeUp &m) {
    if (m.size) v.size = *m.size;
    // Without principal moments of their own, those of a body of the class's size.
    v.pmi = m.inertia ? *m.inertia : _V(2 * v.size, 2 * v.size, v.size);
    v.emptyMass = m.mass.value_or(DEFAULT_MASS);
    if (m.cw) std::copy(m.cw->begin(), m.cw->end(), v.cw);
    if (m.crossSections) v.crossSections = *m.crossSections;
    if (m.rotResistance) v.rotDrag = *m.rotResistance;
    if (m.cameraOffset) v.cameraOffset = v.vc.cameraOffset = *m.cameraOffset;
    if (m.touchdownPoints) {
        // A class file names the points alone: they take the default springs and dampers.
        v.touchdown.assign(m.touchdownPoints->begin(), m.touchdownPoints->end());
        v.touchdownFromEmptyMass = false;
    }
    if (m.enableFocus) v.enableFocus = *m.enableFocus;
    for (double maxMass : m.propellants) {
        Propellant p;
        p.id = w.newHandle(HandleKind::Propellant, v.id);
        p.maxMass = p.mass = maxMass;
        v.propellants.push_back(p);
    }
    const double isp = m.isp.value_or(DEFAULT_ISP);
    const struct {
        const std::optional<double> &thrust;
        THGROUP_TYPE group;
        VECTOR3 dir;
    } engines[] = {{m.maxMainThrust, THGROUP_MAIN, _V(0, 0, 1)},
                   {m.maxRetroThrust, THGROUP_RETRO, _V(0, 0, -1)},
                   {m.maxHoverThrust, THGROUP_HOVER, _V(0, 1, 0)}};
    for (const auto &e : engines)
        if (e.thrust && *e.thrust > 0) addGroup(w, v, e.group, {addThruster(w, v, _V(0, 0, 0), e.dir, *e.thrust, isp)});
    if (m.maxAttitudeThrust && *m.maxAttitudeThrust > 0) addAttitudeThrusters(w, v, *m.maxAttitudeThrust, isp);
    if (m.dockRef) {
        Dock d;
        d.id = w.newHandle(HandleKind::Dock, v.id);
        d.pos = *m.dockRef;
        d.dir = m.dockDir.value_or(_V(0, 0, 1));
        d.rot = m.dockRot.value_or(_V(0, 1, 0));
        v.docks.push_back(d);
    }
}

}  // namespace

const files::ClassMakeUp *World::classMakeUp(const std::string &className) {
    if (auto known = classMakeUps.find(className); known != classMakeUps.end()) return known->second.get();
    std::unique_ptr<files::ClassMakeUp> &slot = classMakeUps[className];
    const std::string systemName = "Config\\Vessels\\" + className + ".cfg";
    const std::string path = safeClassName(className) ? files::mapPath(options().rootDir, systemName) : std::string();
    std::string text, error;
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return nullptr;
    if (!files::readRegularFile(path, MAX_CLASS_FILE_BYTES, &text, &error)) {
        event("ignored", systemName + ": " + error);
        return nullptr;
    }
    slot = std::make_unique<files::ClassMakeUp>(files::readClassMakeUp(text));
    for (const std::string &m : slot->messages) event("ignored", systemName + ": " + m);
    return slot.get();
}

void World::applyClassFile(Vessel &v) {
    if (const files::ClassMakeUp *m = classMakeUp(v.className)) applyMakeUp(*this, v, *m);
}

}  // namespace hostsim
