// Start-up glue linked into every module: hands the module handle to the host at load, calls the
// module's exit routine at unload, and answers the version queries. SDK_GLUE_DATE is the date of the
// glue release a module is linked against.
#include <dlfcn.h>

#include "Orbitersdk.h"
#include "glue_imports.h"

#ifndef SDK_GLUE_DATE
#error "SDK_GLUE_DATE must name the glue release date"
#endif

namespace {

using ExitRoutine = void (*)(HINSTANCE);

// The module's own exit routine, found at load; none when the module exports none.
ExitRoutine exitRoutine = nullptr;

HINSTANCE moduleHandle() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&moduleHandle), &info) == 0) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

// The routine the module itself exports under the name, or null. Other libraries in the process export the
// same names (the host's graphics client exports "ExitModule"): a reference by name would bind to theirs,
// and a lookup through the module's handle also searches the libraries it depends on, so only a routine
// that lies in the module is taken.
ExitRoutine ownExport(void *self, const void *base, const char *name) {
    void *routine = dlsym(self, name);
    Dl_info info{};
    if (routine == nullptr || dladdr(routine, &info) == 0 || info.dli_fbase != base) return nullptr;
    return reinterpret_cast<ExitRoutine>(routine);
}

void findExitRoutine() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&moduleHandle), &info) == 0 || info.dli_fname == nullptr) return;
    // The module is being loaded: this finds it without loading anything.
    void *self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (self == nullptr) return;
    exitRoutine = ownExport(self, info.dli_fbase, "ExitModule");
    if (exitRoutine == nullptr) exitRoutine = ownExport(self, info.dli_fbase, "opcDLLExit");
    dlclose(self);
}

// Listed last among a module's sources, so the module's own initialisers run before the hand-off.
__attribute__((constructor)) void glueAttach() {
    InitLib(moduleHandle());
    findExitRoutine();
}

__attribute__((destructor)) void glueDetach() {
    if (exitRoutine != nullptr) exitRoutine(moduleHandle());
}

}  // namespace

DLLCLBK int GetModuleVersion() {
    static const int version = Date2Int(SDK_GLUE_DATE);
    return version;
}

DLLCLBK const char *ModuleDate() { return __DATE__; }
