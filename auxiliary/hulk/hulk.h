// The hulk vessel: the passive remainder of a crewed spacecraft that ran out of oxygen or power. It keeps
// the outside shape, the cabin with its seated crew, four displays and six cockpit views, and no systems.
// Both hulk deliverables build this class; they differ only in the parameters of their own file.
#pragma once

#include "Orbitersdk.h"

namespace hulk {

struct HulkParams {
    const char *shipMesh;  // outside shape of the spacecraft this hulk replaces
    VECTOR3 shipOffset;
};

// Each deliverable defines this in its own parameter file.
extern const HulkParams buildParams;

class kestrin final : public VESSEL2 {
public:
    kestrin(OBJHANDLE hVessel, int flightModel);
    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSaveState(FILEHANDLE scn) override;
    bool clbkLoadVC(int id) override;
};

}  // namespace hulk
