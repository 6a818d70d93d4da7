// Parameters of the long-range spacecraft.
#include "long_range.h"

namespace longrange {

const core::CrewedBuildParams buildParams = {
    "KestrinLR.cfg",                                                                             // configFile
    "kestrin/kestrin",                                                                           // hull
    "kestrin/SM-LR",                                                                             // service module
    {"kestrin/cmd", "kestrin/plt", "kestrin/ms1", "kestrin/ms2", "kestrin/ms3", "kestrin/ms4"},  // suited crew
    "kestrin/astronaut_int",                                                                     // cabin crew
    170,                                                                                         // clock digits 1
    171,                                                                                         // clock digits 2
    172,                                                                                         // panel off

    14.0,                                      // size
    19200.0,                                   // tank
    19000.0,                                   // empty mass
    {{-0.45, 2.18, 10.92}},                    // camera
    {{0, 0, 9.6}},                             // docking port
    133370.0,                                  // main thrust
    3551.0,                                    // main Isp
    {{{0, -0.85, -4.5}}, {{0, 0.85, -4.5}}},  // main exhausts
    2,
    10.0,  // main exhaust length
    0.8,   // main exhaust width
    {{{-0.536, 1.64, 5.88}},
     {{0.536, 1.64, 5.88}},
     {{1.64, -0.615, 5.98}},
     {{-1.64, -0.615, 5.98}},
     {{0.663, -0.615, 5.98}},
     {{-0.663, -0.615, 5.98}}},                    // cabin crew seats
    {{0, 0, 6.92}},                                 // hull offset
    {"Kestrin//RCS_CH4exhaust", 1.2, 0.174, 0.0},  // RCS flames

    {
        {{0, -0.735, 9.38}},                                                             // docking spot light
        {{{0, -3, 4.861}}, {{0, 3, 4.861}}, {{-3, 0, 4.861}}, {{3, 0, 4.861}}},          // position lights
        {{0, -0.735, 9.47}},                                                             // docking beacon
        {{{0, 3.01, 4.681}}, {{0, -3.01, 4.681}}, {{-3.01, 0, 4.681}}, {{3.01, 0, 4.681}}},  // position beacons
        {{0, 0, -4.5}},                                                                  // engine glow
        6.0,                                                                             // glow range
        {1.9f, 0.8f, 1.0f, 0.0f},                                                        // glow specular
        4,                                                                               // dimmed position lights
    },

    {
        {"CMD", "Commander", 41, 65, 74, "Com"},
        {"PLT", "Pilot", 27, 67, 55, "Com"},
        {"MS1", "MS1", 15, 70, 45, "Com"},
        {"MS2", "MS2", 15, 70, 45, "Com"},
        {"MS3", "MS3", 15, 70, 45, "Com"},
        {"MS4", "MS4", 15, 70, 45, "Com"},
    },  // default crew: every place carries the id "Com" in this build

    {{{-0.415, 1.5, 5.92}},
     {{0.415, 1.5, 5.92}},
     {{1.52, -0.6, 6.053}},
     {{-1.52, -0.6, 6.053}},
     {{0.529, -0.6, 6.053}},
     {{-0.529, -0.6, 6.053}}},  // suited crew seats
    {972.0, 0.00102, 45.0, 44.99},  // oxygen: capacity, gauge scale, low level, alarm floor
    "KestrinLR",                    // hulk name
    "kestrinLRUV",                  // hulk class

    {{{-0.45, 2.28, 5.87}},
     {{0.45, 2.28, 5.87}},
     {{0.601, 0.244, 6.02}},
     {{-0.601, 0.244, 6.02}},
     {{-1.601, 0.244, 6.02}},
     {{1.601, 0.244, 6.02}}},  // cockpit eye points
    600.0,                      // launch notice until

    {"KestrinLRjett.cfg", "kestrinLRcap", {{0, 0, 6.92}}, {{0, 0, 0.2}}},  // capsule separation

    {{2.9, 0, 6.672}},                           // crew exit point
    core::ClassCapsCrew::AllSeatsAboard,         // crew figures in the class capabilities
    {47.0, 50.0, 960.0, 962.0, 5.263153e-05},  // propellant: sound band, lamp on / off, gauge scale
    &core::crewedClockLayout,                    // cockpit clock
    2015,                                        // reference rocket message

    &core::longRangeCockpit,  // cockpit
};

}  // namespace longrange
