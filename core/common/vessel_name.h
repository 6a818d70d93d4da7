// Names of the vessels a module creates: valid for the host (no blanks, which end a name in a scenario
// file's vessel line) and not taken by a vessel that exists.
#pragma once

#include <cstddef>

namespace core {

// Blanks become underscores.
void blanksToUnderscores(char *text);

// A name that a vessel has gets the first free number 1 to 399 after `separator`, the name cut so that the
// number fits in `size`; when all are taken the one with 399 is kept. A free name stays as it is.
void makeNameUnique(char *name, std::size_t size, const char *separator);

}  // namespace core
