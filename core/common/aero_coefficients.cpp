#include "core/common/aero_coefficients.h"

#include <cmath>

#include "Orbitersdk.h"

namespace core {

namespace {

// Tables over the angle of attack from -180 to +180 degrees in 30-degree steps.
const double VERTICAL_CL[13] = {0, -0.12, -0.1, 0, 0, 0, 0, 0, 0, 0, 0.1, 0.12, 0};
const double VERTICAL_CM[13] = {0,      -0.0002, -0.0004, -0.0004, -0.0003, -0.0002, 0,
                                0.0002, 0.0003,  0.0004,  0.0004,  0.0002,  0};
const double HORIZONTAL_CL[13] = {0, -0.1, -0.1, 0, 0, 0, 0, 0, 0, 0, 0.1, 0.1, 0};

const double STEP = 30.0 * PI / 180.0;
const double INV_STEP = 1.0 / STEP;

// Table index and fraction for an angle of attack; +pi lands on the last entry with a fraction of 1. An
// angle that is not finite counts as 0, never as an index.
struct Interval {
    int i;
    double f;
};

Interval interval(double aoa) {
    if (!std::isfinite(aoa)) aoa = 0;
    double x = (aoa + PI) * INV_STEP;
    double t = x > 0 ? x : 0;
    if (t > 11) t = 11;
    int i = static_cast<int>(t);
    return {i, x - i};
}

double lerp(const double *table, Interval k) { return table[k.i] + k.f * (table[k.i + 1] - table[k.i]); }

// Induced drag of a short, inefficient wing plus a constant profile drag.
double drag(double cl) { return oapiGetInducedDrag(cl, 1.27, 0.3) + 0.25; }

}  // namespace

void VerticalLiftCoeff(double aoa, double, double, double *cl, double *cm, double *cd) {
    Interval k = interval(aoa);
    *cl = lerp(VERTICAL_CL, k);
    *cm = lerp(VERTICAL_CM, k) / 10;
    *cd = drag(*cl);
}

void HorizontalLiftCoeff(double aoa, double, double, double *cl, double *cm, double *cd) {
    Interval k = interval(aoa);
    *cl = lerp(HORIZONTAL_CL, k);
    *cm = 0;
    *cd = drag(*cl);
}

}  // namespace core
