// A host surface made from a bitmap of the module's resources.
#pragma once

#include "Orbitersdk.h"

namespace core {

// Null when the module instance or the bitmap is missing.
SURFHANDLE surfaceOfBitmap(HINSTANCE instance, int resource);

}  // namespace core
