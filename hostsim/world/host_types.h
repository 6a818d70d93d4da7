// What the host's world and its control interface share: the options a host starts with, the factory of
// the host's own vessel classes, the events it reports, what it knows of a loaded module, and the transform
// animations give a mesh group.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/whole_file.h"
#include "world/records.h"

namespace hostsim {

// Makes the host's own object for a vessel of a class registered with Host::registerVesselClass.
using HostVesselFactory = std::function<std::unique_ptr<HostVessel>(OBJHANDLE hVessel, int flightModel)>;

struct HostOptions {
    std::string rootDir;    // the host's root folder; must exist
    std::string moduleDir;  // where module files live; empty: $HOSTSIM_MODULE_DIR, else the built-in folder
    double mjd = 51544.5;   // simulation date at time 0
    bool checkCallOrder = true;
    // Whether the lookups of the bodies "Earth" and "Sun" find them (the flight model keeps its gravity).
    bool earth = true;
    bool sun = true;
    // The stand-in sound add-on: absent (silent vessels), or present with some routines missing.
    bool soundAddon = true;
    std::vector<std::string> soundMissingRoutines;
    // The largest scenario file read, and written: a save is never larger than a load takes.
    size_t maxScenarioBytes = files::MAX_SCENARIO_BYTES;
};

// Accumulated transform that a vessel's animations give one mesh group: p' = rot * p + shift.
struct GroupTransform {
    MATRIX3 rot = _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
    VECTOR3 shift{};
    // Rotation angle (radians) about the given axis, when rot is a rotation about it.
    double angleAbout(const VECTOR3 &axis) const;
};

// One thing the host reports while it runs (the runner prints them).
struct Event {
    double time = 0;
    std::string kind;  // "created", "deleted", "focus", "misuse", ...
    std::string text;
};

struct LoadedModule {
    std::string name;
    std::vector<std::string> registeredTextures;  // by start-up initialisers and later calls, in order
    bool initModuleCalled = false;
};

}  // namespace hostsim
