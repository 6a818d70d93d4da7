// Parameters of the short-range spacecraft's hulk.
#include "hulk.h"

const hulk::HulkParams hulk::buildParams = {.shipMesh = "kestrin/Kestrin-sR", .shipOffset = {{0, 0, 1.5}}};
