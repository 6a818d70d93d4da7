// Smoke emitters of the second pad plume.
#include "plume.h"

namespace {
const VECTOR3 smoke[] = {{{-11.4, 26.3, 4}}, {{12.5, 26.3, 4}}, {{-3, 52, 3}}};
}

const pad_plume::PlumeParams pad_plume::buildParams = {smoke, sizeof smoke / sizeof smoke[0]};
