// The host's atmosphere against the real host's figures: its table as the data file gives it, read at and
// between the rows, and the air at 17 altitudes as the real host reports it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "world/atmosphere.h"

namespace {

using hostsim::atmosphereAt;
using hostsim::AtmosphereRow;

std::vector<AtmosphereRow> fileRows() {
    std::ifstream in(KESTRIN_SOURCE_DIR "/tests/hostsim/data/earth-atmosphere.csv");
    std::vector<AtmosphereRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        AtmosphereRow r{};
        char comma1 = 0, comma2 = 0;
        fields >> r.altitude >> comma1 >> r.temperature >> comma2 >> r.density;
        if (fields && comma1 == ',' && comma2 == ',') rows.push_back(r);
    }
    return rows;
}

void expectAir(const hostsim::Atmosphere &a, double density, double temperature, const std::string &where) {
    EXPECT_NEAR(a.density, density, density * 1e-12) << where;
    EXPECT_NEAR(a.temperature, temperature, 1e-9) << where;
    EXPECT_NEAR(a.pressure, density * 286.91 * temperature, density * 286.91 * temperature * 1e-12) << where;
    EXPECT_NEAR(a.speedOfSound, std::sqrt(1.4 * 286.91 * temperature), 1e-9) << where;
}

TEST(Atmosphere, TheTableIsTheDataFileReadAtItsRows) {
    const std::vector<AtmosphereRow> file = fileRows();
    const auto table = hostsim::atmosphereTable();
    ASSERT_EQ(file.size(), 202u);
    ASSERT_EQ(table.size(), file.size());
    for (size_t i = 0; i < file.size(); ++i) {
        const std::string where = std::to_string(file[i].altitude) + " km";
        EXPECT_EQ(table[i].altitude, file[i].altitude) << where;
        EXPECT_EQ(table[i].temperature, file[i].temperature) << where;
        EXPECT_EQ(table[i].density, file[i].density) << where;
        expectAir(atmosphereAt(file[i].altitude * 1000), file[i].density, file[i].temperature, where);
    }
}

TEST(Atmosphere, BetweenRowsTheDensityIsInterpolatedInItsLogarithm) {
    const std::vector<AtmosphereRow> file = fileRows();
    ASSERT_GT(file.size(), 1u);
    for (size_t i = 0; i + 1 < file.size(); ++i) {
        const AtmosphereRow &lo = file[i], &hi = file[i + 1];
        for (double f : {0.25, 0.5}) {
            const double km = lo.altitude + f * (hi.altitude - lo.altitude);
            expectAir(atmosphereAt(km * 1000), lo.density * std::pow(hi.density / lo.density, f),
                      lo.temperature + f * (hi.temperature - lo.temperature), std::to_string(km) + " km");
        }
    }
}

TEST(Atmosphere, BelowTheGroundAsOnItAndNoAirAboveTheTop) {
    const hostsim::Atmosphere ground = atmosphereAt(0);
    EXPECT_EQ(atmosphereAt(-500).density, ground.density);
    EXPECT_EQ(atmosphereAt(-500).temperature, ground.temperature);
    EXPECT_GT(atmosphereAt(2500e3).density, 0);
    for (double altitude : {2500e3 + 1, 3000e3, 1e12, double(INFINITY), double(NAN)}) {
        const hostsim::Atmosphere a = atmosphereAt(altitude);
        EXPECT_EQ(a.density, 0) << altitude;
        EXPECT_EQ(a.pressure, 0) << altitude;
        EXPECT_EQ(a.temperature, 0) << altitude;
        EXPECT_EQ(a.speedOfSound, 0) << altitude;
    }
}

// A search that starts from the band of the last altitude finds what a fresh one does, bit for bit: walking
// up and down through rows, onto rows, jumping far, to the top and beyond, below the ground and back.
TEST(Atmosphere, TheKeptBandGivesTheSameAirAsAFreshSearch) {
    const std::vector<AtmosphereRow> file = fileRows();
    std::vector<double> walk;
    for (const AtmosphereRow &r : file) walk.insert(walk.end(), {r.altitude * 1000 - 0.5, r.altitude * 1000});
    for (auto it = file.rbegin(); it != file.rend(); ++it) walk.push_back(it->altitude * 1000 + 0.5);
    walk.insert(walk.end(), {300e3, 300e3 + 1, 89.9995e3, 90e3, 89.999e3, 0, -500, 2500e3, 2500e3 + 1, 11e3, NAN,
                             11.5e3, 2499e3, 1e3, 1e12, 400e3});
    int band = -1;
    for (double altitude : walk) {
        const hostsim::Atmosphere kept = hostsim::atmosphereAt(altitude, band), fresh = atmosphereAt(altitude);
        EXPECT_EQ(std::memcmp(&kept, &fresh, sizeof kept), 0) << altitude;
    }
}

// The real host at MJD 60000.5 over the equator. Below 90 km its model is the standard atmosphere the table
// holds: the same density and temperature to the figures' six digits; its pressure is the standard one, 0.08 %
// above density x 286.91 x temperature. Above, its thermosphere varies with the time of day and the date where
// the table is a day's average at an equinox: density within 7 % up to 120 km and 14 % above, temperature
// within 3 % up to 120 km and 10 % above; and its pressure counts the lighter gas up there (a gas constant
// rising to 470 at 400 km), which the fixed 286.91 does not: within a factor 0.45 to 1.2.
TEST(Atmosphere, TheRealHostsAirAtSeventeenAltitudes) {
    struct Case {
        double km, density, pressure, temperature;
    };
    const Case cases[] = {
        {0, 1.22474, 101329, 288.15},           {10, 0.413423, 26500.9, 223.252},
        {20, 0.0888898, 5529.43, 216.65},        {30, 0.0184056, 1197.03, 226.509},
        {40, 0.00399457, 287.137, 250.351},      {50, 0.00102657, 79.7749, 270.65},
        {60, 0.000309572, 21.9563, 247.018},     {70, 8.27943e-05, 5.21993, 219.581},
        {80, 1.84484e-05, 1.05218, 198.635},     {90, 3.63534e-06, 0.177349, 188},
        {100, 5.55307e-07, 0.0299637, 193.973},  {110, 1.02528e-07, 0.00741526, 244.305},
        {120, 2.55426e-08, 0.00286509, 358.434}, {150, 2.17001e-09, 0.000541427, 698.877},
        {200, 2.99352e-10, 0.000115428, 946.892}, {300, 2.79089e-11, 1.31915e-05, 1057},
        {400, 4.78258e-12, 2.50768e-06, 1117.04},
    };
    for (const Case &c : cases) {
        const hostsim::Atmosphere a = atmosphereAt(c.km * 1000);
        const std::string where = std::to_string(c.km) + " km";
        if (c.km < 90) {
            EXPECT_NEAR(a.density / c.density, 1, 1e-5) << where;
            EXPECT_NEAR(a.temperature, c.temperature, 0.01) << where;
            EXPECT_NEAR(a.pressure / c.pressure, 1, 1e-3) << where;
        } else {
            EXPECT_NEAR(a.density / c.density, 1, c.km <= 120 ? 0.07 : 0.14) << where;
            EXPECT_NEAR(a.temperature / c.temperature, 1, c.km <= 120 ? 0.03 : 0.10) << where;
            EXPECT_GT(a.pressure / c.pressure, 0.45) << where;
            EXPECT_LT(a.pressure / c.pressure, 1.2) << where;
        }
    }
}

}  // namespace
