// Fuzz target: the host's item-file reader, its typed reads and the class-file make-up on arbitrary text.
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <string>

#include "files/class_file.h"
#include "files/item_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    auto items = hostsim::files::ItemFile::parse(text);
    for (const char *key : {"EXTPWRSRC_MODE", "EXTOXYSRC_MODE", "O2TIME-ZUK7", "SOLAR_PANEL_STATUS", "COM_ABOARD"}) {
        (void)items.readInt(key);
        (void)items.readFloat(key);
        (void)items.readBool(key);
        (void)items.readVec(key);
    }
    // Whatever was read back is written and read again the same.
    auto again = hostsim::files::ItemFile::parse(items.text());
    if (again.items().size() != items.items().size()) __builtin_trap();
    // A class file's make-up holds finite values only, masses and sizes of 0 or more.
    const hostsim::files::ClassMakeUp m = hostsim::files::readClassMakeUp(text);
    const auto check = [](double x, bool nonNegative) {
        if (!std::isfinite(x) || (nonNegative && x < 0)) __builtin_trap();
    };
    for (const auto &x : {m.size, m.mass, m.isp, m.maxMainThrust, m.maxRetroThrust, m.maxHoverThrust, m.maxAttitudeThrust})
        if (x) check(*x, true);
    for (double x : m.propellants) check(x, true);
    const auto checkVector = [&](const VECTOR3 &v, bool nonNegative) {
        for (double x : v.data) check(x, nonNegative);
    };
    for (const auto &v : {m.crossSections, m.rotResistance, m.inertia})
        if (v) checkVector(*v, true);
    for (const auto &v : {m.cameraOffset, m.dockRef, m.dockDir, m.dockRot})
        if (v) checkVector(*v, false);
    if (m.cw)
        for (double x : *m.cw) check(x, true);
    if (m.touchdownPoints)
        for (const VECTOR3 &p : *m.touchdownPoints) checkVector(p, false);
    return 0;
}
