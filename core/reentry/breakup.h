// Parts of a re-entry body that leave as vessels of their own: the whole body broken into debris under
// overload, and the drogue canopies cut away when the main chute opens. The re-entry vehicle and the
// capsules call both.
#pragma once

#include "Orbitersdk.h"

namespace core {

// Five pieces of debris from the body's state, then the host is asked to delete the body: the caller
// returns from its step at once and touches the vessel no more.
void BreakUp(VESSEL &body);

// The four drogue canopies as chute vessels thrown ahead along the body's +z axis, each dressed in the
// jettisoned canopy mesh. The caller keeps running and keeps the flag that makes this one-shot.
void JettisonDrogues(VESSEL &body);

}  // namespace core
