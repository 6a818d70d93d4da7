// Running a scenario headless: load it, give the timed inputs to the focus vessel at their frames,
// print the host's events and the focus vessel's state, save at the end.
#include "runner/run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "control/host.h"
#include "files/scenario_file.h"
#include "files/whole_file.h"

namespace hostsim::runner {

namespace {

// One output line per event: control characters in host or module text would break that.
void printLine(double time, const std::string &text) {
    std::string clean = text;
    for (char &c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    std::printf("[%8.2f] %s\n", time, clean.c_str());
}

void fail(const std::string &message) { std::fprintf(stderr, "hostsim: %s\n", message.c_str()); }

void printState(const Host &host) {
    const OBJHANDLE h = host.focus();
    const Vessel *v = h ? host.vessel(h) : nullptr;
    if (!v) {
        printLine(host.simTime(), "state: no focus vessel");
        return;
    }
    const Host::Orbit o = host.orbit(h);
    double propellant = 0;
    for (const Propellant &p : v->propellants) propellant += p.mass;
    char apoapsis[64] = "open orbit";  // escaping: no apoapsis
    if (std::isfinite(o.apoapsis)) std::snprintf(apoapsis, sizeof apoapsis, "apoapsis %.1f km", o.apoapsis / 1000);
    char numbers[320];
    int n = std::snprintf(numbers, sizeof numbers,
                          "altitude %.1f km, speed %.1f m/s, %s, periapsis %.1f km, propellant %.1f kg",
                          o.altitude / 1000, o.speed, apoapsis, o.periapsis / 1000, propellant);
    // In the air (and not resting on the ground): what a descent is followed by.
    if (o.dynamicPressure > 0 && !v->landed && n > 0 && static_cast<size_t>(n) < sizeof numbers)
        std::snprintf(numbers + n, sizeof numbers - n, ", airspeed %.1f m/s, dynamic pressure %.2f kPa, Mach %.2f",
                      o.airspeed, o.dynamicPressure / 1000, o.mach);
    printLine(host.simTime(), "state " + v->name + ": " + numbers);
}

// The host's events as output lines. A sound that a vessel plays again in every frame (a loop it keeps
// asking for) gets one line when it starts and one when it stops coming, or at the end, with its count.
class EventLines {
public:
    void print(const Event &e) {
        if (e.kind != "sound" || e.text.find(" play slot ") == std::string::npos) {
            printLine(e.time, e.kind + " " + e.text);
            return;
        }
        for (Repeat &r : repeats) {
            if (r.text != e.text) continue;
            const bool again = r.lastFrame + 1 == frame || (r.lastFrame == frame && r.count > 0);
            if (!again) break;
            r.lastFrame = frame;
            r.last = e.time;
            ++r.count;
            return;
        }
        printLine(e.time, e.kind + " " + e.text);
        for (Repeat &r : repeats)
            if (r.text == e.text) {
                r = Repeat{e.text, e.time, e.time, frame, 0};
                return;
            }
        if (repeats.size() < maxRepeats) repeats.push_back(Repeat{e.text, e.time, e.time, frame, 0});
    }

    // After a frame: the sounds that did not come in it have stopped repeating.
    void endFrame(double time) {
        std::erase_if(repeats, [&](const Repeat &r) {
            if (r.lastFrame == frame) return false;
            summarise(r, time, "");
            return true;
        });
        ++frame;
    }

    void finish(double time) {
        for (const Repeat &r : repeats) summarise(r, time, ", still at the end");
        repeats.clear();
    }

private:
    struct Repeat {
        std::string text;
        double first = 0, last = 0;
        uint64_t lastFrame = 0;
        uint64_t count = 0;  // the times it came again after its line
    };
    static constexpr size_t maxRepeats = 256;

    static void summarise(const Repeat &r, double time, const char *end) {
        if (r.count == 0) return;
        char text[128];
        std::snprintf(text, sizeof text, ": again in every frame from %.2f to %.2f, %llu times%s", r.first, r.last,
                      static_cast<unsigned long long>(r.count), end);
        printLine(time, "sound " + r.text + text);
    }

    std::vector<Repeat> repeats;
    uint64_t frame = 0;
};

// What the host's records show of the focus vessel that no host event tells: its aerodynamic control
// surfaces made (a re-entry vehicle's entry interface) or cleared, and its main engine lit or out (an
// ignition or a cut-off that the vessel's own module decides).
struct Annotations {
    uint64_t vessel = 0;
    size_t controlSurfaces = 0;
    bool mainLit = false;

    void look(const Host &host) {
        const OBJHANDLE h = host.focus();
        const Vessel *v = h ? host.vessel(h) : nullptr;
        if (!v) return;
        const bool lit = host.groupLevel(h, THGROUP_MAIN) > 0;
        if (v->id != vessel) {
            vessel = v->id;
            controlSurfaces = v->controlSurfaces.size();
            mainLit = lit;
            return;
        }
        if (lit != mainLit) {
            mainLit = lit;
            const Host::Orbit o = host.orbit(h);
            char text[160];
            if (lit)
                std::snprintf(text, sizeof text, ": main lit at %.1f km, %.1f m/s", o.altitude / 1000, o.speed);
            else if (std::isfinite(o.apoapsis))
                std::snprintf(text, sizeof text, ": main out at %.1f km, apoapsis %.1f km, periapsis %.1f km",
                              o.altitude / 1000, o.apoapsis / 1000, o.periapsis / 1000);
            else
                std::snprintf(text, sizeof text, ": main out at %.1f km, open orbit", o.altitude / 1000);
            printLine(host.simTime(), "engine " + v->name + text);
        }
        if (v->controlSurfaces.size() == controlSurfaces) return;
        controlSurfaces = v->controlSurfaces.size();
        char text[96];
        std::snprintf(text, sizeof text, ": %zu at %.1f km, %.1f m/s", controlSurfaces, host.orbit(h).altitude / 1000,
                      host.orbit(h).airspeed);
        printLine(host.simTime(), "control surfaces " + v->name + text);
    }
};

// The scenario's input block, checked line by line, followed by the command line's inputs.
bool collectInputs(const std::string &path, const std::string &text, const std::vector<TimedInput> &fromCommandLine,
                   std::vector<TimedInput> *inputs) {
    std::string error;
    files::Scenario scn;
    if (!files::parseScenario(text, &scn, &error)) {
        fail(path + ": " + error);
        return false;
    }
    for (const files::ScenarioLine &line : scn.inputs) {
        TimedInput input;
        if (!parseInputLine(line.text, &input, &error)) {
            fail(path + ": line " + std::to_string(line.lineNo) + ": " + error);
            return false;
        }
        inputs->push_back(input);
    }
    inputs->insert(inputs->end(), fromCommandLine.begin(), fromCommandLine.end());
    std::stable_sort(inputs->begin(), inputs->end(),
                     [](const TimedInput &a, const TimedInput &b) { return a.time < b.time; });
    return true;
}

// Without --until: the first "end" input, else a minute after the last input, else ten minutes.
double endOfRun(const std::vector<TimedInput> &inputs) {
    for (const TimedInput &input : inputs)
        if (input.kind == "end") return input.time;
    return inputs.empty() ? 600.0 : inputs.back().time + 60.0;
}

void applyInput(Host &host, const TimedInput &input) {
    const OBJHANDLE focus = host.focus();
    const Vessel *v = focus ? host.vessel(focus) : nullptr;
    if (!v) {
        printLine(host.simTime(), "input " + describeInput(input) + " ignored: no focus vessel");
        return;
    }
    const InputKind *kind = findInputKind(input.kind);
    if (kind->namesVessel && host.vesselByName(input.args[0]) == nullptr) {
        printLine(host.simTime(), "input " + describeInput(input) + " ignored: no vessel \"" + input.args[0] + "\" now");
        return;
    }
    printLine(host.simTime(), "input " + describeInput(input) + " to " + v->name);
    kind->apply(host, focus, input.args);
}

// The names of the vessels that were there at some time of the run, from the host's creation events; bounded,
// as the host bounds its own records.
class VesselsSeen {
public:
    void note(const Event &e) {
        if (e.kind != "created" || names.size() >= limit) return;
        const size_t paren = e.text.rfind(" (");
        names.insert(e.text.substr(0, paren));
    }
    bool saw(const std::string &name) const { return names.size() >= limit || names.count(name) > 0; }

private:
    static constexpr size_t limit = 1u << 20;
    std::set<std::string> names;
};

int run(const RunOptions &opts) {
    std::string text, error;
    if (!files::readRegularFile(opts.scenario, files::MAX_SCENARIO_BYTES, &text, &error)) {
        fail("cannot read scenario file: " + error);
        return 1;
    }
    std::vector<TimedInput> inputs;
    if (!collectInputs(opts.scenario, text, opts.inputs, &inputs)) return 1;
    const double until = opts.until ? *opts.until : endOfRun(inputs);
    if (until / opts.step > MAX_FRAMES) {
        fail("a run to " + std::to_string(until) + " s at a step of " + std::to_string(opts.step) +
             " s would take more than " + std::to_string(static_cast<long long>(MAX_FRAMES)) + " frames");
        return 2;
    }

    // A save over the very file that was run (by any spelling of its path, or through a link) keeps the file's
    // input block: the file still replays. Asked before the host takes its root folder as its working folder.
    std::error_code sameError;
    const bool saveOverRunFile = !opts.save.empty() && std::filesystem::equivalent(opts.scenario, opts.save, sameError);

    HostOptions hostOptions;
    hostOptions.soundAddon = !opts.silent;
    hostOptions.rootDir = opts.root;
    if (hostOptions.rootDir.empty()) {
        hostOptions.rootDir = std::filesystem::path(opts.scenario).parent_path().string();
        if (hostOptions.rootDir.empty()) hostOptions.rootDir = ".";
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(hostOptions.rootDir, ec)) {
        fail("root folder \"" + hostOptions.rootDir + "\" is not a folder");
        return 1;
    }

    EventLines lines;  // outlives the host, which may still report while it ends
    VesselsSeen seen;
    Host host(hostOptions);
    host.setEventSink([&lines, &seen](const Event &e) {
        seen.note(e);
        lines.print(e);
    });
    if (!host.loadScenarioText(text, &error)) {
        fail(opts.scenario + ": " + error);
        return 1;
    }

    // The host's clock is a sum of steps, which drifts from the frame count over a long run; the runner times
    // its inputs and state lines by the frame count, with a tolerance that keeps "60" from missing its frame.
    const double eps = opts.step * 1e-6;
    const double start = host.simTime();
    uint64_t frame = 0;
    const auto frameTime = [&] { return start + static_cast<double>(frame) * opts.step; };
    // State lines fall at the multiples of the interval: the next one's number.
    uint64_t nextState = opts.every > 0 ? static_cast<uint64_t>(std::floor((start + eps) / opts.every)) + 1 : 0;
    size_t next = 0;
    printState(host);
    Annotations annotations;
    annotations.look(host);
    double lastState = start;
    for (;;) {
        const double t = frameTime();
        while (next < inputs.size() && inputs[next].time <= t + eps) applyInput(host, inputs[next++]);
        if (t >= until - eps) break;
        host.step(opts.step);
        ++frame;
        lines.endFrame(host.simTime());
        annotations.look(host);
        if (opts.every > 0 && frameTime() >= static_cast<double>(nextState) * opts.every - eps) {
            printState(host);
            lastState = frameTime();
            while (static_cast<double>(nextState) * opts.every <= lastState + eps) ++nextState;
        }
    }
    lines.finish(host.simTime());
    if (frameTime() > lastState + eps) printState(host);

    // An input that named a vessel no one ever saw in the run is a mistake in the inputs, not in the flight.
    int status = 0;
    for (size_t i = 0; i < next; ++i)  // the inputs whose time came
        if (const TimedInput &input = inputs[i]; findInputKind(input.kind)->namesVessel && !seen.saw(input.args[0])) {
            fail("input " + describeInput(input) + ": there was no vessel \"" + input.args[0] + "\" in the whole run");
            status = 2;
        }

    if (!opts.save.empty() && !host.saveScenario(opts.save, &error, saveOverRunFile)) {
        fail("cannot save \"" + opts.save + "\": " + error);
        return 1;
    }
    return status;
}

}  // namespace

int runScenario(const RunOptions &opts) {
    int status = 1;
    try {
        status = run(opts);
    } catch (const std::exception &e) {
        fail(e.what());
    }
    std::fflush(stdout);
    return status;
}

}  // namespace hostsim::runner
