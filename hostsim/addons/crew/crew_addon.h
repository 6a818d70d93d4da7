// Stand-in of the outside crew add-on: its files below the host's root folder (module and class file,
// version file, crew function folder) and its vessel class "UMmu".
//
// An EVA crew member of the class reads the member the crew client handed over in "config\UMmutmp.cfg".
// It starts at the exit point, usually inside the airlock it left; once it has been outside every open
// airlock and then stands inside one (a test or the runner moves it there), it asks to enter by carrying
// the member's values (age, second attribute, weight) on its last parent-side point "U-Mm". A transfer
// carrier ("UMmuT" + receiver) reads nothing: the client that creates it adds that point itself. A member
// is saved with its vessel, as the crew client saves its roster ("UMMUCREW ID-Name-age-attribute-weight",
// blanks as '_') with its EVA mesh ("UMMUMESH mesh"), and read back from them, so it can come aboard again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/host.h"
#include "world/records.h"

namespace hostsim::crew {

// What the add-on installs; the defaults are a current add-on with no crew function files.
struct CrewAddonLayout {
    bool module = true;                          // "modules\UMmu.dll" and its class file "Config\Vessels\UMmu.cfg"
    std::optional<std::string> version = "2.0";  // first line of "meshes\UMmu\ver.dtf"; none: no file
    std::vector<std::string> functionFiles;      // empty files in "config\UMMUIdConfig"
};

// The add-on's own reading of a 104-byte hand-over record.
struct CrewMemberRecord {
    std::string name;
    std::string mesh;
    int32_t age = 0;
    int32_t secondAttribute = 0;
    int32_t value = 0;
    int32_t weight = 0;
};

// False when the file is missing or shorter than a record.
bool readCrewMemberRecord(const std::string &path, CrewMemberRecord *record);
// The member of a saved "UMMUCREW" value (ID-Name-age-attribute-weight, blanks as '_'); false, with record
// unchanged, when the value is not of that form.
bool readCrewMemberValue(const std::string &value, CrewMemberRecord *record);

// The point every crew vessel of the add-on has first, by which a parent may carry it.
constexpr const char *crewSeatPointId = "UMmuSeat";
constexpr const char *enteringPointId = "U-Mm";

class CrewMemberVessel : public HostVessel {
public:
    enum class Walk { LeavingAirlock, Outside, AskingToEnter };

    CrewMemberVessel(OBJHANDLE hVessel, int flightModel);
    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSetStateEx(const void *status) override;
    void clbkLoadStateEx(FILEHANDLE scn, void *status) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;

    bool carrier() const { return isCarrier; }
    // The record read at creation or from the scenario's member lines; none for a carrier, or when the file
    // or the lines were missing.
    const std::optional<CrewMemberRecord> &record() const { return memberRecord; }
    Walk walk() const { return walkState; }

private:
    bool insideOpenAirlock() const;

    bool isCarrier = false;
    std::optional<CrewMemberRecord> memberRecord;
    Walk walkState = Walk::LeavingAirlock;
    ATTACHMENTHANDLE enteringPoint = nullptr;
};

// The add-on's files below the root folder, without its vessel class.
void layOutCrewAddon(Host &host, const CrewAddonLayout &layout = {});
void registerCrewVesselClass(Host &host);
// Both.
void installCrewAddon(Host &host, const CrewAddonLayout &layout = {});

}  // namespace hostsim::crew
