// The launcher stand-in's flight: a scripted engine and pitch programme, a payload hung from its top and let
// go, and the record of messages; everything through the host API, as an outside module would.
#include "addons/launcher/launcher.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "files/text.h"

namespace hostsim {

namespace {

// "t:value" pairs, sorted by time; pairs that are not two numbers, or whose value is outside low..high, are
// left out.
void readPairs(std::istringstream &in, double low, double high, std::vector<std::pair<double, double>> *out) {
    std::string pair;
    while (in >> pair) {
        const size_t colon = pair.find(':');
        const auto t = colon == std::string::npos ? std::nullopt : files::parseNumber(pair.substr(0, colon));
        const auto value = colon == std::string::npos ? std::nullopt : files::parseNumber(pair.substr(colon + 1));
        if (t && value && *value >= low && *value <= high) out->emplace_back(*t, *value);
    }
    std::sort(out->begin(), out->end());
}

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

void LauncherStandIn::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    char *line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        std::string l(line, strnlen(line, 4096));
        std::istringstream in(l);
        std::string key;
        in >> key;
        if (key == "THRUST") {
            readPairs(in, 0, 1, &script);
        } else if (key == "PITCH") {
            readPairs(in, -90, 90, &pitch);
        } else if (key == "STAGE") {
            readPairs(in, 0, emptyMass, &stages);
        } else if (key == "PAYLOAD") {
            in >> payloadName;
            // A payload read before the launcher is there now: its point is made before the host reads its
            // "ATTACHED" line.
            payloadPoint(nullptr);
        } else if (key == "TURN") {
            std::string from, to;
            in >> from >> to;
            const auto t0 = files::parseNumber(from), t1 = files::parseNumber(to);
            if (t0) turnTime = *t0;
            if (t0 && t1 && *t1 > *t0) turnEnd = *t1;
        } else if (key == "RELEASE" || key == "SCRIPT_TIME" || key == "SEPARATION" || key == "CUTOFF") {
            std::string word;
            in >> word;
            const auto t = files::parseNumber(word);
            if (!t) continue;
            if (key == "RELEASE") releaseTime = *t;
            if (key == "SCRIPT_TIME") scriptTimeAtLoad = *t;
            if (key == "SEPARATION" && *t >= 0 && *t <= 1000) separationSpeed = *t;
            if (key == "CUTOFF" && *t >= 0) cutoffAltitude = *t;
        } else {
            ParseScenarioLineEx(line, status);
        }
    }
}

void LauncherStandIn::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
    writePairs(scn, "THRUST", script);
    writePairs(scn, "PITCH", pitch);
    if (turnTime >= 0) {
        char key[] = "TURN", text[64];
        std::snprintf(text, sizeof text, turnEnd >= 0 ? "%g %g" : "%g", turnTime, turnEnd);
        oapiWriteScenario_string(scn, key, text);
    }
    writePairs(scn, "STAGE", stages);
    if (cutoffAltitude >= 0) writeNumber(scn, "CUTOFF", cutoffAltitude);
    if (!released) {
        if (!payloadName.empty()) {
            char key[] = "PAYLOAD";
            oapiWriteScenario_string(scn, key, payloadName.data());
        }
        if (releaseTime >= 0) writeNumber(scn, "RELEASE", releaseTime);
        if (separationSpeed != 1) writeNumber(scn, "SEPARATION", separationSpeed);
    }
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
    // Its engine lit first at the script's first level above 0: before that it stands on the pad; after, on
    // the ground, it came down and lies as it fell.
    const auto lit = std::find_if(script.begin(), script.end(), [](const auto &entry) { return entry.second > 0; });
    const bool onPad = lit == script.end() || scriptTime() < lit->first;
    if (GroundContact() && onPad) {
        // Standing on the pad: the engine axis points straight up, +y toward the heading the host set it to.
        VECTOR3 pos, toward;
        GetGlobalPos(pos);
        GlobalRot(_V(0, 1, 0), toward);
        const VECTOR3 up = unit(pos);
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

void LauncherStandIn::steer(double t) {
    const bool turning = turnTime >= 0 && t >= turnTime && (turnEnd < 0 || t < turnEnd);
    if (pitch.empty() && turnTime < 0) return;
    VECTOR3 pos;
    MATRIX3 rot;
    GetGlobalPos(pos);  // the Earth's centre is the global origin
    GetRotationMatrix(rot);
    const VECTOR3 nose = mul(rot, _V(0, 0, 1)), top = mul(rot, _V(0, 1, 0));
    const VECTOR3 up = unit(pos);
    // The direction it flies toward across the ground: +y on the pad, the nose's once pitched over.
    VECTOR3 ahead = nose + top;
    ahead -= up * dotp(ahead, up);
    if (!(length(ahead) > 1e-9)) return;
    ahead = unit(ahead);
    double elevation = programmedElevation(pitch, t) * RAD;
    if (turning) {
        // The nose onto the flight path through the air: a negative angle of attack has the flight below it.
        elevation = std::asin(std::fmax(-1.0, std::fmin(1.0, dotp(nose, up)))) + GetAOA();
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
    if (cutoffAltitude >= 0 && !cutOff) {
        double pe = 0;
        const OBJHANDLE body = GetPeDist(pe);
        cutOff = body != nullptr && pe - oapiGetSize(body) >= cutoffAltitude;
    }
    if (cutOff)
        SetThrusterGroupLevel(THGROUP_MAIN, 0);
    else if (scripted)
        SetThrusterGroupLevel(THGROUP_MAIN, level);

    bool holding = holdPayload();
    const ATTACHMENTHANDLE top = holding ? GetAttachmentHandle(false, 0) : nullptr;
    if (holding && releaseTime >= 0 && t >= releaseTime) {
        DetachChild(top, separationSpeed);
        released = true;
        holding = false;
    }
    // The payload's mass is the launcher's to carry: the host adds nothing for a child.
    SetEmptyMass(ownMass(t) + (holding ? oapiGetMass(GetAttachmentStatus(top)) : 0.0));
    steer(t);
}

int LauncherStandIn::clbkGeneric(int msgid, int prm, void *context) {
    calls.push_back(GenericCall{oapiGetSimTime(), msgid, prm, context});
    return 0;
}

}  // namespace hostsim
