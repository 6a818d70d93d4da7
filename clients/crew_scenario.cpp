// The crew roster's "UMMUCREW" scenario lines: "miscId-name-age-secondAttribute-weight", blanks as '_'.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clients/crew_client.h"

namespace clients {

namespace {

constexpr const char *crewKey = "UMMUCREW";
constexpr std::size_t crewKeyLength = 8;
constexpr int tokenLength = 399;
constexpr std::size_t numberField = 5;

// The number right behind a '-': read from at most 5 characters, a '-' among them ending it. False when
// there is no '-' or no digit.
bool numberAfter(const char *dash, int &value) {
    if (dash == nullptr) return false;
    char field[numberField + 1] = {};
    std::size_t n = 0;
    for (const char *p = dash + 1; n < numberField && *p != '\0' && *p != '-'; ++p) field[n++] = *p;
    char *end = nullptr;
    const long v = std::strtol(field, &end, 10);
    if (end == field) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

int CrewClient::SaveCrewLines(FILEHANDLE scn) const {
    if (!ready() || crewCount == 0 || scn == nullptr) return 0;
    char key[crewKeyLength + 1];
    std::snprintf(key, sizeof key, "%s", crewKey);
    for (int k = 0; k < crewCount; ++k) {
        const CrewSlot &m = slots[k];
        char value[128];
        std::snprintf(value, sizeof value, "%s-%s-%i-%i-%i", m.miscId, m.name, m.age, m.secondAttribute,
                      static_cast<int>(m.weight));
        // Only the written part: the tail after the terminator is uninitialised.
        for (char *c = value; *c != '\0'; ++c)
            if (*c == ' ') *c = '_';
        oapiWriteScenario_string(scn, key, value);
    }
    return 1;
}

int CrewClient::LoadCrewLine(const char *line) {
    if (!ready() || line == nullptr) return 0;
    // The first line read after set-up replaces the members added before the scenario.
    if (loadedLineCount == -1) {
        changeEmptyMass(-crewMass);
        clearSlots();
        crewMass = 0.0;
        loadedLineCount = 0;
        crewCount = 0;
        publishSeats(maxSeats);
    }
    if (crewCount >= maxSeats || crewCount >= crewSlotCount) return 0;
    if (_strnicmp(line, crewKey, crewKeyLength) != 0) return 0;

    char token[tokenLength + 1] = {};
    if (std::sscanf(line + crewKeyLength, "%399s", token) != 1) return 0;

    CrewSlot slot;
    if (token[0] != '-') {
        std::size_t n = 0;
        while (n < static_cast<std::size_t>(crewMiscIdMax) && token[n] != '\0' && token[n] != '-') ++n;
        std::memcpy(slot.miscId, token, n);
    }
    const char *dash = std::strchr(token, '-');
    if (dash == nullptr) return 0;
    std::size_t n = 0;
    for (const char *p = dash + 1; n < static_cast<std::size_t>(crewNameMax) && *p != '\0' && *p != '-'; ++p)
        slot.name[n++] = *p == '_' ? ' ' : *p;
    SanitizeCrewName(slot.name);
    if (slot.name[0] == '\0') return 0;

    const char *ageDash = std::strchr(dash + 1, '-');
    const char *secondDash = ageDash != nullptr ? std::strchr(ageDash + 1, '-') : nullptr;
    const char *weightDash = secondDash != nullptr ? std::strchr(secondDash + 1, '-') : nullptr;
    int weight = 0;
    if (!numberAfter(ageDash, slot.age) || !numberAfter(secondDash, slot.secondAttribute) ||
        !numberAfter(weightDash, weight))
        return 0;
    // The second attribute's range is the one members are added with, so a saved member reads back.
    if (slot.age < 1 || slot.age > 140 || slot.secondAttribute < 0 || slot.secondAttribute > 180 || weight < 5 ||
        weight > 300)
        return 0;
    slot.weight = weight;

    ++loadedLineCount;
    slots[crewCount] = slot;
    publishSeats(maxSeats - (crewCount + 1));
    changeEmptyMass(slot.weight);
    ++crewCount;
    crewMass += slot.weight;
    return 1;
}

}  // namespace clients
