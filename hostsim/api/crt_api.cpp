// Stand-in for the Windows C runtime's file names: modules open files with the system's backslash names
// ("config\\UMmutmp.cfg"); their links route fopen and remove here, where the backslashes become folder
// separators, the case staying as spelled.
#include <cstdio>
#include <cstring>
#include <string>


namespace {

std::string windowsName(const char *name) {
    std::string n(name, strnlen(name, 4096));
    for (char &c : n)
        if (c == '\\') c = '/';
    return n;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) FILE *__wrap_fopen(const char *name, const char *mode) {
    if (name == nullptr || mode == nullptr) return nullptr;
    return std::fopen(windowsName(name).c_str(), mode);
}

extern "C" __attribute__((visibility("default"))) int __wrap_remove(const char *name) {
    if (name == nullptr) return -1;
    return std::remove(windowsName(name).c_str());
}
