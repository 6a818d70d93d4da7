// The long-range spacecraft's cockpit: its differences from the shared tables and its clock display.
#include "long_range.h"

namespace longrange {

namespace {

// Mission clock as days, hours, minutes and seconds from the 22 x 50 strip.
const core::ClockFieldLayout missionFields[] = {
    {core::ClockField::MissionDays, 3, {8, 30, 52}, 30, core::DigitStrip::MissionClock},
    {core::ClockField::MissionHours, 2, {89, 111}, 30, core::DigitStrip::MissionClock},
    {core::ClockField::MissionMinutes, 2, {148, 170}, 30, core::DigitStrip::MissionClock},
    {core::ClockField::MissionSeconds, 2, {207, 229}, 30, core::DigitStrip::MissionClock},
};

}  // namespace

const core::CockpitParams cockpitParams = {
    .vc = {.panelZ = 6.465,
           .coverZ = 6.445,  // 2 cm behind the panel
           .areas = {},      // the shared table as it stands
           .overrides = {},
           .externalOxygenSwitch = true,
           .hudCentre = {{{-0.43, 2.177, 6.465}}, {{0.43, 2.177, 6.465}}}},
    .gates = {.separationKey = true,
              .pressureHalfKey = true,
              .legsButton = true,
              .droguesButton = false,
              .flotationButton = true},
    .separationCoverSecondClick = true,
};

const core::ClockLayout clockLayout = {.dateFields = core::calendarFields,
                                       .missionFields = missionFields,
                                       .dateGlyph = core::calendarGlyph,
                                       .missionGlyph = {.width = 22, .height = 50}};

}  // namespace longrange
