// Test fixture for module tests: a fresh root folder and host per test, and a check at the end that the
// run recorded no misuse of the host API.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/host.h"

namespace kestrin_test {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the host in the test's root folder (SetUp starts one with the defaults; a test that needs
    // other options, such as no sound add-on or no Earth, starts it again with them).
    hostsim::Host &startHost(hostsim::HostOptions options = {});
    // Writes a file below the root folder before or during the run ("KestrinLR.cfg", "Config\\x.cfg").
    void writeFile(const std::string &systemName, const std::string &content);
    std::string readFile(const std::string &systemName) const;
    hostsim::Host &host() { return *host_; }
    const std::string &root() const { return root_; }
    // Loads scenario text; fails the test with the host's message when it is refused.
    void loadScenario(const std::string &text);

    // A test that provokes misuse on purpose clears this.
    bool failOnMisuse = true;

private:
    std::string root_;
    std::unique_ptr<hostsim::Host> host_;
};

// A fresh temporary folder, removed by the caller.
std::string makeTempDir();
void removeTree(const std::string &dir);

}  // namespace kestrin_test
