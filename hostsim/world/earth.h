// The Earth as the real host turns it: its axis tilted from the global (ecliptic) frame's pole by the
// obliquity and precessing slowly, one turn per sidereal day, its angle set by the date. The frame is
// left-handed like the host's: in the Earth's own frame x points to longitude 0 on the equator, y to the
// north pole, z to longitude 90 east. The air turns with the Earth.
#pragma once

#include <cmath>

#include "Orbitersdk.h"
#include "world/air_state.h"

namespace hostsim {

struct Vessel;
class World;

const double EARTH_SIDEREAL_PERIOD = 86164.10132;  // s
const double EARTH_ROTATION_OFFSET = 4.88948754;   // rad, the Earth's angle at EARTH_EPOCH_MJD
const double EARTH_OBLIQUITY = 0.4090928023;       // rad, of the axis from the global frame's pole
const double EARTH_EPOCH_MJD = 51544.5;
// The axis turns once about the global pole in this many days, westward.
const double EARTH_PRECESSION_DAYS = -25771.5 * 365.25;

const double ASTRONOMICAL_UNIT = 1.495978707e11;  // m

// The Earth's centre in the global frame: where it is (m) and how fast it moves (m/s).
struct EarthMotion {
    VECTOR3 pos;
    VECTOR3 vel;
};
// By the low-precision solar formula for the date; its velocity is that formula's rate of change.
EarthMotion earthMotionAt(double mjd);
// The formula's angles worked out in full for a day of the grid the places are carried from (sixteenths of
// a day from EARTH_EPOCH_MJD): each date's place follows from its nearest grid day's alone.
struct SolarAnchor {
    double day = NAN;  // from EARTH_EPOCH_MJD
    double sinG = 0, cosG = 0, sin2G = 0;  // of the mean anomaly
    double sinL = 0, cosL = 0;             // of the Sun's ecliptic longitude
};
// The unit direction from the Earth to the Sun for the date.
VECTOR3 sunDirectionAt(double mjd);

struct EarthFrame {
    MATRIX3 rot;    // the Earth's frame -> global frame
    VECTOR3 omega;  // the Earth's angular velocity, global frame, rad/s
};
EarthFrame earthFrameAt(double mjd);
// Its omega alone, bit for bit as earthFrameAt has it: the axis the daily turn leaves in place, so the turn
// itself (the costly part) is not worked out for the air, which needs only this.
VECTOR3 earthSpinAt(double mjd);
// The same through the world's record of the last two asked for (a frame's start and end), so a frame works
// it out once, not for every vessel and query.
// The frame at the end of a step and the Earth's turn over it from the step's start (global frame).
struct EarthStep {
    EarthFrame next;
    MATRIX3 turn;
};
struct EarthFrameCache {
    double mjd[2] = {NAN, NAN};
    EarthFrame frame[2]{};
    int older = 0;
    // The present's frame, asked for by every vessel's step and air query of a frame.
    double nowMjd = NAN;
    EarthFrame now{};
    // The present's omega, asked for by every vessel's air in a frame.
    double spinMjd = NAN;
    VECTOR3 spin{};
    // The step from the present, the same for every vessel at rest on the ground in a frame.
    double stepFrom = NAN, stepTo = NAN;
    EarthStep step{};
    // The present's place and motion on the orbit, asked for by every global position and velocity of a frame;
    // the grid day they are carried from, the same for 5,400 s of frames.
    double motionMjd = NAN;
    EarthMotion motion{};
    SolarAnchor solar{};
};
const EarthFrame &earthFrameAt(const World &w, double mjd);
// The Earth's equatorial frame without its daily turn (x toward the node of the equator on the ecliptic,
// y the north pole) -> global frame.
MATRIX3 earthEquatorFrameAt(double mjd);
// At the world's present simulation time: earthFrameOf, inline in world.h; this when it is not kept yet.
const EarthFrame &earthFrameNow(const World &w);
// The Earth's omega at the world's present simulation time.
const VECTOR3 &earthSpinOf(const World &w);
// The Earth's place and motion on its orbit at the world's present simulation time: earthMotionOf, inline in
// world.h; this when they are not kept yet.
const EarthMotion &earthMotionNow(const World &w);
// From the world's present simulation time to dt later.
const EarthStep &earthStepOf(const World &w, double dt);

// Of a point (global direction from the Earth's centre, m) fixed on the Earth: its velocity, r x omega.
VECTOR3 surfaceVelocity(const EarthFrame &earth, const VECTOR3 &pos);

// Longitude and latitude (rad), distance from the centre (m).
struct Equatorial {
    double lng = 0, lat = 0, rad = 0;
};
VECTOR3 equatorialToGlobal(const EarthFrame &earth, const Equatorial &e);  // from the Earth's centre
Equatorial globalToEquatorial(const EarthFrame &earth, const VECTOR3 &pos);
// The unit directions north and east along the ground under a point (global frame).
VECTOR3 northAt(const EarthFrame &earth, const VECTOR3 &pos);
VECTOR3 eastAt(const EarthFrame &earth, const VECTOR3 &pos);
// The horizon frame under a point: its rows east, up and north (global frame).
MATRIX3 horizonAt(const EarthFrame &earth, const VECTOR3 &pos);

// The air where the vessel is and its motion through it (the Earth's omega is all of its frame it needs).
AirState airStateOf(const Vessel &v, const VECTOR3 &earthSpin);
inline AirState airStateOf(const Vessel &v, const EarthFrame &earth) { return airStateOf(v, earth.omega); }
// The atmosphere at an altitude (m) for the vessel: atmosphereAt, remembered for its next query.
struct Atmosphere;
Atmosphere atmosphereFor(const Vessel &v, double altitude);
// The same for an altitude a test pinned the vessel's altitude query to, remembered apart from its own.
Atmosphere pinnedAtmosphereFor(const Vessel &v, double altitude);

}  // namespace hostsim
