// The launcher stand-in's flight: a scripted engine and pitch programme, a payload hung from its top and let
// go, and the record of messages; everything through the host API, as an outside module would.
#include "addons/launcher/launcher.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>

#include "files/text.h"
#include "world/world.h"

namespace hostsim {

namespace {

// "t:value" pairs, sorted by time; a pair that is not two numbers, or whose value is outside low..high, is
// left out and the first such entry returned (empty when every entry was taken).
std::string readPairs(std::istringstream &in, double low, double high, std::vector<std::pair<double, double>> *out) {
    std::string pair, bad;
    while (in >> pair) {
        const size_t colon = pair.find(':');
        const auto t = colon == std::string::npos ? std::nullopt : files::parseNumber(pair.substr(0, colon));
        const auto value = colon == std::string::npos ? std::nullopt : files::parseNumber(pair.substr(colon + 1));
        if (t && value && *value >= low && *value <= high)
            out->emplace_back(*t, *value);
        else if (bad.empty())
            bad = pair;
    }
    std::sort(out->begin(), out->end());
    return bad;
}

// The host's report of a line it does not take whole; the line is written back as it stood.
void reportKept(const char *vessel, const std::string &why) {
    if (World *w = World::current()) w->event("ignored", std::string(vessel) + ": " + why + "; the line is kept as read");
}

std::string quoted(const std::string &text) { return "\"" + files::excerpt(text) + "\""; }

void writePairs(FILEHANDLE scn, const char *key, const std::vector<std::pair<double, double>> &pairs) {
    if (pairs.empty()) return;
    std::string text;
    char buf[64];
    for (const auto &p : pairs) {
        std::snprintf(buf, sizeof buf, "%s%g:%g", text.empty() ? "" : " ", p.first, p.second);
        text += buf;
    }
    char k[16];
    std::snprintf(k, sizeof k, "%s", key);
    oapiWriteScenario_string(scn, k, text.data());
}

void writeNumber(FILEHANDLE scn, const char *key, double value) {
    char k[16], text[64];
    std::snprintf(k, sizeof k, "%s", key);
    std::snprintf(text, sizeof text, "%g", value);
    oapiWriteScenario_string(scn, k, text);
}

// The elevation the programme gives at time t (degrees): straight up before its first entry, straight between
// entries, the last one held.
double programmedElevation(const std::vector<std::pair<double, double>> &pitch, double t) {
    if (pitch.empty() || t <= pitch.front().first) return 90;
    for (size_t i = 1; i < pitch.size(); ++i) {
        const auto &[t0, e0] = pitch[i - 1];
        const auto &[t1, e1] = pitch[i];
        if (t < t1) return t1 > t0 ? e0 + (e1 - e0) * (t - t0) / (t1 - t0) : e1;
    }
    return pitch.back().second;
}

// The script's mean level over a frame from `from` to `to`: an entry inside the frame counts for the part it
// holds, so the engine's impulse does not depend on where the frames fall. The bool is false while no entry
// has been reached before the frame's end.
std::pair<double, bool> meanLevel(const std::vector<std::pair<double, double>> &script, double from, double to) {
    double level = 0, sum = 0, at = from;
    bool scripted = false;
    for (const auto &[when, next] : script) {
        if (when >= to && when > from) break;
        if (when > at) {
            sum += level * (when - at);
            at = when;
        }
        level = next;
        scripted = true;
    }
    if (!(to > from)) return {level, scripted};
    return {(sum + level * (to - at)) / (to - from), scripted};
}

}  // namespace

void LauncherStandIn::clbkSetClassCaps(FILEHANDLE) {
    SetSize(40);
    SetEmptyMass(emptyMass);
    PROPELLANT_HANDLE tank = CreatePropellantResource(500000);
    THRUSTER_HANDLE engine = CreateThruster(_V(0, 0, -20), _V(0, 0, 1), 1.0e7, tank, 3300);
    CreateThrusterGroup(&engine, 1, THGROUP_MAIN);
    SetPMI(_V(100, 100, 10));
    SetCrossSections(_V(200, 200, 20));
    SetCW(0.3, 0.5, 1, 1);
    // It stands on its base at its centre, its engine axis up and +y toward its heading.
    SetTouchdownPoints(_V(0, 3, 0), _V(3, -2, 0), _V(-3, -2, 0));
    // The payload hangs from here by its centre.
    CreateAttachment(false, _V(0, 0, 30), _V(0, 0, 1), _V(0, 1, 0), "PAYLOAD");
}

// The lines of one number: its range, where it goes and what it must be.
struct LauncherStandIn::NumberLine {
    const char *key;
    double low, high;
    double LauncherStandIn::*field;
    const char *form;
};

const LauncherStandIn::NumberLine *LauncherStandIn::numberLine(const std::string &key) {
    constexpr double any = std::numeric_limits<double>::infinity();
    static const NumberLine lines[] = {
        {"RELEASE", 0, any, &LauncherStandIn::releaseTime, " is not a time of 0 or more"},
        {"SCRIPT_TIME", -any, any, &LauncherStandIn::scriptTimeAtLoad, " is not a time"},
        {"SEPARATION", 0, 1000, &LauncherStandIn::separationSpeed, " is not a speed from 0 to 1000 m/s"},
        {"CUTOFF", 0, any, &LauncherStandIn::cutoffAltitude, " is not an altitude of 0 or more"},
    };
    for (const NumberLine &l : lines)
        if (key == l.key) return &l;
    return nullptr;
}

// The lines of "t:value" pairs: the values' range, where they go and what an entry must be.
struct LauncherStandIn::PairsLine {
    const char *key;
    double low, high;
    std::vector<std::pair<double, double>> LauncherStandIn::*field;
    std::string form;
};

const LauncherStandIn::PairsLine *LauncherStandIn::pairsLine(const std::string &key) {
    static const PairsLine lines[] = {
        {"THRUST", 0, 1, &LauncherStandIn::script, " is not TIME:LEVEL with a level from 0 to 1"},
        {"PITCH", -90, 90, &LauncherStandIn::pitch, " is not TIME:DEGREES with an elevation from -90 to 90"},
        {"STAGE", 0, emptyMass, &LauncherStandIn::stages,
         " is not TIME:KG with a mass from 0 to " + std::to_string(static_cast<int>(emptyMass)) + " kg"},
    };
    for (const PairsLine &l : lines)
        if (key == l.key) return &l;
    return nullptr;
}

void LauncherStandIn::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    char *line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        std::string l(line, strnlen(line, 4096));
        std::istringstream in(l);
        std::string key;
        in >> key;
        std::string why;  // what the line gives that the script does not take
        if (const PairsLine *pairs = pairsLine(key)) {
            const std::string bad = readPairs(in, pairs->low, pairs->high, &(this->*(pairs->field)));
            if (!bad.empty()) why = key + " entry " + quoted(bad) + pairs->form;
        } else if (key == "PAYLOAD") {
            in >> payloadName;
            // A payload read before the launcher is there now: its point is made before the host reads its
            // "ATTACHED" line.
            payloadPoint(nullptr);
        } else if (key == "TURN") {
            std::string from, to, more;
            in >> from >> to >> more;
            const auto t0 = files::parseNumber(from), t1 = files::parseNumber(to);
            if (!t0 || *t0 < 0 || (!to.empty() && !(t1 && *t1 > *t0)) || !more.empty()) {
                why = "TURN " + quoted(files::trim(l.substr(l.find(key) + key.size()))) +
                      " is not a time of 0 or more and an end after it";
            } else {
                turnTime = *t0;
                if (t1) turnEnd = *t1;
            }
        } else if (const NumberLine *number = numberLine(key)) {
            std::string word, more;
            in >> word >> more;
            const auto t = files::parseNumber(word);
            if (t && more.empty() && *t >= number->low && *t <= number->high)
                this->*(number->field) = *t;
            else
                why = key + " " + quoted(word + (more.empty() ? "" : " " + more)) + number->form;
        } else {
            ParseScenarioLineEx(line, status);
            continue;
        }
        linesAsRead.emplace_back(key, files::trim(l));
        if (!why.empty()) keepAsRead(key, why);
    }
}

void LauncherStandIn::keepAsRead(const std::string &key, const std::string &why) {
    reportKept(GetName(), why);
    keptKeys.insert(key);
}

bool LauncherStandIn::writeAsRead(FILEHANDLE scn, const char *key) const {
    if (keptKeys.count(key) == 0) return false;
    // Every line of the key as it stood, so what the script did not take is not lost.
    for (const auto &[k, text] : linesAsRead) {
        if (k != key) continue;
        char keyText[16];
        std::snprintf(keyText, sizeof keyText, "%s", key);
        std::string value = files::trim(text.substr(k.size()));
        oapiWriteScenario_string(scn, keyText, value.data());
    }
    return true;
}

void LauncherStandIn::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    if (!writeAsRead(scn, "THRUST")) writePairs(scn, "THRUST", script);
    if (!writeAsRead(scn, "PITCH")) writePairs(scn, "PITCH", pitch);
    if (!writeAsRead(scn, "TURN") && turnTime >= 0) {
        char key[] = "TURN", text[64];
        std::snprintf(text, sizeof text, turnEnd >= 0 ? "%g %g" : "%g", turnTime, turnEnd);
        oapiWriteScenario_string(scn, key, text);
    }
    if (!writeAsRead(scn, "STAGE")) writePairs(scn, "STAGE", stages);
    if (!writeAsRead(scn, "CUTOFF") && cutoffAltitude >= 0) writeNumber(scn, "CUTOFF", cutoffAltitude);
    if (!released) {
        if (!writeAsRead(scn, "PAYLOAD") && !payloadName.empty()) {
            char key[] = "PAYLOAD";
            oapiWriteScenario_string(scn, key, payloadName.data());
        }
        if (!writeAsRead(scn, "RELEASE") && releaseTime >= 0) writeNumber(scn, "RELEASE", releaseTime);
        if (!writeAsRead(scn, "SEPARATION") && separationSpeed != 1) writeNumber(scn, "SEPARATION", separationSpeed);
    }
    if (writeAsRead(scn, "SCRIPT_TIME")) return;
    // Written with all its digits, so the script goes on at the very time it stopped.
    char key[] = "SCRIPT_TIME";
    char value[64];
    std::snprintf(value, sizeof value, "%.17g", scriptTime());
    oapiWriteScenario_string(scn, key, value);
}

double LauncherStandIn::scriptTime() const { return scriptTimeAtLoad + oapiGetSimTime(); }

double LauncherStandIn::ownMass(double t) const {
    double dropped = 0;
    for (const auto &[when, kg] : stages)
        if (when <= t) dropped += kg;
    return std::fmax(emptyMass - dropped, keptMass);
}

void LauncherStandIn::clbkPostCreation() {
    // Every vessel of the scenario is there now: a payload that is none of them, or the launcher itself, is
    // not carried.
    if (keptKeys.count("PAYLOAD") == 0 && std::any_of(linesAsRead.begin(), linesAsRead.end(), [](const auto &l) {
            return l.first == "PAYLOAD";
        })) {
        const OBJHANDLE h = payloadName.empty() ? nullptr : oapiGetVesselByName(payloadName.data());
        if (h == nullptr || h == GetHandle()) {
            keepAsRead("PAYLOAD", "PAYLOAD " + quoted(payloadName) +
                                      (h == nullptr ? " names no vessel" : " is the launcher itself"));
            payloadName.clear();
        }
    }
    // Its engine lit first at the script's first level above 0: before that it stands on the pad; after, on
    // the ground, it came down and lies as it fell.
    const auto lit = std::find_if(script.begin(), script.end(), [](const auto &entry) { return entry.second > 0; });
    const bool onPad = lit == script.end() || scriptTime() < lit->first;
    if (GroundContact() && onPad) {
        // Standing on the pad: the engine axis points straight up, +y toward the heading the host set it to.
        VECTOR3 toward;
        GlobalRot(_V(0, 1, 0), toward);
        const VECTOR3 up = localVertical();
        toward = toward - up * dotp(toward, up);
        if (length(toward) < 1e-6) toward = std::fabs(up.z) < 0.9 ? crossp(up, crossp(_V(0, 0, 1), up)) : _V(1, 0, 0);
        toward = unit(toward);
        const VECTOR3 side = crossp(toward, up);
        SetRotationMatrix(_M(side.x, toward.x, up.x, side.y, toward.y, up.y, side.z, toward.z, up.z));
    }
    const bool holding = holdPayload();
    const ATTACHMENTHANDLE top = GetAttachmentHandle(false, 0);
    SetEmptyMass(ownMass(scriptTime()) + (holding ? oapiGetMass(GetAttachmentStatus(top)) : 0.0));
}

ATTACHMENTHANDLE LauncherStandIn::payloadPoint(OBJHANDLE *payload) {
    const OBJHANDLE h = payloadName.empty() ? nullptr : oapiGetVesselByName(payloadName.data());
    VESSEL *v = h != nullptr ? oapiGetVesselInterface(h) : nullptr;
    if (payload != nullptr) *payload = h;
    if (v == nullptr) return nullptr;
    // The point the payload hangs by is the launcher's to make, as the payload's own class defines none.
    ATTACHMENTHANDLE point = v->GetAttachmentHandle(true, 0);
    if (point == nullptr) point = v->CreateAttachment(true, _V(0, 0, 0), _V(0, 0, -1), _V(0, 1, 0), "LAUNCH");
    return point;
}

bool LauncherStandIn::holdPayload() {
    if (released || payloadName.empty()) return false;
    const ATTACHMENTHANDLE top = GetAttachmentHandle(false, 0);
    if (top == nullptr) return false;
    if (GetAttachmentStatus(top) != nullptr) return true;
    OBJHANDLE h = nullptr;
    const ATTACHMENTHANDLE point = payloadPoint(&h);
    return point != nullptr && AttachChild(h, top, point);
}

VECTOR3 LauncherStandIn::localVertical(double *distance) const {
    // Global positions are the solar system's: the place over the Earth is the one relative to it.
    VECTOR3 pos;
    oapiGetRelativePos(GetHandle(), GetSurfaceRef(), &pos);
    if (distance != nullptr) *distance = length(pos);
    return unit(pos);
}

void LauncherStandIn::steer(double t, double dt) {
    const bool turning = turnTime >= 0 && t >= turnTime && (turnEnd < 0 || t < turnEnd);
    if (pitch.empty() && turnTime < 0) return;
    MATRIX3 rot;
    GetRotationMatrix(rot);
    const VECTOR3 nose = mul(rot, _V(0, 0, 1)), top = mul(rot, _V(0, 1, 0));
    double r = 0;
    const VECTOR3 up = localVertical(&r);
    // The direction it flies toward across the ground: +y on the pad, the nose's once pitched over.
    VECTOR3 ahead = nose + top;
    ahead -= up * dotp(ahead, up);
    if (!(length(ahead) > 1e-9)) return;
    ahead = unit(ahead);
    double elevation = programmedElevation(pitch, t) * RAD;
    if (turning) {
        // The nose onto the flight path through the air: a negative angle of attack has the flight below it.
        const double path = std::asin(std::fmax(-1.0, std::fmin(1.0, dotp(nose, up)))) + GetAOA();
        // The path as it will be half a frame on, so a long frame flies the mean of its turn: gravity bends it
        // down, the curve of the Earth up.
        const double v = GetAirspeed(), g = GGRAV * oapiGetMass(GetSurfaceRef()) / (r * r);
        const double bend = v > 1 && r > 0 ? std::cos(path) * (v / r - g / v) : 0.0;
        elevation = std::fmax(-PI / 2, std::fmin(PI / 2, path + bend * dt / 2));
    }
    // The programme holds one elevation for long spells: its cosine and sine are kept for it.
    if (!steeredOnce || std::bit_cast<std::uint64_t>(elevation) != std::bit_cast<std::uint64_t>(steeringElevation)) {
        steeredOnce = true;
        steeringElevation = elevation;
        steeringCos = std::cos(elevation);
        steeringSin = std::sin(elevation);
    }
    const double c = steeringCos, s = steeringSin;
    const VECTOR3 z = ahead * c + up * s, y = ahead * s - up * c, x = crossp(y, z);
    SetRotationMatrix(_M(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z));
    SetAngularVel(_V(0, 0, 0));
}

void LauncherStandIn::clbkPreStep(double simt, double simdt, double) {
    // Frame times are sums of steps: the tolerance keeps an entry at 248 s from waiting for the frame after
    // 247.9999999, which a run reloaded on the way would not.
    constexpr double tolerance = 1e-6;
    const double start = scriptTimeAtLoad + simt;
    const double t = start + tolerance;
    // What happens at an instant falls in the frame nearest to it, not in the first frame after it: a long
    // frame is then early or late by half its length at most.
    const double middle = start + simdt / 2;
    const auto [level, scripted] = meanLevel(script, t, start + simdt - tolerance);
    double share = 1;  // the part of the frame the engine burns before its cut-off
    if (cutoffAltitude >= 0 && !cutOff) {
        double pe = 0;
        const OBJHANDLE body = GetPeDist(pe);
        const double height = body != nullptr ? pe - oapiGetSize(body) : 0.0;
        cutOff = body != nullptr && height >= cutoffAltitude;
        // The periapsis goes on rising at the last frame's pace: the engine stops where the frame reaches the
        // mark, not at the first frame's start past it, so a long frame does not overshoot.
        if (body != nullptr && !cutOff && periapsisTime >= 0 && start > periapsisTime && simdt > 0) {
            const double rise = (height - periapsisHeight) / (start - periapsisTime) * simdt;
            if (rise > cutoffAltitude - height) share = (cutoffAltitude - height) / rise;
        }
        periapsisHeight = height;
        periapsisTime = body != nullptr ? start : -1;
    }
    if (cutOff)
        SetThrusterGroupLevel(THGROUP_MAIN, 0);
    else if (scripted)
        SetThrusterGroupLevel(THGROUP_MAIN, level * share);
    if (share < 1) cutOff = true;

    bool holding = holdPayload();
    const ATTACHMENTHANDLE top = holding ? GetAttachmentHandle(false, 0) : nullptr;
    if (holding && releaseTime >= 0 && middle + tolerance >= releaseTime) {
        DetachChild(top, separationSpeed);
        released = true;
        holding = false;
    }
    // The payload's mass is the launcher's to carry: the host adds nothing for a child.
    SetEmptyMass(ownMass(middle + tolerance) + (holding ? oapiGetMass(GetAttachmentStatus(top)) : 0.0));
    steer(middle + tolerance, simdt);
}

int LauncherStandIn::clbkGeneric(int msgid, int prm, void *context) {
    calls.push_back(GenericCall{oapiGetSimTime(), msgid, prm, context});
    return 0;
}

}  // namespace hostsim
