// Start-up glue linked into every module: hands the module handle to the host at load, calls the
// module's exit routine at unload, and answers the version queries. SDK_GLUE_DATE is the date of the
// glue release a module is linked against.
#include <dlfcn.h>

#include "Orbitersdk.h"
#include "glue_imports.h"

#ifndef SDK_GLUE_DATE
#error "SDK_GLUE_DATE must name the glue release date"
#endif

extern "C" {
// Looked up in the module itself; a module exports at most one of them.
__attribute__((weak)) void ExitModule(HINSTANCE hModule);
__attribute__((weak)) void opcDLLExit(HINSTANCE hModule);
}

namespace {

HINSTANCE moduleHandle() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&moduleHandle), &info) == 0) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

// Listed last among a module's sources, so the module's own initialisers run before the hand-off.
__attribute__((constructor)) void glueAttach() { InitLib(moduleHandle()); }

__attribute__((destructor)) void glueDetach() {
    if (ExitModule)
        ExitModule(moduleHandle());
    else if (opcDLLExit)
        opcDLLExit(moduleHandle());
}

}  // namespace

DLLCLBK int GetModuleVersion() {
    static const int version = Date2Int(SDK_GLUE_DATE);
    return version;
}

DLLCLBK const char *ModuleDate() { return __DATE__; }
