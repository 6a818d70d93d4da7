// Parameters of the long-range spacecraft's hulk.
#include "hulk.h"

const hulk::HulkParams hulk::buildParams = {.shipMesh = "kestrin/Kestrin-LR", .shipOffset = {{0, 0, 0}}};
