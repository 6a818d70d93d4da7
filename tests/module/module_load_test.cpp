// Three modules in one host run (the long-range spacecraft and both hulks): each keeps its own
// start-up registrations, its own module-wide state and its own entry points.
#include <dlfcn.h>

#include <regex>
#include <string>
#include <vector>

#include "glue/glue_imports.h"
#include "host_fixture.h"

namespace {

class ModuleLoadTest : public kestrin_test::HostTest {
protected:
    // Every test starts with the three vessels present, named "Ship-" plus their class. A failed
    // assertion here ends the set-up, and GoogleTest then skips the test body.
    void SetUp() override {
        HostTest::SetUp();
        hostsim::Placement apart;
        for (const char *cls : {"kestrinLR", "kestrinLRUV", "kestrinSRUV"}) {
            ASSERT_NE(host().createVessel(std::string("Ship-") + cls, cls, apart), nullptr) << cls;
            ASSERT_NE(host().module(cls), nullptr) << "module " << cls << " not loaded";
            apart.pos.y += 1000;  // keep them clear of each other
        }
    }

    // Gives an empty string when the vessel or its first mesh is absent, so the caller's
    // comparison fails with a readable message and nothing null is dereferenced.
    std::string shipMeshOf(const std::string &vesselName) {
        const hostsim::Vessel *v = host().vessel(vesselName);
        if (v == nullptr || v->meshes.empty() || !v->meshes[0]) return {};
        return host().meshName(v->meshes[0]->mesh);
    }
};

TEST_F(ModuleLoadTest, EachModuleRegistersItsOwnExhaustTextures) {
    const hostsim::LoadedModule *lr = host().module("kestrinLR");
    // The spacecraft registers more textures while it builds its vessel; the start-up ones come first.
    ASSERT_GE(lr->registeredTextures.size(), 2u);
    EXPECT_EQ(lr->registeredTextures[0], "Kestrin\\Aj10exhaust");
    EXPECT_EQ(lr->registeredTextures[1], "Kestrin\\CMexhaust");

    // The whole list is compared, so a spacecraft texture such as CMexhaust turning up in a hulk's
    // list would fail.
    for (const char *hulk : {"kestrinLRUV", "kestrinSRUV"})
        EXPECT_EQ(host().module(hulk)->registeredTextures, std::vector<std::string>{"Kestrin\\Aj10exhaust"})
            << hulk;
}

// With both hulks in one process, state shared between them would give both vessels the same mesh
// name.
TEST_F(ModuleLoadTest, HulksLoadedTogetherKeepTheirOwnShipMesh) {
    EXPECT_EQ(shipMeshOf("Ship-kestrinLRUV"), "kestrin/Kestrin-LR");
    EXPECT_EQ(shipMeshOf("Ship-kestrinSRUV"), "kestrin/Kestrin-sR");
}

// This agrees with the export lists in module_exports_test.cpp, where the hulks have no
// InitModule.
TEST_F(ModuleLoadTest, InitModuleOnlyWhereExported) {
    EXPECT_TRUE(host().module("kestrinLR")->initModuleCalled);
    for (const char *hulk : {"kestrinLRUV", "kestrinSRUV"})
        EXPECT_FALSE(host().module(hulk)->initModuleCalled) << hulk;
}

TEST_F(ModuleLoadTest, VersionsFollowTheLinkedGlueRelease) {
    struct Case {
        const char *module;
        const char *glueDate;
    };
    const Case cases[] = {{"kestrinLR", "Aug 28 2016"}, {"kestrinLRUV", "Aug 30 2010"}, {"kestrinSRUV", "Aug 30 2010"}};
    for (const Case &c : cases) {
        const int first = host().moduleVersion(c.module);
        EXPECT_EQ(first, Date2Int(c.glueDate)) << c.module;
        EXPECT_EQ(host().moduleVersion(c.module), first) << c.module << ": same value on every call";
    }
    // If one module's entry point answered for all of them, the versions would be equal.
    EXPECT_NE(host().moduleVersion("kestrinLRUV"), host().moduleVersion("kestrinLR"));
}

TEST_F(ModuleLoadTest, ExitWithoutAnObjectIsHarmless) {
    for (const char *module : {"kestrinLR", "kestrinLRUV", "kestrinSRUV"}) {
        const std::string path = std::string(KESTRIN_MODULE_DIR) + "/" + module + ".so";
        // The host's own copy of the module, not a second one.
        void *lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        // With RTLD_NOLOAD, dlopen returns null unless the library is already in memory, so a null
        // here means the host has not loaded this file.
        ASSERT_NE(lib, nullptr) << module << " is not loaded from " << path;
        auto ovcExit = reinterpret_cast<void (*)(VESSEL *)>(dlsym(lib, "ovcExit"));
        ASSERT_NE(ovcExit, nullptr) << module;
        ovcExit(nullptr);
        // The dlopen above added a reference even though it loaded nothing; this gives it back,
        // and the host's own reference keeps the module in memory.
        dlclose(lib);
    }
    host().step(0.1);  // the vessels fly on undisturbed
    EXPECT_EQ(host().vessels().size(), 3u);
}

TEST_F(ModuleLoadTest, ModuleDateIsACompilerDate) {
    // This is the form of __DATE__, where a day below 10 is padded with a space, as in "Aug  8
    // 2016". For that reason the first day character may be a space.
    const std::regex compilerDate("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] [0-9]{4}");
    for (const char *module : {"kestrinLR", "kestrinLRUV", "kestrinSRUV"})
        EXPECT_TRUE(std::regex_match(host().moduleDate(module), compilerDate))
            << module << ": \"" << host().moduleDate(module) << "\"";
}

}  // namespace
