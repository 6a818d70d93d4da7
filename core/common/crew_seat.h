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
// The crew place of the keys 1 to 6 (key codes in sequence from the first), -1 for any other key.
constexpr int crewSeatOfKey(unsigned long key, unsigned long firstKey) {
    return key >= firstKey && key < firstKey + crewSeatCount ? static_cast<int>(key - firstKey) : -1;
}

inline constexpr const char *crewSeatNames[crewSeatCount] = {"Commander", "Pilot", "MS1", "MS2", "MS3", "MS4"};

// The place whose crew name this is, whatever the letter case; -1 for none (or no name).
constexpr int crewSeatOfName(const char *name) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (name == nullptr) return -1;
    for (int seat = 0; seat < crewSeatCount; ++seat) {
        const char *a = name;
        const char *b = crewSeatNames[seat];
        while (*a != '\0' && lower(*a) == lower(*b)) ++a, ++b;
        if (*a == '\0' && *b == '\0') return seat;
    }
    return -1;
}

}  // namespace core
