// A vessel's host lines as a whole: what the lines read give to its state and to the state record its
// module receives, and the lines the host writes back for a vessel it flies, each where its key stood.
#pragma once

#include <bitset>
#include <map>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "files/vessel_lines.h"

namespace hostsim::files {

// A docking link as a "DOCKINFO" entry gives it: this vessel's port, the mate's port and name.
struct DockEntry {
    UINT port = 0;
    UINT matePort = 0;
    std::string mate;
    std::string text;  // the entry as it stood ("0:1,Mate")
};

// The "port:matePort,MateName" entries of a DOCKINFO line (its key first); each malformed entry is left out
// and goes to refused as it stood.
void readDockEntries(const std::string &line, std::vector<DockEntry> *links, std::vector<std::string> *refused);

// An attachment as an "ATTACHED" line gives it: the child's point (to parent) i by which it hangs from the
// parent's point (to child) j, and the parent's name.
struct AttachEntry {
    UINT childPoint = 0;
    UINT parentPoint = 0;
    std::string parent;
    std::string text;  // the entry as it stood ("0:1,Parent")
};

// The entry of an "ATTACHED i:j,PARENT" line (its key first); false when the line is not of that form.
bool readAttachEntry(const std::string &line, AttachEntry *entry);

// What a vessel's host lines gave: position (m), velocity (m/s), attitude and its rates (radians), surface
// position and heading (degrees), tank and thrust levels by index, and which of the lines there were.
struct ReadState {
    bool landed = false;
    VECTOR3 rpos{}, rvel{}, arot{}, vrot{};
    double lng = 0, lat = 0, heading = 0;
    std::map<int, double> prpLevels;
    std::map<int, double> thLevels;
    int rcsMode = -1;
    bool hasStatus = false, hasRpos = false, hasRvel = false, hasPos = false, hasElements = false;
    std::string status, body;  // "Orbiting", "Moon"
    std::map<int, LevelEntry> prpEntries, thEntries;  // the level entries as read
    std::string navFrequencies;  // NAVFREQ's values as read; empty without the line
};

// One host line into the state and into the record the module is handed (angles in radians there). Docking
// entries and lines the host does not model leave both as they are.
void applyVesselLine(const VesselLine &line, ReadState *state, VESSELSTATUS2 *record);

// The state the host writes for a vessel it flies: landed at a surface position (degrees) and heading, or
// in flight with its attitude (degrees) and rotation (degrees per second); levels by index, the levels it
// keeps for tanks and thrusters it does not have, and its docking entries (" 0:1,Mate ...") in order.
struct FlownState {
    bool landed = false;
    double lng = 0, lat = 0, heading = 0;
    double altitude = 0;  // landed: of its centre above the surface (m); arot then against the horizon
    VECTOR3 rpos{}, rvel{}, arot{}, vrot{};
    int rcsMode = RCS_ROT;
    std::vector<double> prpLevels, thLevels;
    std::map<int, LevelEntry> keptPrpLevels, keptThLevels;
    std::string dockEntries;
    std::string attachEntry;  // "0:1,Parent", or empty
    std::string navFrequencies = "0 0";  // the navigation receivers' channels
};

// One of the host's lines, without its indentation.
struct OwnLine {
    VesselKey key;
    std::string text;
};

// The host's lines for the state, in the host's own key order.
std::vector<OwnLine> ownLines(const FlownState &state);

// A line of the vessel's block as read: a host key's slot, or a line kept as it stood (Other).
struct LayoutLine {
    VesselKey key = VesselKey::Other;
    std::string raw;
};

// Host keys whose lines are written back as they stood (a class with nothing to apply them to).
using KeySet = std::bitset<static_cast<size_t>(VesselKey::Other) + 1>;

// Appends the vessel's lines to out: each own line in the slot of its key as read (as it stood when its words
// are unchanged), the host's lines the block did not have after the last slot it had, ahead of the kept lines
// that followed; the keys in keptAsRead and every other line as they stood.
void writeVesselLines(const std::vector<LayoutLine> &layout, std::vector<OwnLine> own, const KeySet &keptAsRead,
                      std::string *out);
// Appends the block as it was read.
void writeLinesAsRead(const std::vector<LayoutLine> &layout, std::string *out);

}  // namespace hostsim::files
