// Module loading by vessel class (start-up initialisers attributed to the module, the glue's hand-off,
// InitModule, the entry points) and the check of the call order the host keeps with every vessel.
#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "files/paths.h"
#include "loader/graphics_client.h"
#include "world/world.h"

#ifndef HOSTSIM_DEFAULT_MODULE_DIR
#define HOSTSIM_DEFAULT_MODULE_DIR "modules"
#endif

void hostsimGraphicsClientCalled(const char *routine) {
    if (hostsim::World *w = hostsim::World::current())
        w->misuse(std::string("the graphics client's ") + (routine != nullptr ? routine : "?") +
                  " was called: a module reached for another library's entry point");
}

namespace hostsim {

void World::loadGraphicsClient() {
#ifdef HOSTSIM_GRAPHICS_CLIENT
    // Its symbols visible to every library loaded after it, as the real host's graphics client's are.
    graphicsClient = dlopen(HOSTSIM_GRAPHICS_CLIENT, RTLD_NOW | RTLD_GLOBAL);
    if (graphicsClient == nullptr) {
        const char *err = dlerror();
        misuse(std::string("the graphics client stand-in failed to load: ") + (err != nullptr ? err : "unknown error"));
    }
#endif
}

bool safeClassName(const std::string &name) {
    if (name.empty() || name.size() > 255) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return name != "." && name != "..";
}

std::string defaultModuleDir() { return HOSTSIM_DEFAULT_MODULE_DIR; }

Module *World::moduleByInstance(HINSTANCE h) {
    for (auto &m : modules)
        if (m->hinst == h && h != nullptr) return m.get();
    return nullptr;
}

bool World::handOverLibrary(HINSTANCE instance) {
    if (loadingModule == nullptr) return false;
    loadingModule->hinst = instance;
    return true;
}

void World::checkStartUpRegistration(const std::string &what) {
    if (loadingModule != nullptr && loadingModule->hinst != nullptr)
        misuse("start-up order: module " + loadingModule->name + " registered " + what + " after InitLib");
}

Module *World::moduleForClass(const std::string &className) {
    if (auto known = moduleByName.find(className); known != moduleByName.end())
        return known->second->ovcInit != nullptr ? known->second : nullptr;
    if (!safeClassName(className)) return nullptr;
    std::string path = moduleDir + "/" + className + ".so";
    std::error_code ec;
    auto m = std::make_unique<Module>();
    m->name = className;
    m->path = path;
    m->info.name = className;
    Module *mod = m.get();
    modules.push_back(std::move(m));  // a class without a module file is remembered as such
    moduleByName[className] = mod;
    if (!std::filesystem::exists(path, ec)) return nullptr;

    Module *outer = loadingModule;
    loadingModule = mod;
    mod->dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    loadingModule = outer;
    // Loaded with no vessel yet: unloaded again should none be made.
    if (mod->dl != nullptr) modulesIdle = true;
    if (mod->dl == nullptr) {
        const char *err = dlerror();
        misuse("module " + className + " failed to load: " + (err != nullptr ? err : "unknown error"));
        return nullptr;
    }
    mod->ovcInit = reinterpret_cast<VESSEL *(*)(OBJHANDLE, int)>(dlsym(mod->dl, "ovcInit"));
    mod->ovcExit = reinterpret_cast<void (*)(VESSEL *)>(dlsym(mod->dl, "ovcExit"));
    mod->getModuleVersion = reinterpret_cast<int (*)()>(dlsym(mod->dl, "GetModuleVersion"));
    mod->moduleDate = reinterpret_cast<const char *(*)()>(dlsym(mod->dl, "ModuleDate"));
    if (mod->hinst == nullptr) misuse("module " + className + " did not hand its instance to InitLib");
    if (auto initModule = reinterpret_cast<void (*)(HINSTANCE)>(dlsym(mod->dl, "InitModule"))) {
        initModule(mod->hinst);
        mod->info.initModuleCalled = true;
    }
    if (mod->ovcInit == nullptr || mod->ovcExit == nullptr) {
        misuse("module " + className + " lacks ovcInit or ovcExit");
        mod->ovcInit = nullptr;  // no vessel is made of it
        return nullptr;
    }
    event("module", "loaded " + className);
    return mod;
}

void World::unloadIdleModules() {
    modulesIdle = false;
    std::vector<std::unique_ptr<Module>> idle;
    for (auto &m : modules)
        if (m->dl != nullptr && m->vessels == 0) idle.push_back(std::move(m));
    if (idle.empty()) return;
    modules.erase(std::remove(modules.begin(), modules.end(), nullptr), modules.end());
    for (auto &m : idle) {
        moduleByName.erase(m->name);  // the next vessel of the class loads it afresh
        unloadModule(*m, true);
    }
}

void World::unloadModule(Module &m, bool report) {
    // What the host keeps that leads into the module: the input box's callback (the vessels' objects,
    // airfoil functions, drag levels and animation transforms went with the vessels).
    if (box.owner == &m) box = InputBox{};
    const bool reported = m.ovcInit != nullptr;  // loaded as a module that makes vessels
    // Its exit routine runs inside: whatever it asks of the host waits, as in a callback.
    ++callbackDepth;
    dlclose(m.dl);
    --callbackDepth;
    m.dl = nullptr;
    m.ovcInit = nullptr;
    m.ovcExit = nullptr;
    m.getModuleVersion = nullptr;
    m.moduleDate = nullptr;
    if (report && reported) event("module", "unloaded " + m.name);
}

bool World::classExists(const std::string &className) {
    if (hostClasses.count(className) != 0 || moduleForClass(className) != nullptr) return true;
    if (!safeClassName(className)) return false;
    // The host's class file, which names the module if there is one and holds the class's generic values.
    const std::string path = files::mapPath(opts.rootDir, "Config\\Vessels\\" + className + ".cfg");
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool World::mayCall(Vessel &v, const char *callback) {
    if (v.deleteRequested) return false;
    // Names compared by length first: the frequent callbacks differ in length from the creation ones.
    const std::string_view cb(callback);
    const auto is = [cb](std::string_view name) { return cb == name; };
    const auto &log = v.callLog;
    // The log holds the creation sequence, all the check needs: after it, a callback only needs the vessel ready.
    bool creation = true;
    bool ok = true;
    if (is("clbkSetClassCaps")) {
        ok = log.empty();
    } else if (is("clbkLoadStateEx") || is("clbkSetStateEx")) {
        ok = log.size() == 1 && log[0] == "clbkSetClassCaps";
    } else if (is("clbkPostCreation")) {
        ok = log.size() == 2 && (log[1] == "clbkLoadStateEx" || log[1] == "clbkSetStateEx");
    } else {
        creation = false;
        ok = v.ready;
    }
    if (!ok) {
        if (opts.checkCallOrder)
            misuse(std::string("call order: ") + callback + " on " + v.name + " out of sequence");
        return false;
    }
    if (creation) {
        if (log.empty()) v.callLog.reserve(3);  // the whole creation sequence, in one allocation
        v.callLog.push_back(callback);
    }
    return true;
}

}  // namespace hostsim
