// What the start-up glue calls in the host. Not in the host's public headers: the glue declares what it
// uses, and the host exports it under these names.
#pragma once

#include "orbiter/types.h"

// The glue passes the module handle to the host when the module loads.
OAPIFUNC void InitLib(HINSTANCE hModule);
// The host's conversion of a compiler date ("Aug 28 2016") into a version number.
OAPIFUNC int Date2Int(const char *date);
