// Mapping of the system's file names ("Config\\UMmutmp.cfg", "Kestrin\\Aj10exhaust") onto the host's
// root folder: backslashes become separators, the case stays as the system spells it.
#pragma once

#include <string>

#include "Orbitersdk.h"

namespace hostsim::files {

// The folder of a path root below the root folder ("" for ROOT, "Config" for CONFIG, ...).
std::string rootFolder(PathRoot root);

// Real path of a system file name below rootDir, or "" when the name is unsafe (absolute, a ".."
// component, empty, or longer than 1024 characters).
std::string mapPath(const std::string &rootDir, const std::string &systemName, PathRoot root = ROOT);

}  // namespace hostsim::files
