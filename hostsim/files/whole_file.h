// Whole files in and out: a bounded read that never blocks or runs away on a folder, a device or a FIFO,
// and a save that replaces the old file only once the new one is whole.
#pragma once

#include <cstddef>
#include <string>

namespace hostsim::files {

// The largest scenario the host reads (a file of 50,000 vessels is about 10 MB).
constexpr size_t MAX_SCENARIO_BYTES = 64u << 20;

// Reads a regular file of at most maxBytes; false with a message for anything else (missing, a folder, a
// device, a FIFO, a larger file, a read error).
bool readRegularFile(const std::string &path, size_t maxBytes, std::string *content, std::string *error);

// Writes content to a temporary file in the target's folder, flushes it to the disk and closes it with every
// error checked, then renames it over the target. On failure the target is left as it was, the temporary is
// removed and the message says what failed. A symbolic link is written through (the link stays); a target
// that is not a regular file (a device, a pipe, a socket) is refused, never replaced.
bool replaceFile(const std::string &path, const std::string &content, std::string *error);

}  // namespace hostsim::files
