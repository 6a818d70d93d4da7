// Scenario state of the long-range spacecraft: the shared reader and writer with this build's key table.
#include "long_range.h"

namespace longrange {

void kestrin::clbkSaveState(FILEHANDLE scn) { saveScenarioState(scn, core::longRangeScenarioKeys); }

void kestrin::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    loadScenarioState(scn, status, core::longRangeScenarioKeys);
}

}  // namespace longrange
