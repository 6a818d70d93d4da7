// Stand-in launcher: a vessel class of the host ("LauncherStandIn") with one main engine whose level
// follows a script from its scenario lines, which can carry a payload vessel and release it at a set
// time, and which records every generic message other vessels send it. Times are the script's own clock,
// which starts at the scenario's time 0 and goes on across a save and a reload. On the pad it stands on
// its tail, its +y toward its heading.
//   THRUST t:level t:level ...   main-engine level from each time on
//   PAYLOAD NAME                 the vessel it carries from the start
//   RELEASE t                    when it lets the payload go
//   SCRIPT_TIME t                the script's clock when the scenario was saved (0 when absent)
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "control/host.h"

namespace hostsim {

class LauncherStandIn : public HostVessel {
public:
    static const char *className() { return "LauncherStandIn"; }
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
    std::string payloadName;
    double releaseTime = -1;
    double scriptTimeAtLoad = 0;  // the script's clock at the host's time 0

private:
    double scriptTime() const;
    std::vector<GenericCall> calls;
    bool carrying = false;
    bool released = false;
};

}  // namespace hostsim
