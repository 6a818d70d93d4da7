// Host calls the crew client needs beyond the vessel interface: a vessel's empty mass by handle.
#include "world/world.h"

using hostsim::Vessel;
using hostsim::World;

double oapiGetEmptyMass(OBJHANDLE hVessel) {
    World *w = World::current();
    Vessel *v = w != nullptr ? w->vessel(hVessel, "oapiGetEmptyMass") : nullptr;
    return v != nullptr ? v->emptyMass : 0.0;
}

void oapiSetEmptyMass(OBJHANDLE hVessel, double mass) {
    World *w = World::current();
    if (Vessel *v = w != nullptr ? w->vessel(hVessel, "oapiSetEmptyMass") : nullptr) v->emptyMass = mass;
}
