// The six crew places of a crewed vessel, indexing crew meshes and crew flags.
#pragma once

namespace core {

enum CrewSeat {
    SEAT_COMMANDER = 0,
    SEAT_PILOT = 1,
    SEAT_MS1 = 2,
    SEAT_MS2 = 3,
    SEAT_MS3 = 4,
    SEAT_MS4 = 5,
};

constexpr int crewSeatCount = 6;

// The names by which the crew client knows the member of each place.
inline constexpr const char *crewSeatNames[crewSeatCount] = {"Commander", "Pilot", "MS1", "MS2", "MS3", "MS4"};

}  // namespace core
