// Test fixture for module tests: a fresh root folder and host per test, and a check at the end that the
// run recorded no misuse of the host API.
#pragma once

#include <gtest/gtest.h>

#include <strings.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "control/host.h"

namespace kestrin_test {

// The module classes whose vessel objects are of type T (e.g. both spacecraft builds for the crewed
// vessel): specialised beside the fixture that reaches into T, with a member
// `static constexpr std::array<std::string_view, N> names`.
template <class T>
struct ModuleVesselClasses;

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the host in the test's root folder (SetUp starts one with the defaults; a test that needs
    // other options, such as no sound add-on or no Earth, starts it again with them). The host it replaces
    // fails the test for its misuse, as the last one does at the end.
    hostsim::Host &startHost(hostsim::HostOptions options = {});
    // Writes a file below the root folder before or during the run ("KestrinLR.cfg", "Config\\x.cfg").
    void writeFile(const std::string &systemName, const std::string &content);
    std::string readFile(const std::string &systemName) const;
    hostsim::Host &host() { return *host_; }
    const std::string &root() const { return root_; }
    // Loads scenario text; fails the test with the host's message when it is refused.
    void loadScenario(const std::string &text);
    // The velocity of the ground and of the air over it at a point (from the Earth's centre) now, as it turns:
    // a vessel placed there with it is at rest in the air.
    VECTOR3 airVelocity(const VECTOR3 &pos) const;
    // The message line (the HUD's left column) that the focus vessel drew in the last frame, or draws in
    // one short frame with the HUD on; empty when it drew none.
    std::string hudMessageLine() const;
    std::string drawnHudMessage();

    // The one way a test reaches the object behind a vessel, for what the host's records do not show: a
    // module's object (T's classes named by ModuleVesselClasses<T>), or the host's own object of a class
    // the host or the test registered (T derived from hostsim::HostVessel). A handle that is no vessel, or
    // a vessel of another class or made otherwise, fails the test with the reason (an exception the test
    // reports), never a cast to the wrong type.
    template <class T>
    T &vesselObject(OBJHANDLE h);

    // A test that provokes misuse on purpose clears this.
    bool failOnMisuse = true;

private:
    void reportMisuse();

    std::string root_;
    std::unique_ptr<hostsim::Host> host_;
};

template <class T>
T &HostTest::vesselObject(OBJHANDLE h) {
    const hostsim::Vessel *v = host_->vessel(h);
    if (v == nullptr || v->iface == nullptr)
        throw std::logic_error("vesselObject: the handle is no vessel (never made, or deleted)");
    const std::string which = "vesselObject: vessel '" + v->name + "' of class '" + v->className + "' ";
    if constexpr (std::is_base_of_v<hostsim::HostVessel, T>) {
        T *object = dynamic_cast<T *>(v->hostObject.get());
        if (object == nullptr || static_cast<VESSEL *>(object) != v->iface)
            throw std::logic_error(which + "is not the host's object of the type asked for");
        return *object;
    } else {
        if (v->module == nullptr) throw std::logic_error(which + "was made by no module");
        for (std::string_view name : ModuleVesselClasses<T>::names)
            if (name.size() == v->className.size() &&
                strncasecmp(name.data(), v->className.c_str(), name.size()) == 0)
                return *static_cast<T *>(v->iface);
        std::string expected;
        for (std::string_view name : ModuleVesselClasses<T>::names) expected += " " + std::string(name);
        throw std::logic_error(which + "is none of the classes asked for:" + expected);
    }
}

// A fresh temporary folder, removed by the caller.
std::string makeTempDir();
void removeTree(const std::string &dir);

}  // namespace kestrin_test
