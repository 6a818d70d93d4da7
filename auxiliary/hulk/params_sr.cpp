// Parameters of the short-range spacecraft's hulk.
#include "hulk.h"

const hulk::HulkParams hulk::buildParams = {"kestrin/Kestrin-sR", {{0, 0, 1.5}}};
