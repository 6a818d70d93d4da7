// The upper stage module's module-wide state.
#include "stage.h"

namespace upperstage {

StageModuleState &moduleWideState() {
    static StageModuleState state;
    return state;
}

}  // namespace upperstage
