// Modules loaded and unloaded as the real host does: with the first vessel of the class and after its last,
// a later vessel loading the module afresh; beside them, the stand-in of the graphics client, which exports
// the module entry names, and whose routines no module may reach.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host_fixture.h"

namespace {

using kestrin_test::HostTest;

class ModuleUnload : public HostTest {
protected:
    bool loaded(const std::string &module) { return host().module(module) != nullptr; }
    std::vector<std::string> probeLog() {
        std::vector<std::string> lines;
        std::string text = readFile("unload_probe.log");
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }
};

// The trap is set: the names resolve to the stand-in across the process, and a call to it is misuse.
TEST_F(ModuleUnload, GraphicsClientStandInExportsTheEntryNamesAndReportsACall) {
    failOnMisuse = false;
    for (const char *name : {"InitModule", "ExitModule"}) {
        auto routine = reinterpret_cast<void (*)(HINSTANCE)>(dlsym(RTLD_DEFAULT, name));
        ASSERT_NE(routine, nullptr) << name;
        Dl_info info{};
        ASSERT_NE(dladdr(reinterpret_cast<void *>(routine), &info), 0) << name;
        EXPECT_NE(std::string(info.dli_fname).find("graphics_client"), std::string::npos) << info.dli_fname;
        const size_t before = host().misuse().size();
        routine(nullptr);
        ASSERT_EQ(host().misuse().size(), before + 1) << name;
        EXPECT_NE(host().misuse().back().find(name), std::string::npos) << host().misuse().back();
    }
}

// A module goes after its class's last vessel, its own exit routine (if any, and nothing else) run; the next
// vessel loads it afresh: InitModule again, its module-wide count of vessels started again.
TEST_F(ModuleUnload, ModuleGoesWithItsLastVesselAndComesBackAfresh) {
    for (const bool ownExit : {true, false}) {
        hostsim::HostOptions options;
        options.moduleDir = KESTRIN_PROBE_MODULE_DIR;
        startHost(options);  // the host it replaces unloads what it had
        writeFile("unload_probe.log", "");
        const std::string probe = ownExit ? "unload_probe_with_exit" : "unload_probe_without_exit";
        OBJHANDLE a = host().createVessel("A", probe);
        OBJHANDLE b = host().createVessel("B", probe);
        ASSERT_TRUE(a != nullptr && b != nullptr) << probe;
        ASSERT_TRUE(oapiDeleteVessel(a));
        host().step(0.1);
        EXPECT_TRUE(loaded(probe)) << "one vessel of the class is left";
        ASSERT_TRUE(oapiDeleteVessel(b));
        host().step(0.1);
        EXPECT_FALSE(loaded(probe));
        ASSERT_NE(host().createVessel("C", probe), nullptr) << probe;
        EXPECT_TRUE(loaded(probe));
        std::vector<std::string> expected = {"init", "vessel 1", "vessel 2", "exit", "init", "vessel 1"};
        if (!ownExit) expected.erase(expected.begin() + 3);
        EXPECT_EQ(probeLog(), expected) << probe;
        EXPECT_TRUE(host().misuse().empty()) << probe << ": " << host().misuse().front();
    }
}

// A module file without ovcExit gives no vessel of its class an object of the module, however often the class
// is asked for: the file is refused with the reason, and each vessel is made a plain vessel of the host.
TEST_F(ModuleUnload, ModuleWithoutOvcExitIsRefusedForEveryVessel) {
    failOnMisuse = false;
    hostsim::HostOptions options;
    options.moduleDir = KESTRIN_PROBE_MODULE_DIR;
    startHost(options);
    writeFile("unload_probe.log", "");
    std::string text = "BEGIN_SHIPS\n";
    for (const char *name : {"A", "B"})
        text += std::string(name) + ":unload_probe_without_ovcexit\n  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n"
                "  RVEL 0 7730 0\nEND\n";
    std::string error;
    ASSERT_TRUE(host().loadScenarioText(text + "END_SHIPS\n", &error)) << error;
    host().step(0.1);
    for (const char *name : {"A", "B"}) {
        ASSERT_NE(host().vessel(name), nullptr) << name;
        EXPECT_EQ(host().vessel(name)->module, nullptr) << name;
    }
    EXPECT_EQ(probeLog(), std::vector<std::string>{"init"}) << "no vessel object made";
    EXPECT_EQ(host().misuse(), std::vector<std::string>{"module unload_probe_without_ovcexit lacks ovcInit or ovcExit"});
}

// Our modules without exit routines (the pad plumes, the fairing half) and with one, unloaded beside the
// stand-in: none reaches its routines (the fixture fails the test for the misuse it would record).
TEST_F(ModuleUnload, OurModulesUnloadWithoutReachingTheGraphicsClient) {
    for (const char *module : {"plumeventa", "plumeventb", "plumeventc", "ZUK7_f1", "kestrinLRUV"}) {
        OBJHANDLE h = host().createVessel(std::string("V-") + module, module);
        ASSERT_NE(h, nullptr) << module;
        EXPECT_TRUE(loaded(module));
        host().step(0.1);
        ASSERT_TRUE(oapiDeleteVessel(h));
        host().step(0.1);
        EXPECT_FALSE(loaded(module));
        EXPECT_TRUE(host().misuse().empty()) << module << ": " << host().misuse().front();
    }
}

}  // namespace
