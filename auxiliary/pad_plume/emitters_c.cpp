// Smoke emitter of the third pad plume.
#include "plume.h"

namespace {
const VECTOR3 smoke[] = {{{-3, 35, 3}}};
}

const pad_plume::PlumeParams pad_plume::buildParams = {smoke, sizeof smoke / sizeof smoke[0]};
