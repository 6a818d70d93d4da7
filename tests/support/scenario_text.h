// Scenario text for the module tests: a scenario of one vessel of a class in a 300 km orbit, with the
// given lines after the host's own, and the lines of one vessel's block in a saved scenario.
#pragma once

#include <string>
#include <vector>

#include "Orbitersdk.h"

namespace kestrin_test {

// The vessel has the focus; a line "END" followed by another vessel's lines adds that vessel.
std::string orbitingVesselScenario(const std::string &name, const std::string &vesselClass,
                                   const std::vector<std::string> &lines);
// The same with the vessel's place given by its status lines ("STATUS ...", "RPOS ...", "RVEL ..."), on the
// scenario's date (MJD).
std::string vesselScenario(const std::string &name, const std::string &vesselClass,
                           const std::vector<std::string> &placeLines, const std::vector<std::string> &lines,
                           double mjd = 51544.5);
// The direction from the Earth to the Sun on the scenarios' default date (MJD 51544.5), as the real host
// gives it.
inline VECTOR3 sunDirectionOnDefaultDate() { return unit(_V(0.180, 0, -0.984)); }

// A line of a key and a vector, e.g. "RPOS x y z" (m) or "RVEL x y z" (m/s).
std::string vectorLine(const std::string &key, const VECTOR3 &v);

// The mission clock's line: the clock reads met when the vessel is loaded and goes on from there.
std::string missionClockLine(double met);

// The lines of the named vessel's block, without their indentation; none when the vessel is not there.
std::vector<std::string> vesselBlock(const std::string &scenario, const std::string &name);

// A line's key: its text up to the first space.
std::string keyOf(const std::string &line);

// The lines of the block under the key, in order.
std::vector<std::string> linesWithKey(const std::vector<std::string> &block, const std::string &key);

}  // namespace kestrin_test
