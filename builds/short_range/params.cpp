// Parameters of the short-range spacecraft: smaller service module, lighter propellant load, its own engine
// and oxygen supply, everything aft of the capsule moved forward with the shorter hull.
#include "short_range.h"

namespace shortrange {

const core::CrewedBuildParams buildParams = {
    "KestrinSR.cfg",                                                                             // configFile
    "kestrin/kestrin",                                                                           // hull
    "kestrin/SM-SR",                                                                             // service module
    {"kestrin/cmd", "kestrin/plt", "kestrin/ms1", "kestrin/ms2", "kestrin/ms3", "kestrin/ms4"},  // suited crew
    "kestrin/astronaut_int",                                                                     // cabin crew
    170,                                                                                         // date digits
    169,                                                                                         // mission digits
    172,                                                                                         // panel off

    10.0,                      // size
    5350.0,                    // tank
    16250.0,                   // empty mass
    {{-0.45, 2.18, 4.92}},     // camera
    {{0, 0, 7.31}},            // docking port
    19600.0,                   // main thrust
    3207.0,                    // main Isp
    {{{0, 0, -2.3}}, {{0, 0, 0}}},  // main exhausts
    1,
    8.0,  // main exhaust length
    0.5,  // main exhaust width
    {{{-0.536, 1.64, 3.653}},
     {{0.536, 1.64, 3.653}},
     {{1.64, -0.615, 3.753}},
     {{-1.64, -0.615, 3.753}},
     {{0.663, -0.615, 3.753}},
     {{-0.663, -0.615, 3.753}}},                  // cabin crew seats
    {{0, 0, 4.67}},                                // hull offset
    {"Kestrin//RCSexhaust", 2.55, 0.3, -2.255},  // RCS flames

    {
        {{0, -0.735, 7.13}},                                                             // docking spot light
        {{{0, -3, 2.431}}, {{0, 3, 2.431}}, {{-3, 0, 2.431}}, {{3, 0, 2.431}}},          // position lights
        {{0, -0.735, 7.22}},                                                             // docking beacon
        {{{0, 3.01, 2.431}}, {{0, -3.01, 2.431}}, {{-3.01, 0, 2.431}}, {{3.01, 0, 2.431}}},  // position beacons
        {{0, 0, -2.3}},                                                                  // engine glow
        3.0,                                                                             // glow range
        {1.0f, 1.0f, 1.0f, 0.0f},                                                        // glow specular
        2,                                                                               // dimmed position lights
    },

    {
        {"CMD", "Commander", 41, 65, 74, "Com"},
        {"PLT", "Pilot", 27, 67, 55, "Pil"},
        {"MS1", "MS1", 15, 70, 45, "Ms1"},
        {"MS2", "MS2", 15, 70, 45, "Ms2"},
        {"MS3", "MS3", 15, 70, 45, "Ms3"},
        {"MS4", "MS4", 15, 70, 45, "Ms4"},
    },  // default crew: each place with its own id

    {{{-0.415, 1.5, 3.72}},
     {{0.415, 1.5, 3.72}},
     {{1.52, -0.6, 3.803}},
     {{-1.52, -0.6, 3.803}},
     {{0.529, -0.6, 3.803}},
     {{-0.529, -0.6, 3.803}}},  // suited crew seats
    {81.0, 0.012345, 4.1, 4.099},  // oxygen: capacity, gauge scale, low level, alarm floor
    "KestrinSR",                    // hulk name
    "kestrinSRUV",                  // hulk class

    {{{-0.45, 2.22, 3.62}},
     {{0.45, 2.22, 3.62}},
     {{0.601, 0.233, 3.77}},
     {{-0.601, 0.233, 3.77}},
     {{-1.601, 0.233, 3.77}},
     {{1.601, 0.233, 3.77}}},  // cockpit eye points
    580.0,                      // launch notice until

    {"KestrinSRjett.cfg", "kestrinSRcap", {{0, 0, 4.67}}, {{0, 0, 0.2}}},  // capsule separation

    {{2.9, 0, 4.422}},                          // crew exit point
    core::ClassCapsCrew::SeatsAboard,           // crew figures in the class capabilities
    {267.0, 268.0, 267.0, 268.0, 0.00018691},  // propellant: sound band, lamp on / off, gauge scale
    &core::shortRangeClockLayout,               // cockpit clock
    4096,                                       // reference rocket message

    &core::shortRangeCockpit,  // cockpit
};

}  // namespace shortrange
