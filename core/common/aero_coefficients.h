// Lift, moment and drag coefficients of the two airfoils of the blunt re-entry bodies (re-entry vehicle,
// capsules, upper stage). Both have the host's airfoil callback signature; Mach and Reynolds numbers are
// not used.
#pragma once

namespace core {

// The airfoil created with LIFT_VERTICAL.
void VerticalLiftCoeff(double aoa, double M, double Re, double *cl, double *cm, double *cd);
// The airfoil created with LIFT_HORIZONTAL: no moment.
void HorizontalLiftCoeff(double aoa, double M, double Re, double *cl, double *cm, double *cd);

}  // namespace core
