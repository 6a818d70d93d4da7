// The command-line host run as a program: events, timed inputs, state lines, saving, and clear refusals
// of bad command lines and bad scenario files; every example scenario replays on its own.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "files/scenario_file.h"
#include "example_folder.h"
#include "host_fixture.h"
#include "mission_log.h"

namespace {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr
};

std::string quote(const std::string &s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A shell command's status and output (stdout and stderr).
RunResult runShell(const std::string &command) {
    RunResult r;
    const std::string cmd = "(" + command + ") 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int rc = pclose(p);
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

// The runner with the given arguments; with a time limit, a run that takes longer is stopped (status 124).
RunResult runHostsim(const std::string &args, int limitSeconds = 0) {
    const std::string limit = limitSeconds > 0 ? "timeout " + std::to_string(limitSeconds) + " " : "";
    return runShell(limit + quote(KESTRIN_RUNNER) + " " + args);
}

using kestrin_test::linesWith;

const char *const kProbe =
    "BEGIN_ENVIRONMENT\n"
    "  System Sol\n"
    "  Date MJD 51544.5\n"
    "END_ENVIRONMENT\n"
    "BEGIN_FOCUS\n"
    "  Ship Probe\n"
    "END_FOCUS\n"
    "BEGIN_SHIPS\n"
    "Probe:hostsim_test_probe\n"
    "  STATUS Orbiting Earth\n"
    "  RPOS 6671000 0 0\n"
    "  RVEL 0 7730 0\n"
    "END\n"
    "END_SHIPS\n"
    "BEGIN_INPUT\n"
    "  1.25 main 1\n"
    "END_INPUT\n";

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = kestrin_test::makeTempDir();
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { kestrin_test::removeTree(dir_); }

    std::string write(const std::string &name, const std::string &text) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string dir_;
};

TEST_F(RunnerTest, PrintsEventsInputsAndStateLines) {
    const std::string scn = write("probe.scn", kProbe);
    const RunResult r = runHostsim("run " + quote(scn) + " --until 2 --every 1");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(linesWith(r.output, "Probe").empty()) << r.output;
    EXPECT_FALSE(linesWith(r.output, "created").empty()) << r.output;
    // The input at 1.25 s goes in at the first frame that reaches it.
    EXPECT_EQ(linesWith(r.output, "[    1.30] input main 1 to Probe").size(), 1u) << r.output;
    const std::vector<std::string> states = linesWith(r.output, "] state Probe: altitude");
    ASSERT_EQ(states.size(), 3u) << r.output;
    EXPECT_EQ(states[0].rfind("[    0.00]", 0), 0u);
    EXPECT_EQ(states[2].rfind("[    2.00]", 0), 0u);
    EXPECT_NE(states[0].find("apoapsis"), std::string::npos);
    EXPECT_NE(states[0].find("propellant 0.0 kg"), std::string::npos);
}

TEST_F(RunnerTest, ADescentShowsItsAirDataAndItsTouchdown) {
    const std::string scn = write("fall.scn",
                                  "BEGIN_SHIPS\n"
                                  "Faller:Plain\n"
                                  "  STATUS Orbiting Earth\n"
                                  "  RPOS 6372000 0 0\n"
                                  "  RVEL -100 -184.829 426.311\n"  // 100 m/s down through the turning air
                                  "END\n"
                                  "END_SHIPS\n");
    const RunResult r = runHostsim("run " + quote(scn) + " --until 20 --every 5");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> states = linesWith(r.output, "] state Faller:");
    ASSERT_GE(states.size(), 2u) << r.output;
    EXPECT_NE(states[0].find(", airspeed 100.0 m/s, dynamic pressure 5.56 kPa, Mach 0.30"), std::string::npos) << states[0];
    EXPECT_EQ(states.back().find("dynamic pressure"), std::string::npos) << "at rest: " << states.back();
    EXPECT_EQ(linesWith(r.output, "] touchdown Faller at ").size(), 1u) << r.output;
}

// Over a long run the state lines stay on the multiples of their interval: the frame count, not the host's
// summed clock, times them.
TEST_F(RunnerTest, StateLinesKeepToTheirIntervalOverALongRun) {
    const std::string probe = kProbe;
    const std::string scn = write("long.scn", probe.substr(0, probe.find("BEGIN_INPUT")));
    const RunResult r = runHostsim("run " + quote(scn) + " --until 100000 --every 10000");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> states = linesWith(r.output, "] state Probe:");
    ASSERT_EQ(states.size(), 11u) << r.output;
    for (size_t i = 1; i < states.size(); ++i) {
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "[%8.2f]", 10000.0 * static_cast<double>(i));
        EXPECT_EQ(states[i].rfind(stamp, 0), 0u) << states[i];
    }
}

// A vessel on an open orbit has no apoapsis: its state line says so rather than printing an infinity.
TEST_F(RunnerTest, AnOpenOrbitIsSaidSo) {
    std::string probe = kProbe;
    probe.replace(probe.find("RVEL 0 7730 0"), 13, "RVEL 0 12000 0");
    const RunResult r = runHostsim("run " + quote(write("escape.scn", probe)) + " --until 1");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> states = linesWith(r.output, "] state Probe:");
    ASSERT_EQ(states.size(), 2u) << r.output;
    EXPECT_NE(states[0].find("speed 12000.0 m/s, open orbit, periapsis 300.0 km"), std::string::npos) << states[0];
    EXPECT_EQ(r.output.find("inf"), std::string::npos) << r.output;
}

// An input naming a vessel that is not there at its time is reported and changes nothing; one naming a vessel
// that was never there in the whole run ends it with status 2 (a mistake in the inputs), after its save.
TEST_F(RunnerTest, InputsNamingAbsentVesselsAreReported) {
    const std::string scn = write("probe.scn", kProbe);
    const std::string saved = dir_ + "/saved.scn";
    struct Case {
        std::string options;
        int status;
        const char *reported;
    };
    const Case cases[] = {
        {"--focus 2:Nobody", 2, "[    2.00] input focus Nobody ignored: no vessel \"Nobody\" now"},
        {"--move 2:Ghost:0:0:5", 2, "[    2.00] input move Ghost 0 0 5 ignored: no vessel \"Ghost\" now"},
        {"--focus 2:Probe", 0, "[    2.00] input focus Probe to Probe"},
    };
    for (const Case &c : cases) {
        std::filesystem::remove(saved);
        const RunResult r = runHostsim("run " + quote(scn) + " --until 3 " + c.options + " --save " + quote(saved));
        EXPECT_EQ(r.status, c.status) << c.options << "\n" << r.output;
        EXPECT_NE(r.output.find(c.reported), std::string::npos) << c.options << "\n" << r.output;
        EXPECT_EQ(r.output.find("in the whole run") != std::string::npos, c.status == 2) << r.output;
        EXPECT_TRUE(std::filesystem::exists(saved)) << c.options;
    }
}

TEST_F(RunnerTest, MergesCommandLineInputsAndEndsAMinuteAfterTheLast) {
    const std::string scn = write("probe.scn", kProbe);
    const RunResult r = runHostsim("run " + quote(scn) + " --main 0.5:0 --step 0.25");
    ASSERT_EQ(r.status, 0) << r.output;
    const size_t first = r.output.find("[    0.50] input main 0 to Probe");
    const size_t second = r.output.find("[    1.25] input main 1 to Probe");
    ASSERT_NE(first, std::string::npos) << r.output;
    ASSERT_NE(second, std::string::npos) << r.output;
    EXPECT_LT(first, second);
    const std::vector<std::string> states = linesWith(r.output, "] state Probe:");
    ASSERT_EQ(states.size(), 2u) << r.output;
    EXPECT_EQ(states[1].rfind("[   61.25]", 0), 0u) << states[1];
}

// An end input ends the run at its time, from the file or the command line; --until still wins.
TEST_F(RunnerTest, AnEndInputEndsTheRunAtItsTime) {
    const std::string probe = kProbe;
    const std::string scn = write("end.scn", probe.substr(0, probe.find("END_INPUT")) + "  30 end\nEND_INPUT\n");
    struct Case {
        std::string options;
        const char *lastState;
    };
    const Case cases[] = {
        {"", "[   30.00] state Probe:"},
        {" --end 12.5", "[   12.50] state Probe:"},
        {" --until 40", "[   40.00] state Probe:"},
    };
    for (const Case &c : cases) {
        const RunResult r = runHostsim("run " + quote(scn) + c.options);
        ASSERT_EQ(r.status, 0) << c.options << "\n" << r.output;
        const std::vector<std::string> states = linesWith(r.output, "] state Probe:");
        ASSERT_EQ(states.size(), 2u) << r.output;
        EXPECT_EQ(states[1].rfind(c.lastState, 0), 0u) << c.options << ": " << states[1];
    }
}

TEST_F(RunnerTest, RefusesBadCommandLines) {
    const std::string scn = quote(write("probe.scn", kProbe));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "no command"},
        {"walk " + scn, "unknown command \"walk\""},
        {"run", "no scenario file"},
        {"run " + scn + " " + scn, "more than one scenario"},
        {"run " + scn + " --bogus 1", "unknown option \"--bogus\""},
        {"run " + scn + " --main 5", "--main: expected TIME:LEVEL"},
        {"run " + scn + " --main x:1", "--main: time \"x\""},
        {"run " + scn + " --main 5:2", "--main: level \"2\""},
        {"run " + scn + " --main -1:1", "--main: time \"-1\""},
        {"run " + scn + " --step -1", "--step: \"-1\""},
        {"run " + scn + " --step 0", "--step: \"0\""},
        {"run " + scn + " --until soon", "--until: \"soon\""},
        // What the runner cannot do in bounded time.
        {"run " + scn + " --step 1e-300", "--step: \"1e-300\" is not a number of seconds from 0.0001 to 10"},
        {"run " + scn + " --step 1e6", "--step: \"1e6\" is not a number of seconds from 0.0001 to 10"},
        {"run " + scn + " --until 1e308", "--until: \"1e308\" is not a number of seconds from 0 to 1e+06"},
        {"run " + scn + " --every 1e-9", "--every: \"1e-9\""},
        {"run " + scn + " --every 0.05", "--every: 0.05 s is shorter than the step (0.1 s)"},
        {"run " + scn + " --main 1e308:1", "--main: time \"1e308\""},
        {"run " + scn + " --move 5:Probe:1e308:0:0", "--move: coordinate \"1e308\""},
        {"run " + scn + " --until 1000000 --step 0.0001", "a run to 1000000.000000 s at a step of 0.000100 s"},
        {"run " + scn + " --save ''", "--save: an empty name"},
        {"run " + scn + " --root ''", "--root: an empty name"},
        {"run " + scn + " --every", "--every needs a value"},
        {"run " + scn + " --key 3:Hyper+X", "--key: unknown modifier \"Hyper\""},
        {"run " + scn + " --key 3:Ctrl+Q9", "--key: unknown key \"Q9\""},
        {"run " + scn + " --click 3:10.5:left", "--click: area \"10.5\""},
        {"run " + scn + " --click 3:107:middle", "--click: button \"middle\""},
        {"run " + scn + " --move 3:UMmu:1:x:0", "--move: coordinate \"x\""},
        {"run " + scn + " --focus 3:", "--focus: a vessel name of 1 to 255 characters"},
        {"run " + scn + " --focus 3:" + std::string(256, 'x'), "--focus: a vessel name of 1 to 255 characters"},
        {"run " + scn + " --end soon", "--end: time \"soon\""},
    };
    for (const auto &c : cases) {
        const RunResult r = runHostsim(c.first);
        EXPECT_EQ(r.status, 2) << c.first << "\n" << r.output;
        EXPECT_NE(r.output.find("hostsim: " + c.second), std::string::npos) << c.first << "\n" << r.output;
    }
    const RunResult help = runHostsim("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--main TIME:LEVEL"), std::string::npos) << help.output;
}

TEST_F(RunnerTest, RefusesBadFilesNamingTheLine) {
    const std::string good = kProbe;
    auto withInput = [&good](const std::string &line) {
        return good.substr(0, good.find("  1.25")) + line + "\nEND_INPUT\n";
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {good.substr(0, good.find("END\n")) + "END_SHIPS\n", "line 9: vessel \"Probe\" has no END"},
        {"BEGIN_SHIPS\nProbe hostsim_test_probe\nEND\nEND_SHIPS\n", "line 2: expected \"NAME:CLASS\""},
        {withInput("  5 warp 3"), "line 16: unknown input \"warp\""},
        {withInput("  soon main 1"), "line 16: time \"soon\""},
        {withInput("  5 main"), "line 16: input \"main\" takes LEVEL"},
        {withInput("  5 main 1.5"), "line 16: level \"1.5\""},
        {withInput("  5 end now"), "line 16: input \"end\" takes no arguments"},
    };
    for (const auto &c : cases) {
        const std::string scn = write("bad.scn", c.first);
        const RunResult r = runHostsim("run " + quote(scn));
        EXPECT_EQ(r.status, 1) << c.second << "\n" << r.output;
        EXPECT_NE(r.output.find("bad.scn: " + c.second), std::string::npos) << r.output;
    }
    const RunResult missing = runHostsim("run " + quote(dir_ + "/none.scn"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot read scenario file"), std::string::npos) << missing.output;
    const RunResult noRoot = runHostsim("run " + quote(write("probe.scn", kProbe)) + " --root " + quote(dir_ + "/x"));
    EXPECT_EQ(noRoot.status, 1);
    EXPECT_NE(noRoot.output.find("root folder"), std::string::npos) << noRoot.output;
}

// A path that is no scenario file is refused at once, never read without end or waited on.
TEST_F(RunnerTest, RefusesWhatIsNoScenarioFile) {
    const std::string fifo = dir_ + "/pipe.scn";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir_, "is a folder, not a file"},
        {"/dev/zero", "is not a regular file"},
        {fifo, "is not a regular file"},
        {write("empty.scn", ""), "line 1: no BEGIN_SHIPS block"},
        {write("cut.scn", std::string(kProbe).substr(0, std::string(kProbe).find("BEGIN_SHIPS"))),
         "line 8: no BEGIN_SHIPS block"},
    };
    for (const auto &c : cases) {
        const RunResult r = runHostsim("run " + quote(c.first), 20);
        EXPECT_EQ(r.status, 1) << c.first << "\n" << r.output;
        EXPECT_NE(r.output.find(c.second), std::string::npos) << c.first << "\n" << r.output;
    }
}

// A save that cannot be written whole (the file size limit stands in for a full disk) fails the run and leaves
// the previous save as it was, with no temporary file beside it.
TEST_F(RunnerTest, AFailedSaveKeepsThePreviousOne) {
    std::string description;
    for (int i = 0; i < 200; ++i) description += std::string(100, 'd') + "\n";
    const std::string scn = write("big.scn", "BEGIN_DESC\n" + description + "END_DESC\n" + kProbe);
    const std::string saved = write("saved.scn", "the previous save\n");
    const RunResult r = runShell("trap '' XFSZ; ulimit -f 8; exec " + quote(KESTRIN_RUNNER) + " run " + quote(scn) +
                                 " --until 1 --save " + quote(saved));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot save"), std::string::npos) << r.output;
    std::ifstream in(saved);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "the previous save\n");
    size_t files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir_)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "only the scenario and the previous save";
}

// What stands in the save's folder, by name and kind, so a test sees that nothing but a target's contents changed.
std::string folderListing(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
        const auto kind = std::filesystem::symlink_status(e.path()).type();
        names.push_back(e.path().filename().string() + ":" + std::to_string(static_cast<int>(kind)));
    }
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto &n : names) all += n + "\n";
    return all;
}

// A save never turns a device, a pipe or a socket into a file: the run fails with the reason and the folder
// stays as it was.
TEST_F(RunnerTest, ASaveRefusesATargetThatIsNotARegularFile) {
    const std::string scn = write("probe.scn", kProbe);
    struct Case {
        const char *name;
        bool (*make)(const std::string &path);
    };
    const Case cases[] = {
        {"pipe", [](const std::string &p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        // The null device's own numbers, made in the test's folder (needs the right to make devices).
        {"device", [](const std::string &p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"socket",
         [](const std::string &p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             if (fd < 0 || p.size() >= sizeof a.sun_path) return false;
             std::snprintf(a.sun_path, sizeof a.sun_path, "%s", p.c_str());
             const bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
             ::close(fd);
             return ok;
         }},
    };
    for (const Case &c : cases) {
        const std::string target = dir_ + "/" + c.name;
        if (!c.make(target)) {
            if (std::string(c.name) == "device") continue;  // no right to make a device here
            FAIL() << "cannot make the " << c.name;
        }
        struct stat before {};
        ASSERT_EQ(::lstat(target.c_str(), &before), 0);
        const std::string listing = folderListing(dir_);
        const RunResult r = runHostsim("run " + quote(scn) + " --until 1 --save " + quote(target));
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find("is not a regular file"), std::string::npos) << c.name << "\n" << r.output;
        struct stat after {};
        ASSERT_EQ(::lstat(target.c_str(), &after), 0) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(folderListing(dir_), listing) << c.name;
    }
}

// A save through a symbolic link replaces the file it points to (also one not made yet, and through a chain
// of links) and leaves the links as they were.
TEST_F(RunnerTest, ASaveWritesThroughSymbolicLinks) {
    const std::string scn = write("probe.scn", kProbe);
    std::filesystem::create_directory(dir_ + "/saves");
    write("saves/old.scn", "the previous save\n");
    std::filesystem::create_symlink("saves/old.scn", dir_ + "/to-old");
    std::filesystem::create_symlink("to-old", dir_ + "/to-link");
    std::filesystem::create_symlink("saves/new.scn", dir_ + "/to-new");
    for (const char *link : {"to-old", "to-link", "to-new"}) {
        const RunResult r = runHostsim("run " + quote(scn) + " --until 1 --save " + quote(dir_ + "/" + link));
        ASSERT_EQ(r.status, 0) << link << "\n" << r.output;
        EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "/" + link)) << link;
    }
    for (const char *saved : {"saves/old.scn", "saves/new.scn"}) {
        hostsim::files::Scenario s;
        std::string error;
        std::ifstream in(dir_ + "/" + saved);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(hostsim::files::parseScenario(text, &s, &error)) << saved << ": " << error << "\n" << text;
        EXPECT_EQ(s.focus, "Probe") << saved;
    }
    EXPECT_EQ(folderListing(dir_ + "/saves"), "new.scn:1\nold.scn:1\n") << "no temporary file left";
}

TEST_F(RunnerTest, SavedScenarioRunsAgain) {
    const std::string scn = write("probe.scn", kProbe);
    const std::string saved = dir_ + "/saved.scn";
    RunResult r = runHostsim("run " + quote(scn) + " --until 3 --save " + quote(saved));
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(saved);
    std::stringstream text;
    text << in.rdbuf();
    hostsim::files::Scenario s;
    std::string error;
    ASSERT_TRUE(hostsim::files::parseScenario(text.str(), &s, &error)) << error << "\n" << text.str();
    ASSERT_EQ(s.vessels.size(), 1u);
    EXPECT_EQ(s.vessels[0].name, "Probe");
    EXPECT_EQ(s.focus, "Probe");
    EXPECT_TRUE(s.inputs.empty());
    r = runHostsim("run " + quote(saved) + " --until 1");
    EXPECT_EQ(r.status, 0) << r.output;
}

// A save over the very file that was run, by whatever path it is named, keeps the file's input block as it
// stood and where it stood, so the file still replays; a save to another file (a copy) writes none.
TEST_F(RunnerTest, ASaveOverTheRunFileKeepsItsInputBlock) {
    const std::string block = "\nBEGIN_INPUT\n  1.25 main 1  \nEND_INPUT\n";
    std::string text = kProbe;
    text = text.substr(0, text.find("BEGIN_INPUT"));
    text.insert(text.find("BEGIN_SHIPS"), block);
    std::filesystem::create_directory(dir_ + "/sub");
    const struct {
        const char *save;
        bool keeps;
    } cases[] = {{"probe.scn", true}, {"./sub/../probe.scn", true}, {"link.scn", true}, {"hard.scn", true},
                 {"copy.scn", false}};
    for (const auto &c : cases) {
        const std::string scn = write("probe.scn", text);
        std::filesystem::remove(dir_ + "/link.scn");
        std::filesystem::remove(dir_ + "/hard.scn");
        std::filesystem::create_symlink("probe.scn", dir_ + "/link.scn");
        std::filesystem::create_hard_link(scn, dir_ + "/hard.scn");
        write("copy.scn", text);
        const std::string target = dir_ + "/" + c.save;
        RunResult r = runHostsim("run " + quote(scn) + " --until 1 --save " + quote(target));
        ASSERT_EQ(r.status, 0) << c.save << "\n" << r.output;
        std::ifstream in(target);
        const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(saved.find("END_FOCUS\n" + block + "BEGIN_SHIPS\n") != std::string::npos, c.keeps)
            << c.save << "\n" << saved;
        EXPECT_EQ(saved.find("BEGIN_INPUT") != std::string::npos, c.keeps) << c.save << "\n" << saved;
        r = runHostsim("run " + quote(target) + " --until 2");
        EXPECT_EQ(linesWith(r.output, "] input main 1 to Probe").size(), c.keeps ? 1u : 0u) << c.save << "\n" << r.output;
    }
}

// A de-orbit flown on the host's own keys: the retrograde key turns the vessel on its attitude thrusters
// before the burn, and the burn lowers the periapsis into the atmosphere; the same burn without the key,
// along the flight, raises the apoapsis instead.
TEST_F(RunnerTest, ADeorbitTurnedRetrogradeByTheHostsKey) {
    std::filesystem::create_directories(dir_ + "/Config/Vessels");
    write("Config/Vessels/Small.cfg",
          "ClassName = Small\nSize = 4\nMass = 600\nInertia = 2.5 2.5 1.0\nPropellantResource1 = 800\n"
          "Isp = 40000\nMaxMainThrust = 4000\nMaxAttitudeThrust = 150\n");
    // 300 km, circular, nose along the flight.
    const std::string scn = write("deorbit.scn",
                                  "BEGIN_SHIPS\nS:Small\n  STATUS Orbiting Earth\n  RPOS 6671010 0 0\n"
                                  "  RVEL 0 0 7729.7\n  AROT 0 0 0\n  PRPLEVEL 0:1\nEND\nEND_SHIPS\n");
    const std::string burn = " --main 70:1 --main 100:0 --until 110 --every 110";
    struct Case {
        const char *keys;
        bool retrograde;
    } cases[] = {{" --key 5:]", true}, {"", false}};
    for (const Case &c : cases) {
        const RunResult r = runHostsim("run " + quote(scn) + c.keys + burn);
        ASSERT_EQ(r.status, 0) << r.output;
        const std::vector<std::string> states = linesWith(r.output, "] state S:");
        ASSERT_EQ(states.size(), 2u) << r.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(states.back(), m, std::regex("apoapsis ([0-9.]+) km, periapsis (-?[0-9.]+) km")))
            << states.back();
        const double apoapsis = std::stod(m[1]), periapsis = std::stod(m[2]);
        if (c.retrograde) {
            EXPECT_EQ(linesWith(r.output, "] input key ] to S").size(), 1u) << r.output;
            EXPECT_LT(periapsis, 80.0) << "into the atmosphere\n" << r.output;
            EXPECT_LT(apoapsis, 302.0) << r.output;
        } else {
            EXPECT_GT(periapsis, 295.0) << r.output;
            EXPECT_GT(apoapsis, 500.0) << r.output;
        }
    }
}

double apoapsisOf(const std::string &stateLine) {
    std::smatch m;
    if (!std::regex_search(stateLine, m, std::regex("apoapsis (-?[0-9.]+) km"))) return -1;
    return std::stod(m[1]);
}

// Cockpit inputs from the command line reach the focus vessel at their times, among the file's own.
TEST(ExampleScenarios, CockpitInputsFromTheCommandLine) {
    const kestrin_test::ExampleFolder folder;
    const std::string scn = folder.path("lr-cockpit.scn");
    const RunResult r =
        runHostsim("run " + quote(scn) + " --until 4 --key 1:Ctrl+R --type 1.5:Launcher-1 --click 3:1288:left");
    ASSERT_EQ(r.status, 0) << r.output;
    const char *expected[] = {
        "[    1.00] input key Ctrl+R to Kestrin", "[    1.00] inputbox Reference Rocket",
        "[    1.50] input type Launcher-1 to Kestrin", "[    2.00] input key Shift+D to Kestrin",
        "[    3.00] input click 1288 left to Kestrin", "[    3.00] sound Kestrin play slot 40",
    };
    size_t at = 0;
    for (const char *line : expected) {
        const size_t found = r.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << r.output;
        at = found;
    }
    EXPECT_TRUE(linesWith(r.output, "] misuse").empty()) << r.output;
}

TEST(ExampleScenarios, SilentRunPlaysNoSound) {
    const std::string root = kestrin_test::makeTempDir();
    std::filesystem::copy(std::string(KESTRIN_SOURCE_DIR) + "/scenarios", root,
                          std::filesystem::copy_options::recursive);
    const RunResult r = runHostsim("run " + quote(root + "/lr-cockpit.scn") + " --until 20 --silent");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find(" sound "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("input key Shift+O"), std::string::npos) << "the inputs still reach the vessel";
    kestrin_test::removeTree(root);
}

TEST(ExampleScenarios, EachReplaysAloneWithoutMisuse) {
    const std::string src = std::string(KESTRIN_SOURCE_DIR);
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator(src + "/scenarios")) {
        if (entry.path().extension() != ".scn") continue;
        ++count;
        // Each in a folder of its own: the examples' hand-over and crew files stay apart.
        const kestrin_test::ExampleFolder folder;
        const RunResult r = runHostsim("run " + quote(folder.path(entry.path().filename().string())));
        EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.output;
        EXPECT_TRUE(linesWith(r.output, "] misuse").empty()) << entry.path() << "\n" << r.output;
        if (entry.path().filename() == "lr-orbit-raise.scn") {
            const std::vector<std::string> states = linesWith(r.output, "] state Kestrin:");
            ASSERT_GE(states.size(), 2u) << r.output;
            EXPECT_GT(apoapsisOf(states.back()), apoapsisOf(states.front()) + 200) << r.output;
        }
        if (entry.path().filename() == "rv-entry.scn") {
            // From Mach 20.6 at 120 km (7.7 km/s through the air turning with the Earth) down to rest on the
            // ground, once, before the file's end input: turning with the ground, out of the air.
            const std::vector<std::string> states = linesWith(r.output, "] state RV:");
            ASSERT_EQ(states.size(), 2u) << r.output;
            EXPECT_NE(states[0].find("altitude 120.0 km, speed 7500.0 m/s"), std::string::npos) << states[0];
            EXPECT_NE(states[0].find("airspeed 7700.4 m/s, dynamic pressure 0.00 kPa, Mach 20.59"), std::string::npos)
                << states[0];
            EXPECT_EQ(states[1].rfind("[ 1100.00] state RV: altitude 0.0 km, speed ", 0), 0u) << states[1];
            EXPECT_EQ(states[1].find("airspeed"), std::string::npos) << states[1];
            EXPECT_EQ(linesWith(r.output, "] touchdown RV at ").size(), 1u) << r.output;
            // Its entry interface, where it gets its control surfaces; on the ground the water loop it asks for
            // in every frame: one line when it starts, one with the count at the end.
            EXPECT_EQ(linesWith(r.output, "] control surfaces RV: 2 at 89.").size(), 1u) << r.output;
            const std::vector<std::string> loop = linesWith(r.output, "] sound RV play slot 19");
            ASSERT_EQ(loop.size(), 2u) << r.output;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(loop[1], m, std::regex(R"(^\[ 1100.00\] sound RV play slot 19: again in every )"
                                                                 R"(frame from (\d+\.\d\d) to 1099.90, (\d+) times, )"
                                                                 R"(still at the end$)")))
                << loop[1];
            EXPECT_EQ(loop[0].substr(1, 8), (m[1].str().size() < 8 ? std::string(8 - m[1].str().size(), ' ') : "") + m[1].str());
            EXPECT_EQ(std::stol(m[2]), std::lround((1099.9 - std::stod(m[1])) / 0.1)) << "once a frame after its line";
        }
        if (entry.path().filename() == "lr-cockpit.scn") {
            // The commander's EVA and return through the airlock, the boost to 100 %, the pilot's transfer
            // to the docked Swift, the undocking and the separation.
            EXPECT_EQ(linesWith(r.output, "[    0.00] docked Swift to Kestrin").size(), 1u) << r.output;
            EXPECT_EQ(linesWith(r.output, "] created UMmu_Com-Commander (UMmu)").size(), 1u) << r.output;
            EXPECT_EQ(linesWith(r.output, "Com \"Commander\" aged 41 entered into our ship").size(), 1u) << r.output;
            EXPECT_EQ(linesWith(r.output, "] sound Kestrin play slot 38").size(), 1u) << r.output;
            EXPECT_EQ(linesWith(r.output, "] hud Kestrin: Transfer to docked ship Ok - Pilot transfered").size(), 2u)
                << r.output;
            EXPECT_EQ(linesWith(r.output, "] hud Swift: Com \"Pilot\" aged 27 was transfered to our ship").size(), 1u)
                << r.output;
            EXPECT_EQ(linesWith(r.output, "] undocked Swift from Kestrin").size(), 1u) << r.output;
            EXPECT_EQ(linesWith(r.output, "] created kestrinLRcap (kestrinLRcap)").size(), 1u) << r.output;
            EXPECT_EQ(linesWith(r.output, "] focus kestrinLRcap").size(), 1u) << r.output;
            // The sound add-on's events: slots filled at creation, the stock sound replaced, clicks played.
            EXPECT_EQ(linesWith(r.output, "] sound Kestrin load slot ").size(), 43u) << r.output;
            EXPECT_EQ(linesWith(r.output, "[    0.00] sound Kestrin load slot 27 Sound\\kestrin\\alarm4.wav").size(),
                      2u)
                << r.output;
            EXPECT_EQ(
                linesWith(r.output, "[    0.00] sound Kestrin replace stock 14 Sound\\kestrin\\ariacondizionata.wav")
                    .size(),
                1u)
                << r.output;
            EXPECT_FALSE(linesWith(r.output, "] sound Kestrin play slot 11").empty()) << r.output;
        }
    }
    EXPECT_GT(count, 0);
}

// The docked-spacecraft example in a root of its own, which a test may change before the run.
class CockpitExample : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = kestrin_test::makeTempDir();
        ASSERT_FALSE(root_.empty());
        std::filesystem::copy(std::string(KESTRIN_SOURCE_DIR) + "/scenarios", root_,
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override { kestrin_test::removeTree(root_); }
    RunResult run(const std::string &options, const std::string &file = "lr-cockpit.scn") {
        return runHostsim("run " + quote(root_ + "/" + file) + " " + options);
    }
    std::string read(const std::string &name) {
        std::ifstream in(root_ + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string root_;
};

// A pipe where a module looks for one of its files (the crew add-on's files and records, the sound log) fails
// to open at once, as a missing file would, and the run goes on to its end.
TEST_F(CockpitExample, APipeInPlaceOfAModulesFileHoldsNothingUp) {
    for (const char *name : {"modules/UMmu.dll", "meshes/UMmu/ver.dtf", "config/UMmutmp.cfg", "config/UMmutmpT.cfg",
                             "OrbiterSound_Log.txt"}) {
        const std::string path = root_ + "/" + name;
        std::filesystem::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << name;
        const RunResult r = runShell("timeout 60 " + quote(KESTRIN_RUNNER) + " run " + quote(root_ + "/lr-cockpit.scn") +
                                     " --until 52");
        EXPECT_NE(r.status, 124) << name << ": the run hung";
        EXPECT_NE(r.output.find("[   52.00] state Swift:"), std::string::npos) << name << "\n" << r.output;
        EXPECT_TRUE(linesWith(r.output, "] misuse").empty()) << name << "\n" << r.output;
        std::filesystem::remove(path);
    }
}

// The service module left behind has no capsule: J refuses with the error feedback, no second capsule
// comes, the focus stays and the capsule's hand-over keeps its crew.
TEST_F(CockpitExample, SecondSeparationFromTheServiceModuleIsRefused) {
    const RunResult r = run("--until 75 --focus 66:Kestrin --key 67:J");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(linesWith(r.output, "] created kestrinLRcap").size(), 1u) << r.output;
    EXPECT_EQ(linesWith(r.output, "[   67.00] sound Kestrin play slot 1").size(), 1u) << r.output;
    const std::vector<std::string> focus = linesWith(r.output, "] focus ");
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back(), "[   66.00] focus Kestrin") << r.output;
    EXPECT_TRUE(std::regex_search(read("KestrinLRjett.cfg"), std::regex("CMD_ABOARD_CAP *= *1")))
        << read("KestrinLRjett.cfg");
    EXPECT_TRUE(linesWith(r.output, "] misuse").empty()) << r.output;
}

// A transfer record left on disk with no carrier in flight is stale: the pilot's transfer goes through.
TEST_F(CockpitExample, TransferAfterAStaleRecordFileGoesThrough) {
    std::ofstream(root_ + "/config/UMmutmpT.cfg", std::ios::binary) << "left over";
    const RunResult r = run("--until 52");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(linesWith(r.output, "] hud Kestrin: Transfer to docked ship Ok - Pilot transfered").size(), 1u)
        << r.output;
    EXPECT_EQ(linesWith(r.output, "] hud Swift: Com \"Pilot\" aged 27 was transfered to our ship").size(), 1u)
        << r.output;
}

// Without a config folder the record cannot be written: no carrier, no "Ok", the pilot stays aboard. The
// commander's EVA cannot start either, so the example's moves of the commander name a vessel that never was.
TEST_F(CockpitExample, TransferIntoARootWithoutConfigIsRefused) {
    std::filesystem::remove_all(root_ + "/config");
    const RunResult r = run("--until 52 --save " + quote(root_ + "/saved.scn"));
    ASSERT_EQ(r.status, 2) << r.output;
    EXPECT_EQ(linesWith(r.output, "there was no vessel \"UMmu_Com-Commander\" in the whole run").size(), 2u)
        << r.output;
    EXPECT_TRUE(linesWith(r.output, "] created UMmuT").empty()) << r.output;
    EXPECT_TRUE(linesWith(r.output, "Transfer to docked ship Ok").empty()) << r.output;
    const std::string saved = read("saved.scn");
    const std::size_t kestrin = saved.find("Kestrin:kestrinLR"), swift = saved.find("Swift:kestrinSR");
    ASSERT_LT(kestrin, swift) << saved;
    EXPECT_NE(saved.substr(kestrin, swift - kestrin).find("UMMUCREW Com-Pilot-"), std::string::npos) << saved;
    EXPECT_TRUE(linesWith(r.output, "] misuse").empty()) << r.output;
}

// A vessel's line of the given key in a saved scenario of the root ("" when there is none).
std::string savedLine(const std::string &text, const std::string &vessel, const std::string &key) {
    hostsim::files::Scenario s;
    std::string error;
    if (!hostsim::files::parseScenario(text, &s, &error)) return "";
    for (const auto &v : s.vessels)
        if (v.name == vessel)
            for (const auto &line : v.lines)
                if (line.text.rfind(key + " ", 0) == 0) return line.text;
    return "";
}

VECTOR3 vectorOf(const std::string &line) {
    VECTOR3 v{};
    std::istringstream in(line.substr(line.find(' ')));
    in >> v.x >> v.y >> v.z;
    return v;
}

using LaunchExample = CockpitExample;

// The launch example saved on the pad keeps its launcher's heading; saved at 100 s into the burn and run on
// from the save, it reaches at 700 s the state of a run straight through, within what the rounding of the
// saved numbers gives (the attitude is saved to a thousandth of a degree: some 20 m after 600 s, where a
// script started again at the reload misses by kilometres); the spacecraft's thrust level saved
// mid-launch survives a reload.
TEST_F(LaunchExample, SavedAndReloadedFliesOnAsIfNeverStopped) {
    ASSERT_EQ(run("--until 0 --save " + quote(root_ + "/pad.scn"), "lr-launch.scn").status, 0);
    EXPECT_EQ(savedLine(read("pad.scn"), "Launcher", "HEADING"), "HEADING 90.00") << read("pad.scn");

    RunResult r = run("--until 700 --save " + quote(root_ + "/straight.scn"), "lr-launch.scn");
    ASSERT_EQ(r.status, 0) << r.output;
    r = run("--until 100 --save " + quote(root_ + "/half.scn"), "lr-launch.scn");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string thrust = savedLine(read("half.scn"), "Kestrin", "THLEVEL");
    EXPECT_FALSE(thrust.empty()) << read("half.scn");
    r = run("--until 0 --save " + quote(root_ + "/again.scn"), "half.scn");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(savedLine(read("again.scn"), "Kestrin", "THLEVEL"), thrust) << read("again.scn");
    r = run("--until 600 --save " + quote(root_ + "/split.scn"), "half.scn");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(linesWith(r.output, "] misuse").empty()) << r.output;
    // Listed after its payload, the launcher made the payload's point before the host read the payload's
    // "ATTACHED" line: the spacecraft hangs there again from the load.
    EXPECT_TRUE(linesWith(r.output, "] ignored").empty()) << r.output;
    EXPECT_EQ(linesWith(r.output, "[    0.00] attached Kestrin to Launcher").size(), 1u) << r.output;

    const std::string straight = read("straight.scn"), split = read("split.scn");
    for (const char *vessel : {"Launcher", "Kestrin"}) {
        SCOPED_TRACE(vessel);
        const VECTOR3 pos = vectorOf(savedLine(straight, vessel, "RPOS"));
        EXPECT_GT(length(pos), hostsim::EARTH_RADIUS + 100e3) << straight;
        EXPECT_LT(length(pos - vectorOf(savedLine(split, vessel, "RPOS"))), 100.0) << straight << split;
        EXPECT_LT(length(vectorOf(savedLine(straight, vessel, "RVEL")) - vectorOf(savedLine(split, vessel, "RVEL"))), 0.1);
    }
    EXPECT_EQ(savedLine(split, "Launcher", "PRPLEVEL"), savedLine(straight, "Launcher", "PRPLEVEL"));
}

// Every example saved at 0, 1, 30 and 50 s, loaded and saved again before any frame, reads the same: a child
// listed before its carrier stands where it hangs, a carried child where its carrier's saved state puts it.
TEST(ExampleScenarios, SavedOnTheWayAndSavedAgainAtOnceReadTheSame) {
    const std::string src = std::string(KESTRIN_SOURCE_DIR);
    for (const auto &entry : std::filesystem::directory_iterator(src + "/scenarios")) {
        if (entry.path().extension() != ".scn") continue;
        const kestrin_test::ExampleFolder folder;
        const std::string scn = folder.path(entry.path().filename().string());
        const std::string a = folder.path("a.scn"), b = folder.path("b.scn");
        for (const char *until : {"0", "1", "30", "50"}) {
            SCOPED_TRACE(entry.path().filename().string() + " at " + until);
            ASSERT_EQ(runHostsim("run " + quote(scn) + " --until " + until + " --save " + quote(a)).status, 0);
            ASSERT_EQ(runHostsim("run " + quote(a) + " --until 0 --save " + quote(b)).status, 0);
            std::ifstream ina(a, std::ios::binary), inb(b, std::ios::binary);
            const std::string ta((std::istreambuf_iterator<char>(ina)), std::istreambuf_iterator<char>());
            const std::string tb((std::istreambuf_iterator<char>(inb)), std::istreambuf_iterator<char>());
            EXPECT_EQ(ta, tb);
        }
    }
}

// A payload listed after its launcher is hung in the launcher's post-creation, not by its "ATTACHED" line;
// once let go, it is saved free.
TEST_F(RunnerTest, AnAttachmentLineActedOnIsNotWrittenBackOnceLetGo) {
    const std::string scn = write("stack.scn", std::string(kProbe).substr(0, std::string(kProbe).find("BEGIN_SHIPS")) +
                                                   "BEGIN_SHIPS\n"
                                                   "Launcher:LauncherStandIn\n"
                                                   "  STATUS Orbiting Earth\n"
                                                   "  RPOS 6671000 0 0\n"
                                                   "  RVEL 0 7730 0\n"
                                                   "  PAYLOAD Probe\n"
                                                   "  RELEASE 1\n"
                                                   "END\n"
                                                   "Probe:hostsim_test_probe\n"
                                                   "  STATUS Orbiting Earth\n"
                                                   "  RPOS 6671000 0 30\n"
                                                   "  RVEL 0 7730 0\n"
                                                   "  ATTACHED 0:0,Launcher\n"
                                                   "END\n"
                                                   "END_SHIPS\n");
    const std::string saved = dir_ + "/saved.scn";
    const RunResult r = runHostsim("run " + quote(scn) + " --until 3 --save " + quote(saved));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(linesWith(r.output, "] detached Probe from Launcher").size(), 1u) << r.output;
    std::ifstream in(saved);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("ATTACHED"), std::string::npos) << text;
}

// The launcher's lines that its script does not take whole are reported as the host reports its own, kept as
// read in the save, and their bad entries are not flown.
TEST_F(RunnerTest, TheLaunchersBadLinesAreReportedAndKeptAsRead) {
    const struct {
        const char *line;
        const char *report;
    } cases[] = {
        {"THRUST 10:1e308", "THRUST entry \"10:1e308\" is not TIME:LEVEL with a level from 0 to 1"},
        {"PITCH 18:abc 33:79.6", "PITCH entry \"18:abc\" is not TIME:DEGREES with an elevation from -90 to 90"},
        {"RELEASE -5", "RELEASE \"-5\" is not a time of 0 or more"},
        {"RELEASE -1e308", "RELEASE \"-1e308\" is not a time of 0 or more"},
        {"TURN -1", "TURN \"-1\" is not a time of 0 or more and an end after it"},
        {"PAYLOAD Nobody", "PAYLOAD \"Nobody\" names no vessel"},
        {"PAYLOAD Launcher", "PAYLOAD \"Launcher\" is the launcher itself"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const std::string scn = write("bad.scn", std::string("BEGIN_SHIPS\nLauncher:LauncherStandIn\n"
                                                             "  STATUS Orbiting Earth\n  RPOS 6671000 0 0\n"
                                                             "  RVEL 0 7730 0\n  PRPLEVEL 0:1\n  THRUST 0:0.5\n  ") +
                                                     c.line + "\nEND\nEND_SHIPS\n");
        const std::string saved = dir_ + "/saved.scn";
        const RunResult r = runHostsim("run " + quote(scn) + " --until 1 --save " + quote(saved));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(linesWith(r.output, std::string("[    0.00] ignored Launcher: ") + c.report +
                                          "; the line is kept as read")
                      .size(),
                  1u)
            << r.output;
        std::ifstream in(saved);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(std::string("\n  ") + c.line + "\n"), std::string::npos) << text;
        // The good entries fly: half thrust from the start, unless the bad line is a second THRUST.
        if (std::string(c.line).rfind("THRUST", 0) != 0) {
            EXPECT_NE(text.find("THLEVEL 0:0.500000"), std::string::npos) << text;
        }
    }
}

// The commander outside when the long-range mission was saved comes back in through the airlock after the
// reload, as he does in the run straight through.
TEST(ExampleScenarios, ACrewMemberSavedOutsideComesBackAboard) {
    const kestrin_test::ExampleFolder folder;
    const std::string saved = folder.path("outside.scn");
    RunResult r = runHostsim("run " + quote(folder.path("lr-mission.scn")) + " --until 1000 --save " + quote(saved));
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(saved);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("UMmu_Com-Commander:UMmu"), std::string::npos) << text;
    r = runHostsim("run " + quote(saved) + " --until 570 --move 540:UMmu_Com-Commander:1.5:0:6.5");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(linesWith(r.output, "] misuse").empty()) << r.output;
    EXPECT_EQ(linesWith(r.output, "] deleted UMmu_Com-Commander").size(), 1u) << r.output;
    // At 1540.3 s of the mission, as straight through.
    const std::vector<std::string> entered = linesWith(r.output, "Com \"Commander\" aged 41 entered into our ship");
    ASSERT_FALSE(entered.empty()) << r.output;
    EXPECT_EQ(entered[0].rfind("[  540.30] hud kestrinLR: ", 0), 0u) << entered[0];
}

}  // namespace
