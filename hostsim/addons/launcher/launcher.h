// Stand-in launcher: a vessel class of the host ("LauncherStandIn") that flies as an outside launcher's
// module would, through the host API only. Its main engine follows a script of levels, its nose a pitch
// programme; it hangs its payload from its top by a point it makes on the payload (the payload's point 0 to
// a parent) and lets it go at a set time with a separation speed; it carries the payload's mass while it
// holds it, and records every generic message other vessels send it. Times are the script's own clock,
// which starts at the scenario's time 0 and goes on across a save and a reload. On the pad it stands on its
// tail, its +y toward its heading, which is also the direction it pitches over to. A payload listed before it
// in the scenario gets its point while the launcher reads its lines, so the payload's "ATTACHED" line hangs it
// there at load; one listed after it gets the point, and is hung, only in the launcher's post-creation, which
// the host runs after it has read (and, on a reloaded launch, reported) the payload's "ATTACHED" line.
// A line with a value the script does not take is reported as the host reports its own and saved as it stood;
// its good entries are flown, the bad one is not (a payload that names no vessel of the scenario, or the
// launcher itself, is carried by no one).
//   THRUST t:level t:level ...   main-engine level from each time on
//   PITCH t:deg t:deg ...        the nose's elevation above the horizon, straight between entries, held
//                                after the last (90, straight up, before the first)
//   TURN t [u]                   from t (until u) the nose follows the flight through the air (a gravity
//                                turn); after u the programme again
//   PAYLOAD NAME                 the vessel it carries from the start
//   RELEASE t                    when it lets the payload go
//   SEPARATION v                 the payload's speed away from it at release (m/s, default 1)
//   STAGE t:kg t:kg ...          at each t it drops a spent lower stage: kg of its empty mass go (it keeps
//                                at least 1 t of its own)
//   CUTOFF m                     its engine goes off for good once its periapsis is m above the ground (the
//                                script's levels no longer count); a launcher reloaded in such an orbit stays off
//   SCRIPT_TIME t                the script's clock when the scenario was saved (0 when absent)
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/host.h"

namespace hostsim {

class LauncherStandIn : public HostVessel {
public:
    static const char *className() { return "LauncherStandIn"; }
    static constexpr double emptyMass = 30000;  // kg, without its payload
    static constexpr double keptMass = 1000;    // kg of its own that no staging drops
    struct GenericCall {
        double time;
        int msgid;
        int prm;
        void *context;
    };

    using HostVessel::HostVessel;
    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkLoadStateEx(FILEHANDLE scn, void *status) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkPostCreation() override;
    void clbkPreStep(double simt, double simdt, double mjd) override;
    int clbkGeneric(int msgid, int prm, void *context) override;

    const std::vector<GenericCall> &genericCalls() const { return calls; }
    std::vector<std::pair<double, double>> script;  // time, level; sorted by time
    std::vector<std::pair<double, double>> pitch;   // time, elevation in degrees; sorted by time
    double turnTime = -1;
    double turnEnd = -1;  // none: to the end
    std::string payloadName;
    double releaseTime = -1;
    double separationSpeed = 1;
    std::vector<std::pair<double, double>> stages;  // time, kg dropped; sorted by time
    double cutoffAltitude = -1;                     // none
    double scriptTimeAtLoad = 0;  // the script's clock at the host's time 0

private:
    double scriptTime() const;
    // Its empty mass at script time t, without its payload.
    double ownMass(double t) const;
    // The payload's point to a parent, made when its class has none; null when the payload is not there.
    ATTACHMENTHANDLE payloadPoint(OBJHANDLE *payload);
    // Hangs the payload from its top when it is there and not yet held; true while it holds it.
    bool holdPayload();
    // The local vertical: the unit direction from the centre of the Earth it flies over (global orientation);
    // its distance from that centre (m) given where asked.
    VECTOR3 localVertical(double *distance = nullptr) const;
    // Points it as the programme or its flight path gives at t, the middle of a frame of dt seconds.
    void steer(double t, double dt);
    struct PairsLine;
    // The table entry of a key of "t:value" pairs; null for another key.
    static const PairsLine *pairsLine(const std::string &key);
    struct NumberLine;
    // The table entry of a key of one number; null for another key.
    static const NumberLine *numberLine(const std::string &key);
    // Reports a line the script does not take whole; its key's lines are then saved as they stood.
    void keepAsRead(const std::string &key, const std::string &why);
    // Writes the key's lines as read when one of them was not taken; false otherwise.
    bool writeAsRead(FILEHANDLE scn, const char *key) const;
    std::vector<std::pair<std::string, std::string>> linesAsRead;  // key, the line as it stood
    std::set<std::string> keptKeys;
    std::vector<GenericCall> calls;
    bool released = false;
    bool cutOff = false;
    // The periapsis height (m) at the last frame's start (script time, s; -1: none yet), for its pace.
    double periapsisHeight = 0, periapsisTime = -1;
    // The elevation steered to last (radians) and its cosine and sine.
    bool steeredOnce = false;
    double steeringElevation = 0, steeringCos = 1, steeringSin = 0;
};

}  // namespace hostsim
