// Umbrella header of the host API: the only host header a module includes.
#pragma once

#include "orbiter/types.h"
#include "orbiter/vessel.h"
#include "orbiter/oapi.h"
