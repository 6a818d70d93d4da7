// The control interface of the simulated host: what tests and the runner use to load scenarios,
// create vessels, run frames, give a user's inputs and read back what the modules did.
// Never included by module code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "addons/sound/sound_addon.h"
#include "world/host_types.h"
#include "world/records.h"

namespace hostsim {

// A placement for a vessel created at run time (passed as the state record to clbkSetStateEx), relative to
// the Earth.
struct Placement {
    VECTOR3 pos{{6371010 + 300e3, 0, 0}};
    VECTOR3 vel{{0, 7729.8, 0}};  // circular at 300 km
    VECTOR3 arot{};  // attitude angles, radians
    bool landed = false;
};

class Host {
public:
    explicit Host(const HostOptions &options);
    ~Host();
    Host(const Host &) = delete;
    Host &operator=(const Host &) = delete;

    // Scenario files in the host's block layout. On failure returns false and sets *error.
    bool loadScenarioFile(const std::string &path, std::string *error);
    bool loadScenarioText(const std::string &text, std::string *error);
    // Refused, the file left as it was, when the text is larger than the reader takes. The runner's input
    // block of the file read is written back (as it stood, in its place) only withInputBlock.
    bool saveScenario(const std::string &path, std::string *error, bool withInputBlock = false);
    std::string scenarioText(bool withInputBlock = false);

    // Run-time creation (constructor, class caps, clbkSetStateEx, post-creation). Null on failure.
    OBJHANDLE createVessel(const std::string &name, const std::string &className, const Placement &place = {});
    OBJHANDLE vesselByName(const std::string &name) const;
    // Vessels of this class are made by the factory from now on.
    void registerVesselClass(const std::string &className, HostVesselFactory factory);
    const Vessel *vessel(OBJHANDLE h) const;
    const Vessel *vessel(const std::string &name) const;
    VESSEL *vesselInterface(OBJHANDLE h) const;
    std::vector<OBJHANDLE> vessels() const;
    OBJHANDLE focus() const;
    void setFocus(OBJHANDLE h);

    // Frames
    void step(double dt);
    void runUntil(double simTime, double dt);
    double simTime() const;
    double mjd() const;
    // The Earth's orientation now (its frame, x toward longitude 0 and y toward the north pole, to the
    // global frame), which the date and the simulation time set.
    MATRIX3 earthRotation() const;

    // A user's controls
    void setMainThrust(OBJHANDLE h, double level);
    void setGroupLevel(OBJHANDLE h, THGROUP_TYPE group, double level);
    // The deflection (-1 to 1) of every control surface of the type, as the user's stick and trim set it.
    void setControlSurfaceLevel(OBJHANDLE h, AIRCTRL_TYPE type, double level);
    void setRcsMode(OBJHANDLE h, int mode);
    void setNavmode(OBJHANDLE h, int mode, bool on);
    void setTimeAcceleration(double warp);
    double timeAcceleration() const;
    void setAngularVel(OBJHANDLE h, const VECTOR3 &w);
    // The vessel's empty mass (kg), as a module would set it; a value that is not finite or is negative is
    // refused as misuse.
    void setEmptyMass(OBJHANDLE h, double kg);
    // Docks b's port portB to a's port portA; b is moved so the two ports meet and moves with a from then
    // on. False when either port is missing or taken.
    bool dock(OBJHANDLE a, UINT portA, OBJHANDLE b, UINT portB);
    // Moves a vessel (from the Earth's centre, global orientation, as Placement and VESSEL::Local2Rel give it),
    // e.g. a crew member walking back into an airlock.
    void setPosition(OBJHANDLE h, const VECTOR3 &pos);
    void setVelocity(OBJHANDLE h, const VECTOR3 &vel);
    // The system clock the modules read (oapiGetSysTime); it otherwise advances with the frames.
    void setSysTime(double seconds);
    void seedRandom(uint64_t seed);
    void setCameraInternal(bool internal);
    // The vessel in or out of the camera's view: its visual is made or dropped after the next frame.
    void setVisualShown(OBJHANDLE h, bool shown);

    // Flight queries pinned to a value for a vessel (altitude, dynamic pressure, ...), and released again.
    void overrideQuery(OBJHANDLE h, Query q, double value);
    void clearQuery(OBJHANDLE h, Query q);
    // Carrying: the payload moves with the carrier at the given offset (carrier frame) until released
    // with a push along the carrier's +z.
    bool carry(OBJHANDLE carrier, OBJHANDLE payload, const VECTOR3 &offset);
    void release(OBJHANDLE payload, double push);

    // HUD: on or off, its mode and size; what the focus vessel drew in the last frame.
    void setHud(bool on, int mode = 1, int width = 800, int height = 600);
    const std::vector<HudText> &hud() const;
    // What was drawn on a surface (e.g. a texture the cockpit clock draws on).
    const std::vector<SurfaceOp> *surfaceOps(SURFHANDLE s) const;
    // What a surface was made from: the path of the bitmap file a module's resource was read from, "surface"
    // for a blank one, a texture's mesh and index; empty for a handle that is no surface.
    std::string surfaceSource(SURFHANDLE s) const;
    // The open input box: its title, and typing a text into it (false when no box is open).
    bool inputBoxOpen() const;
    std::string inputBoxTitle() const;
    // The visible width in characters the module asked for.
    int inputBoxWidth() const;
    bool typeIntoInputBox(const std::string &text);

    // Assets and files
    void markMeshMissing(const std::string &name);
    void markTextureMissing(const std::string &name);
    std::string rootPath(const std::string &systemName) const;  // "config\\x.cfg" -> real path
    void writeRootFile(const std::string &systemName, const std::string &content);
    bool readRootFile(const std::string &systemName, std::string *content) const;

    // Keyboard: a key pressed with some keys held (the pressed key's own byte is set in the key-state
    // array too), and released with the held keys only; what the focus vessel's clbkConsumeBufferedKey
    // answered (0 when there is no focus vessel).
    int pressKey(DWORD key, const std::vector<DWORD> &held = {});
    int releaseKey(DWORD key, const std::vector<DWORD> &held = {});

    // Cockpit: the user enters virtual-cockpit position id (clbkLoadVC); false when the vessel refused it.
    bool loadVC(OBJHANDLE h, int id);
    // A click on a cockpit area by id, or at a point of the vessel frame (the area whose sphere holds it
    // and whose mouse mode takes the event); false when no area took it or the vessel answered false.
    bool clickArea(OBJHANDLE h, int areaId, int event);
    bool clickAt(OBJHANDLE h, const VECTOR3 &point, int event);
    // Multifunction-display operations the cockpits made, in order.
    const std::vector<MfdCall> &mfdCalls() const;
    // Mode a multifunction display was opened in, -1 when never opened.
    int mfdMode(int mfd) const;

    // Animations: the last state the vessel set, and what its animations do to a mesh group now.
    double animationState(OBJHANDLE h, UINT anim) const;
    GroupTransform groupTransform(OBJHANDLE h, UINT mesh, UINT group) const;

    // What the sound add-on recorded for a vessel (null when it never connected).
    const sound::VesselSounds *sounds(OBJHANDLE h) const;

    // Records (a record of events keeps the latest RECORD_LIMIT entries, a surface SURFACE_OPS_LIMIT)
    const std::vector<std::string> &misuse() const;
    // Starts a new trace of the host calls made on a vessel (null: tracing stops); the calls so far, by name.
    void traceCalls(OBJHANDLE h);
    const std::vector<std::string> &tracedCalls() const;
    const LoadedModule *module(const std::string &name) const;
    // A loaded module's GetModuleVersion and ModuleDate (0 and "" when it is not loaded).
    int moduleVersion(const std::string &name) const;
    std::string moduleDate(const std::string &name) const;
    std::vector<std::string> loadedModules() const;
    // The file name a mesh was loaded by; empty for a null or unknown handle.
    std::string meshName(MESHHANDLE h) const;
    // A vessel's effective group level (sum of its thrusters' effective levels / count).
    double groupLevel(OBJHANDLE h, THGROUP_TYPE group) const;
    void setEventSink(std::function<void(const Event &)> sink);

    // The host's debug line as the modules last wrote it.
    std::string debugLine() const;

    // Orbit of a vessel about the Earth: altitude, apoapsis and periapsis above the surface (m), speed (m/s);
    // an open orbit has an infinite apoapsis.
    struct Orbit {
        double altitude = 0, speed = 0, apoapsis = 0, periapsis = 0;
        // Of the vessel's motion through the air, which turns with the Earth.
        double airspeed = 0, dynamicPressure = 0, mach = 0;
    };
    Orbit orbit(OBJHANDLE h) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace hostsim
