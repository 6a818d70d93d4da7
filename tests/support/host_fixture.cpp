// Module-test fixture: temporary root folder, host lifetime and the misuse check.
#include "host_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "world/earth.h"

namespace kestrin_test {

std::string makeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kestrin-test-XXXXXX").string();
    char *dir = mkdtemp(tmpl.data());
    if (dir == nullptr) return {};
    return dir;
}

void removeTree(const std::string &dir) {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

// The classes our modules create that have a class file in the examples: the host makes those without a
// module of ours from it.
const char *const createdClasses[] = {"kestrin_deb1", "kestrin_deb2", "kestrin_deb3", "kestrin_deb4",
                                      "kestrin_deb5", "kestrin_ch",   "ZUK7_f1",      "ZUK7_f2"};

void HostTest::SetUp() {
    root_ = makeTempDir();
    ASSERT_FALSE(root_.empty());
    startHost();
    // The same class files as the examples', so the pieces fly with the same make-up.
    for (const char *className : createdClasses) {
        std::ifstream in(std::string(KESTRIN_SOURCE_DIR "/scenarios/Config/Vessels/") + className + ".cfg");
        ASSERT_TRUE(in.is_open()) << "no class file of " << className << " in scenarios/";
        std::stringstream text;
        text << in.rdbuf();
        writeFile(std::string("Config\\Vessels\\") + className + ".cfg", text.str());
    }
}

// The host replaced is held to the same rule as the one the test ends with.
hostsim::Host &HostTest::startHost(hostsim::HostOptions options) {
    reportMisuse();
    host_.reset();
    options.rootDir = root_;
    host_ = std::make_unique<hostsim::Host>(options);
    return *host_;
}

void HostTest::reportMisuse() {
    if (host_ && failOnMisuse)
        for (const auto &m : host_->misuse()) ADD_FAILURE() << "host API misuse: " << m;
}

void HostTest::TearDown() {
    reportMisuse();
    host_.reset();
    removeTree(root_);
}

void HostTest::writeFile(const std::string &systemName, const std::string &content) {
    host_->writeRootFile(systemName, content);
}

std::string HostTest::readFile(const std::string &systemName) const {
    std::string content;
    host_->readRootFile(systemName, &content);
    return content;
}

VECTOR3 HostTest::airVelocity(const VECTOR3 &pos) const {
    return hostsim::surfaceVelocity(hostsim::earthFrameAt(host_->mjd()), pos);
}

void HostTest::loadScenario(const std::string &text) {
    std::string error;
    ASSERT_TRUE(host_->loadScenarioText(text, &error)) << error;
}

std::string HostTest::hudMessageLine() const {
    constexpr int messageColumn = 5;
    for (const hostsim::HudText &line : host_->hud())
        if (line.x == messageColumn) return line.text;
    return {};
}

std::string HostTest::drawnHudMessage() {
    host_->setHud(true);
    host_->step(0.001);
    return hudMessageLine();
}

}  // namespace kestrin_test
