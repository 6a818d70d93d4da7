// Scenario state of the short-range spacecraft: the shared reader and writer with this build's key order.
#include "short_range.h"

namespace shortrange {

void kestrin::clbkSaveState(FILEHANDLE scn) { saveScenarioState(scn, core::shortRangeScenarioKeys); }

void kestrin::clbkLoadStateEx(FILEHANDLE scn, void *status) {
    loadScenarioState(scn, status, core::shortRangeScenarioKeys);
}

}  // namespace shortrange
