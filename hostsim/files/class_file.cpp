// Reading a class file's make-up: each key on its own, a bad value ignored with a message.
#include "files/class_file.h"

#include "files/item_file.h"
#include "files/text.h"

namespace hostsim::files {

namespace {

// The value's numbers, when it holds exactly count finite ones.
std::optional<std::vector<double>> numbers(const std::string &text, size_t count) {
    const std::vector<std::string> words = splitWords(text);
    if (words.size() != count) return std::nullopt;
    std::vector<double> out;
    for (const std::string &w : words) {
        const auto x = parseNumber(w);
        if (!x) return std::nullopt;
        out.push_back(*x);
    }
    return out;
}

// What a key's numbers must be.
enum class Range { Any, NonNegative, Positive };

class Reader {
public:
    Reader(const std::string &text, ClassMakeUp &out) : items(ItemFile::parse(text)), m(out) {}

    // The key's numbers, or nullopt (with a message when the key is there but its value is bad).
    std::optional<std::vector<double>> read(const char *key, size_t count, Range range) {
        const auto text = items.value(key);
        if (!text) return std::nullopt;
        auto values = numbers(*text, count);
        bool ok = values.has_value();
        if (ok && range != Range::Any)
            for (double x : *values) ok = ok && (range == Range::Positive ? x > 0 : x >= 0);
        if (!ok) {
            const std::string wanted = count == 1 ? "a finite number" : std::to_string(count) + " finite numbers";
            m.messages.push_back(std::string(key) + " = " + excerpt(*text) + ": not " + wanted +
                                 (range == Range::Positive      ? " above 0"
                                  : range == Range::NonNegative ? " of 0 or more"
                                                                : "") +
                                 ", ignored");
            return std::nullopt;
        }
        return values;
    }
    std::optional<double> scalar(const char *key, Range range = Range::NonNegative) {
        auto v = read(key, 1, range);
        return v ? std::optional<double>((*v)[0]) : std::nullopt;
    }
    std::optional<VECTOR3> vector(const char *key, Range range = Range::Any) {
        auto v = read(key, 3, range);
        return v ? std::optional<VECTOR3>(_V((*v)[0], (*v)[1], (*v)[2])) : std::nullopt;
    }

    ItemFile items;
    ClassMakeUp &m;
};

}  // namespace

ClassMakeUp readClassMakeUp(const std::string &text) {
    ClassMakeUp m;
    Reader r(text, m);
    // A body without size, mass or inertia, or an engine without exhaust speed, cannot fly: the default then.
    m.size = r.scalar("Size", Range::Positive);
    m.mass = r.scalar("Mass", Range::Positive);
    if (auto cw = r.read("CW", 4, Range::NonNegative)) m.cw = std::array<double, 4>{(*cw)[0], (*cw)[1], (*cw)[2], (*cw)[3]};
    m.crossSections = r.vector("CrossSections", Range::NonNegative);
    m.rotResistance = r.vector("RotResistance", Range::NonNegative);
    m.inertia = r.vector("Inertia", Range::Positive);
    m.cameraOffset = r.vector("CameraOffset");
    if (auto p = r.read("TouchdownPoints", 9, Range::Any))
        m.touchdownPoints = std::array<VECTOR3, 3>{_V((*p)[0], (*p)[1], (*p)[2]), _V((*p)[3], (*p)[4], (*p)[5]),
                                                   _V((*p)[6], (*p)[7], (*p)[8])};
    // Tanks numbered from 1 without a gap; a bad one ends the list there.
    for (int i = 1;; ++i) {
        const std::string key = "PropellantResource" + std::to_string(i);
        if (!r.items.value(key)) break;
        const auto maxMass = r.scalar(key.c_str());
        if (!maxMass) break;
        m.propellants.push_back(*maxMass);
    }
    m.isp = r.scalar("Isp", Range::Positive);
    m.maxMainThrust = r.scalar("MaxMainThrust");
    m.maxRetroThrust = r.scalar("MaxRetroThrust");
    m.maxHoverThrust = r.scalar("MaxHoverThrust");
    m.maxAttitudeThrust = r.scalar("MaxAttitudeThrust");
    m.dockRef = r.vector("DockRef");
    m.dockDir = r.vector("DockDir");
    m.dockRot = r.vector("DockRot");
    if (const auto text = r.items.value("EnableFocus")) {
        m.enableFocus = r.items.readBool("EnableFocus");
        if (!m.enableFocus) m.messages.push_back("EnableFocus = " + excerpt(*text) + ": not TRUE or FALSE, ignored");
    }
    return m;
}

}  // namespace hostsim::files
