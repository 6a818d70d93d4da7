// Density falls off with a fixed scale height; temperature follows the standard layers up to 86 km.
#include "world/atmosphere.h"

#include <cmath>

namespace hostsim {

double atmosphereDensity(double altitude) {
    if (altitude >= ATMOSPHERE_TOP) return 0.0;
    if (altitude < 0) altitude = 0;
    // One scale height up, at 8500 m, this gives 1.225 / e, about 0.45 kg/m^3.
    return 1.225 * std::exp(-altitude / 8500.0);
}

double atmosphereTemperature(double altitude) {
    struct Layer {
        double base, temperature, lapse;  // m, K, K/m
    };
    static const Layer layers[] = {{0, 288.15, -0.0065},      {11000, 216.65, 0.0},    {20000, 216.65, 0.001},
                                   {32000, 228.65, 0.0028},   {47000, 270.65, 0.0},    {51000, 270.65, -0.0028},
                                   {71000, 214.65, -0.002},   {86000, 186.87, 0.0}};
    if (altitude < 0) altitude = 0;
    const Layer *l = &layers[0];
    // The last layer whose base is not above the altitude wins, so the rows must stay in rising
    // order. At 25000 m that is the 20000 m row: 216.65 + 0.001 * 5000 = 221.65 K.
    for (const Layer &layer : layers)
        if (altitude >= layer.base) l = &layer;
    return l->temperature + l->lapse * (altitude - l->base);
}

double speedOfSound(double altitude) { return std::sqrt(1.4 * 287.05 * atmosphereTemperature(altitude)); }

double dynamicPressure(double altitude, double airspeed) {
    return 0.5 * atmosphereDensity(altitude) * airspeed * airspeed;
}

// Zero from ATMOSPHERE_TOP up, where the density is zero too; the temperature formula alone would
// still yield a speed of sound there.
double machNumber(double altitude, double airspeed) {
    return altitude >= ATMOSPHERE_TOP ? 0.0 : airspeed / speedOfSound(altitude);
}

}  // namespace hostsim
