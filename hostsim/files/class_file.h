// A vessel class file's make-up: the generic values the host gives every vessel of the class before its
// module's class capabilities, and all of them for a class without a module.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Orbitersdk.h"

namespace hostsim::files {

struct ClassMakeUp {
    std::optional<double> size, mass;
    std::optional<std::array<double, 4>> cw;  // z+, z-, x, y
    std::optional<VECTOR3> crossSections, rotResistance, inertia, cameraOffset;
    std::optional<std::array<VECTOR3, 3>> touchdownPoints;
    std::vector<double> propellants;  // "PropellantResource1", "PropellantResource2", ...: maximum mass, kg
    std::optional<double> isp, maxMainThrust, maxRetroThrust, maxHoverThrust, maxAttitudeThrust;
    std::optional<VECTOR3> dockRef, dockDir, dockRot;
    std::optional<bool> enableFocus;
    // One line for each value that was ignored, naming the key and the text.
    std::vector<std::string> messages;
};

// Reads the items of a class file. A value that is not finite, a size, mass, inertia or specific impulse not
// above 0, a negative thrust, tank, drag or cross section, a vector with the wrong count of numbers is ignored
// with a message naming its line; the rest of the file still counts.
ClassMakeUp readClassMakeUp(const std::string &text);

}  // namespace hostsim::files
