// The launcher stand-in's flight: a scripted engine, a carried payload and the record of messages.
#include "addons/launcher/launcher.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "files/text.h"
#include "world/carry.h"
#include "world/world.h"

namespace hostsim {

void LauncherStandIn::clbkSetClassCaps(FILEHANDLE) {
    SetSize(40);
    SetEmptyMass(60000);
    PROPELLANT_HANDLE tank = CreatePropellantResource(300000);
    THRUSTER_HANDLE engine = CreateThruster(_V(0, 0, -20), _V(0, 0, 1), 5.0e6, tank, 3000);
    CreateThrusterGroup(&engine, 1, THGROUP_MAIN);
    SetPMI(_V(100, 100, 10));
    SetCrossSections(_V(200, 200, 20));
    SetCW(0.3, 0.5, 1, 1);
    CreateAttachment(false, _V(0, 0, 25), _V(0, 0, 1), _V(0, 1, 0), "PAYLOAD");
}

void LauncherStandIn::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    char *line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        std::string l(line, strnlen(line, 4096));
        std::istringstream in(l);
        std::string key;
        in >> key;
        if (key == "THRUST") {
            std::string pair;
            while (in >> pair) {
                const size_t colon = pair.find(':');
                const auto t = colon == std::string::npos ? std::nullopt : files::parseNumber(pair.substr(0, colon));
                const auto level = colon == std::string::npos ? std::nullopt : files::parseNumber(pair.substr(colon + 1));
                if (t && level && *level >= 0 && *level <= 1) script.emplace_back(*t, *level);
            }
            std::sort(script.begin(), script.end());
        } else if (key == "PAYLOAD") {
            in >> payloadName;
        } else if (key == "RELEASE" || key == "SCRIPT_TIME") {
            std::string word;
            in >> word;
            if (const auto t = files::parseNumber(word)) (key == "RELEASE" ? releaseTime : scriptTimeAtLoad) = *t;
        } else {
            ParseScenarioLineEx(line, status);
        }
    }
}

void LauncherStandIn::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    if (!script.empty()) {
        std::string text;
        char buf[64];
        for (const auto &p : script) {
            std::snprintf(buf, sizeof buf, "%s%g:%g", text.empty() ? "" : " ", p.first, p.second);
            text += buf;
        }
        char key[] = "THRUST";
        oapiWriteScenario_string(scn, key, text.data());
    }
    if (!payloadName.empty() && !released) {
        char key[] = "PAYLOAD";
        oapiWriteScenario_string(scn, key, payloadName.data());
    }
    if (releaseTime >= 0 && !released) {
        char key[] = "RELEASE";
        oapiWriteScenario_float(scn, key, releaseTime);
    }
    // Written with all its digits, so the script goes on at the very time it stopped.
    char key[] = "SCRIPT_TIME";
    char value[64];
    std::snprintf(value, sizeof value, "%.17g", scriptTime());
    oapiWriteScenario_string(scn, key, value);
}

double LauncherStandIn::scriptTime() const { return scriptTimeAtLoad + oapiGetSimTime(); }

void LauncherStandIn::clbkPostCreation() {
    World *w = World::current();
    Vessel *self = w->vesselById(World::toId(GetHandle()));
    if (self != nullptr && self->landed) {
        // Standing on the pad: the engine axis points straight up, +y toward the heading the host set +z to.
        VECTOR3 up = unit(self->pos);
        VECTOR3 toward = mul(self->rot, _V(0, 0, 1));
        toward = toward - up * dotp(toward, up);
        if (length(toward) < 1e-6) toward = std::fabs(up.z) < 0.9 ? crossp(up, crossp(_V(0, 0, 1), up)) : _V(1, 0, 0);
        toward = unit(toward);
        VECTOR3 side = crossp(toward, up);
        self->rot = _M(side.x, toward.x, up.x, side.y, toward.y, up.y, side.z, toward.z, up.z);
    }
}

void LauncherStandIn::clbkPreStep(double simt, double, double) {
    // Frame times are sums of steps: the tolerance keeps an entry at 248 s from waiting for the frame after
    // 247.9999999, which a run reloaded on the way would not.
    const double t = scriptTimeAtLoad + simt + 1e-6;
    double level = 0;
    bool scripted = false;
    for (const auto &p : script) {
        if (p.first > t) break;
        level = p.second;
        scripted = true;
    }
    if (scripted) SetThrusterGroupLevel(THGROUP_MAIN, level);

    World *w = World::current();
    Vessel *self = w->vesselById(World::toId(GetHandle()));
    Vessel *payload = payloadName.empty() ? nullptr : w->vesselByName(payloadName);
    if (self == nullptr || payload == nullptr) return;
    if (!carrying && !released) {
        carrying = true;
        carry(*payload, *self, _V(0, 0, 25), _M(1, 0, 0, 0, 1, 0, 0, 0, 1));
        payload->landed = false;
        w->event("carried", payload->name + " by " + self->name);
    }
    if (carrying && releaseTime >= 0 && t >= releaseTime) {
        carrying = false;
        released = true;
        release(*payload, *self, mul(self->rot, _V(0, 0, 1.0)));
        w->event("released", payload->name + " from " + self->name);
    }
}

int LauncherStandIn::clbkGeneric(int msgid, int prm, void *context) {
    calls.push_back(GenericCall{oapiGetSimTime(), msgid, prm, context});
    return 0;
}

}  // namespace hostsim
