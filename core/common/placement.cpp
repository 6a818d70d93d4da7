// The state record of a vessel made beside another, through the other's frame as the host gives it.
#include "core/common/placement.h"

namespace core {

VESSELSTATUS statusBeside(const VESSEL &other, const VECTOR3 &offset, const VECTOR3 &push, NewVesselStart start) {
    VESSELSTATUS status;
    other.GetStatus(status);
    if (start == NewVesselStart::FromOther) {
        status.flag[0] = 1;
    } else {
        status.fuel = 1.0;
        status.eng_main = 0.0;
        status.eng_hovr = 0.0;
        status.status = 0;
    }
    other.Local2Rel(offset, status.rpos);
    VECTOR3 pushGlobal;
    other.GlobalRot(push, pushGlobal);
    status.rvel += pushGlobal;
    return status;
}

}  // namespace core
