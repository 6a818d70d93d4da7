// The crew client's line on the host's debug line: the set-up error while the client is not ready, and for
// 20 seconds of system time after set-up the hints that the crew add-on is missing or outdated.
#include <cmath>
#include <cstdio>

#include "clients/crew_client.h"

namespace clients {

namespace {

constexpr int debugLineLength = 256;
constexpr double hintCycle = 15.0;     // s: download hint, then the second text
constexpr double downloadPart = 10.0;  // s of each cycle showing the download hint
constexpr double blinkPhase = 0.75;    // s of each second the last texts are shown
constexpr float lastSeconds = 5.0f;

}  // namespace

void writeDebugLine(const char *text) {
    if (char *line = oapiDebugString()) std::snprintf(line, debugLineLength, "%s", text);
}

void CrewClient::showWarningLine(const char *addonName) {
    const char *addon = addonName != nullptr ? addonName : "";
    char text[debugLineLength];
    if (!ready()) {
        std::snprintf(text, sizeof text, "%.64s ERROR UMMU 2.0 not properly initialised in your code.", addon);
        writeDebugLine(text);
        return;
    }
    if (!(warningUntil > 0.0)) return;

    const double t = oapiGetSysTime();
    const float remaining = static_cast<float>(warningUntil - t);
    if (remaining > lastSeconds) {
        if (std::fmod(t, hintCycle) < downloadPart)
            std::snprintf(text, sizeof text,
                          "%.64s needs the crew add-on \"Universal MMU\" version 2.0 or higher, available from "
                          "www.example.org (%0.0f)",
                          addon, remaining);
        else if (addonOutdated == 1)
            std::snprintf(text, sizeof text, "Your version of UMMU is outdated (%0.0f)", remaining);
        else
            std::snprintf(text, sizeof text, "UMMU 2.0 will push this addon one step further. (%0.0f)", remaining);
        writeDebugLine(text);
    } else if (std::fmod(t, 1.0) < blinkPhase) {
        if (addonOutdated == 1)
            std::snprintf(text, sizeof text, "Your version of UMMU is outdated (%0.0f)", remaining);
        else
            std::snprintf(text, sizeof text, "Don't Miss Universal MMU 2.0 for Orbiter (UMMU) (%0.0f)", remaining);
        writeDebugLine(text);
    } else {
        writeDebugLine("");
    }
    if (warningUntil < t) {
        writeDebugLine("");
        warningUntil = -1.0;
    }
}

}  // namespace clients
