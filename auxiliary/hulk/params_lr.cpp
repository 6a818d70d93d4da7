// Parameters of the long-range spacecraft's hulk.
#include "hulk.h"

const hulk::HulkParams hulk::buildParams = {"kestrin/Kestrin-LR", {{0, 0, 0}}};
