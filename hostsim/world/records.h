// The host's records of vessels and everything a module defines on them. Tests read them through the
// control interface; only the host writes them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "files/vessel_state.h"
#include "world/air_state.h"

namespace hostsim {

// The Earth of the flight model, a sphere (its turning in world/earth.h).
const double EARTH_RADIUS = 6371010.0;
const double EARTH_MASS = 5.973698968e24;  // kg
const double EARTH_MU = GGRAV * EARTH_MASS;

// The records a run adds to keep at most this many entries (misuse, sounds, display operations), and a
// surface at most SURFACE_OPS_LIMIT drawing operations, however long the run.
const size_t RECORD_LIMIT = 1024;
const size_t SURFACE_OPS_LIMIT = 512;

// Appends to a record of at most limit entries: when it is full the older half goes at once, so an entry
// costs the same on average and the storage is reused.
template <class T>
void appendBounded(std::vector<T> &record, T entry, size_t limit) {
    if (record.size() >= limit) record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(limit / 2));
    record.push_back(std::move(entry));
}

// Flight queries a test can pin to a value for one vessel.
enum class Query { Altitude, DynPressure, Mach, AOA, PeDist, Airspeed };
// The queries a test pinned to values: a bit per pinned kind, so a vessel's queries ask a word, not a map.
class QueryOverrides {
public:
    void pin(Query q, double value) {
        if (const unsigned i = static_cast<unsigned>(q); i < KINDS) {
            values[i] = value;
            pinned |= 1u << i;
        }
    }
    void clear(Query q) {
        if (const unsigned i = static_cast<unsigned>(q); i < KINDS) pinned &= ~(1u << i);
    }
    bool find(Query q, double *out) const {
        const unsigned i = static_cast<unsigned>(q);
        if (i >= KINDS || (pinned & (1u << i)) == 0) return false;
        *out = values[i];
        return true;
    }

private:
    static constexpr unsigned KINDS = static_cast<unsigned>(Query::Airspeed) + 1;
    unsigned pinned = 0;
    std::array<double, KINDS> values{};
};

// What a module drew on a surface, in order (a fill of the whole surface starts the list anew).
struct SurfaceDraw {
    int x = 0, y = 0, w = 0, h = 0;  // target rectangle (0 width or height: the whole surface)
    DWORD colour = 0;                // fill colour
    SURFHANDLE source = nullptr;     // blt source
    int srcX = 0, srcY = 0;
};
struct SurfaceOp : SurfaceDraw {
    std::string kind;  // "fill" or "blt"
};

// One text the vessel put on the HUD in the last frame.
struct HudText {
    int x = 0, y = 0;
    COLORREF colour = 0;
    std::string text;
};

struct Propellant {
    uint64_t id = 0;
    double maxMass = 0;
    double mass = 0;
    double efficiency = 1;
};

struct Thruster {
    uint64_t id = 0;
    VECTOR3 pos{};
    VECTOR3 dir{};
    double maxThrust = 0;
    uint64_t propellant = 0;  // 0: none
    double isp = 0;
    double ispRef = 0;
    double pRef = 101.4e3;
    double level = 0;       // persistent level
    double stepLevel = 0;   // single-step increments of the current step
    // Inline: the flight model and the group levels ask for it for every thruster in every step.
    double effectiveLevel() const { return std::min(1.0, std::max(0.0, level + stepLevel)); }
};

struct Exhaust {
    uint64_t id = 0;
    uint64_t thruster = 0;
    double lengthScale = 0;
    double widthScale = 0;
    bool hasPosDir = false;  // false: drawn at the thruster's own position and direction
    VECTOR3 pos{};
    VECTOR3 dir{};
    SURFHANDLE texture = nullptr;
};

struct Dock {
    uint64_t id = 0;
    VECTOR3 pos{};
    VECTOR3 dir{};
    VECTOR3 rot{};
    uint64_t mate = 0;  // vessel id docked here, 0 none
};

struct Attachment {
    uint64_t id = 0;
    bool toParent = false;  // true: a point by which this vessel hangs from a parent
    VECTOR3 pos{}, dir{}, rot{};
    std::string idText;  // stored as given, at most 8 characters
    bool loose = false;
    uint64_t partner = 0;             // the attached vessel, 0 none
    uint64_t partnerAttachment = 0;   // its attachment id
};

struct Airfoil {
    uint64_t id = 0;
    AIRFOIL_ORIENTATION orientation = LIFT_VERTICAL;
    VECTOR3 ref{};
    AirfoilCoeffFunc coeff = nullptr;
    double chord = 0;
    double area = 0;
    double aspect = 0;
    AirfoilCoeffFuncEx coeffEx = nullptr;  // the extended form, with the vessel and the context
    void *context = nullptr;
};

// Drag that a module scales through a value it owns (a parachute's deployment): factor * *level times the
// dynamic pressure. The host reads the value in every step.
struct DragElement {
    const double *level = nullptr;
    double factor = 0;
    VECTOR3 ref{};
};

struct ControlSurface {
    uint64_t id = 0;
    AIRCTRL_TYPE type = AIRCTRL_ELEVATOR;
    double area = 0;
    double dCl = 0;
    VECTOR3 ref{};
    int axis = AIRCTRL_AXIS_AUTO;
    UINT anim = static_cast<UINT>(-1);
    double level = 0;  // deflection, -1 to 1, as the user's controls set it
};

// What the air did to a vessel in its last step, vessel frame (x right, y up, z forward, left-handed: a
// positive x torque pitches the nose up, y yaws it left, z banks it right).
struct AeroLoads {
    VECTOR3 force{};   // N
    VECTOR3 torque{};  // N m
    double drag = 0;   // N, the force's part against the airflow
    double lift = 0;   // N, its part across the airflow
};

// A particle stream as a module defined it: a re-entry glow, or the exhaust of a thruster.
struct ParticleStream {
    uint64_t id = 0;
    bool reentry = false;
    uint64_t thruster = 0;  // exhaust streams: the thruster whose level drives it
    bool hasPos = false;    // false: at the thruster's own position
    VECTOR3 pos{};
    bool hostDefault = false;  // no spec given: the host's default stream
    PARTICLESTREAMSPEC spec{};
};

struct MeshSlot {
    MESHHANDLE mesh = nullptr;  // null: an empty slot kept at its index
    bool hasOffset = false;
    VECTOR3 offset{};
    WORD visibility = MESHVIS_EXTERNAL;
};

struct AnimationComponent {
    double state0 = 0, state1 = 1;
    MGROUP_TRANSFORM *transform = nullptr;  // owned by the module
    int parent = -1;                         // index into the vessel's component list
    UINT animation = 0;
};

struct Animation {
    double initialState = 0;
    double state = 0;
    std::vector<int> components;  // indices into Vessel::animComponents
};

struct VcArea {
    int id = 0;
    int redraw = 0;  // PANEL_REDRAW_*
    int mouse = 0;   // PANEL_MOUSE_* bits it answers
    bool spherical = false;
    VECTOR3 centre{};  // vessel frame
    double radius = 0;
};

// A multifunction-display operation a cockpit made.
struct MfdCall {
    std::string kind;  // "toggle", "key", "button"
    int mfd = 0;
    int arg = 0;       // key code or button
    int event = 0;
};

struct VcRegistry {
    int position = -1;  // the cockpit position last loaded
    std::vector<VcArea> areas;  // in registration order
    VcArea *area(int id) {
        for (auto &a : areas)
            if (a.id == id) return &a;
        return nullptr;
    }
    const VcArea *area(int id) const { return const_cast<VcRegistry *>(this)->area(id); }
    std::map<int, VCMFDSPEC> mfds;
    std::optional<VCHUDSPEC> hud;
    std::array<int, 4> neighbours{{-1, -1, -1, -1}};  // left, right, up, down
    VECTOR3 cameraOffset{};
    VECTOR3 cameraDirection{{0, 0, 1}};
    std::array<double, 4> rotationRange{{0, 0, 0, 0}};  // left, right, up, down
};

// A vessel class the host itself implements (a stand-in add-on's vessel, a launcher, a test's vessel):
// created for its class name instead of loading a module file.
class HostVessel : public VESSEL3 {
public:
    using VESSEL3::VESSEL3;
    virtual ~HostVessel() = default;
};

// Host-side state of one vessel.
struct TouchdownReach {
    std::vector<VECTOR3> points;
    double reach = 0;  // m; infinite for a point that is not finite
};
// The attitude a step without rotation made orthonormal again, and the one it started from (flight.cpp).
struct SteadyAttitude {
    bool valid = false;
    MATRIX3 from{}, to{};
};

struct Vessel {
    uint64_t id = 0;
    std::string name;
    std::string className;
    bool classFromName = false;  // read from a vessel line without a class: saved so again
    int flightModel = 1;
    struct Module *module = nullptr;  // null for a plain vessel
    VESSEL *iface = nullptr;          // the object the module's ovcInit returned, or hostObject
    std::unique_ptr<HostVessel> hostObject;  // the host's own object for a class without a module
    bool deleteRequested = false;
    bool listed = false;  // in the host's vessel list (after class caps and state)
    uint64_t listOrder = 0;  // 1 for the first vessel listed in the run, 2 for the next, ...
    bool ready = false;   // creation sequence finished

    // Class capabilities
    double size = 1;
    double emptyMass = 0;
    double cw[4] = {0, 0, 0, 0};
    VECTOR3 pmi{{2, 2, 1}};  // principal moments of inertia per unit mass (m^2): 2 size, 2 size, size
    double trimScale = 0;
    double wingAspect = 0;
    double wingEffectiveness = 0;
    VECTOR3 crossSections{{1, 1, 1}};
    VECTOR3 rotDrag{{0.01, 0.01, 0.01}};
    double pitchMomentScale = 0;
    double bankMomentScale = 0;
    bool enableFocus = true;
    VECTOR3 cameraOffset{};
    // Its touchdown points, each a spring and a damper normal to the ground (flight.h, touchdownSprings);
    // without points of its own, the host's three default ones.
    std::vector<VECTOR3> touchdown{{{0, -2, 10}}, {{-3, -2, -5}}, {{3, -2, -5}}};
    bool touchdownFromEmptyMass = false;  // set by SetTouchdownPoints: springs that follow the empty mass
    // How far the touchdown points reach from the centre, and the points it was worked out for (flight.cpp).
    mutable TouchdownReach touchdownReach;
    SteadyAttitude steadyAttitude;

    std::vector<Propellant> propellants;
    std::vector<Thruster> thrusters;
    std::map<int, std::vector<uint64_t>> groups;  // THGROUP_TYPE -> thruster ids
    std::map<int, uint64_t> groupIds;             // THGROUP_TYPE -> group handle id
    // Each standard group as the host calls find it: its members in groups (null while the vessel has no group
    // of that type; kept by every writer of groups, setThrusterGroup and deleteThrusterGroup) and where each
    // stood among the thrusters when last found (checked by its id).
    struct GroupFound {
        const std::vector<uint64_t> *members = nullptr;
        std::vector<uint32_t> places;
    };
    std::array<GroupFound, THGROUP_ATT_BACK + 1> groupsFound;
    std::vector<Exhaust> exhausts;
    std::vector<Dock> docks;
    std::vector<Attachment> attachments;  // both kinds, in creation order
    std::vector<Airfoil> airfoils;
    std::vector<ControlSurface> controlSurfaces;
    std::vector<DragElement> dragElements;
    std::vector<ParticleStream> streams;
    std::vector<std::optional<MeshSlot>> meshes;  // sparse: deleting never shifts indices
    std::vector<Animation> animations;
    std::vector<AnimationComponent> animComponents;
    std::vector<std::unique_ptr<LightEmitter>> lights;
    std::vector<BEACONLIGHTSPEC *> beacons;  // owned by the module
    VcRegistry vc;

    // Flight state relative to the Earth's centre, in the global frame's orientation (non-rotating, the
    // ecliptic one of scenario files); the host calls add the Earth's place on its orbit for global positions.
    bool landed = false;        // at rest on the turning ground
    bool onSprings = false;     // come down on its touchdown points, borne by their springs, not yet at rest
    bool touching = false;      // on its springs with a point on or below the ground
    bool contactReported = false;  // told once that its dampers would throw it off at the step (flight.cpp)
    double touchdownSpeed = 0;  // of the last contact with the ground
    uint64_t visual = 0;        // the visual the host shows of the vessel, 0 none
    bool visualHidden = false;  // out of the camera's view: no visual
    VECTOR3 pos{};
    VECTOR3 vel{};
    MATRIX3 rot = _M(1, 0, 0, 0, 1, 0, 0, 0, 1);  // vessel frame -> global frame
    VECTOR3 angVel{};                              // vessel frame, rad/s
    AeroLoads aero;                                // of the last step
    // What the air and the atmosphere were last worked out as (earth.h), for the next query of the same state.
    mutable AirMemo airMemo;
    mutable AtmosphereMemo atmosphereMemo;
    std::set<int> navmodes;    // the host's navigation modes that are on
    double holdAltitude = 0;   // m, what hold altitude holds
    int rcsMode = RCS_ROT;
    QueryOverrides queryOverrides;
    // Carried by another vessel (an attachment, a launcher, or the vessel it docked to): moves with it, no
    // flight of its own.
    uint64_t carrier = 0;
    VECTOR3 carryOffset{};                         // carrier frame
    MATRIX3 carryRot = _M(1, 0, 0, 0, 1, 0, 0, 0, 1);  // this frame -> carrier frame

    // Docking links read from the scenario, made once every vessel of the scenario exists.
    std::vector<files::DockEntry> scenarioDocks;
    // Links to vessels the scenario did not have: not made, written back as they stood until the port is
    // docked to the vessel the entry names.
    std::vector<files::DockEntry> keptDocks;
    // The attachment to a parent read from the scenario, made once every vessel of the scenario exists; one
    // that could not be made is written back as it stood while the vessel hangs from no parent, until the
    // host hangs it from one or the parent it named at load goes (keptAttachmentParent, 0 when none was there).
    std::optional<files::AttachEntry> scenarioAttachment;
    std::optional<files::AttachEntry> keptAttachment;
    uint64_t keptAttachmentParent = 0;
    // Scenario lines no one understood, written back on save.
    std::vector<std::string> keptLines;
    // The vessel's lines that reached the host, in file order, so a save writes each back in its place: a host
    // key's slot (its current value goes there) or a line kept as it stood.
    std::vector<files::LayoutLine> scenarioLayout;
    // Level entries of tanks and thrusters the vessel does not have (yet): index -> the entry as read. Written
    // back with the vessel's own levels; a tank or thruster made later at that index takes the level.
    std::map<int, files::LevelEntry> pendingPrpLevels, pendingThLevels;
    // Read on a body the host does not model, by orbital elements, or without a position it can fly: the
    // host neither moves it nor runs its module after the load (no step, key, display, post-creation or save):
    // its block is saved as read.
    bool keptAsRead = false;
    std::vector<std::string> blockAsRead;  // its lines as they stood, for a vessel kept as read
    // Its navigation receivers' channels as a scenario gave them ("NAVFREQ"), not modelled; two at 0 else.
    std::string navFrequencies = "0 0";
    // The creation callbacks in the order the host made them (at most three: caps, state, post-creation).
    std::vector<std::string> callLog;

    double propellantMass() const;
    double mass() const { return emptyMass + propellantMass(); }
    const Thruster *thruster(uint64_t id) const;
    Thruster *thruster(uint64_t id);
    const Propellant *propellant(uint64_t id) const;
    Propellant *propellant(uint64_t id);
};

}  // namespace hostsim
