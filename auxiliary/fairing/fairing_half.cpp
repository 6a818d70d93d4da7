// The upper stage's first fairing half, thrown off by the stage as a vessel of its own: a small glider with
// two airfoils of its own lift tables, three control surfaces with animated flaps and one mesh. It keeps no
// state and runs no step; the host flies it by its aerodynamics alone.
#include <cmath>
#include <cstddef>

#include "Orbitersdk.h"
#include "core/common/module_entry.h"

namespace fairinghalf {

namespace {

const double degree = PI / 180.0;

// Lift coefficient by angle of attack from -180 degrees in 10-degree steps; the last two rows repeat the
// first two, so that +180 degrees interpolates toward the value at -170.
const double verticalLift[38] = {
    -0.1, -0.5, -0.4, -0.1, 0,   0,   0,   0,   0,                 // -180 to -100
    0,    0,    0,    0,    0,   -0.2, -0.6, -0.6, -0.4,           // -90 to -10
    0.2,  0.5,  0.9,  0.8,  0.2, 0,    0,    0,    0,              // 0 to 80
    0,    0,    0,    0,    0,   0.1,  0.4,  0.5,  0.3, -0.1, -0.5,  // 90 to 190
};
// Lift coefficient by sideslip angle from -180 degrees in 45-degree steps; the last row repeats the second.
const double horizontalLift[10] = {0, 0.4, 0, -0.4, 0, 0.4, 0, -0.4, 0, 0.4};

// The table's value at an angle (radians), between its rows by straight lines. An angle beyond the table
// (or not a number) takes the value at its nearer end, never a row outside it.
template <std::size_t N>
double liftAt(const double (&table)[N], double step, double angle) {
    double x = (angle + PI) / step;
    if (!(x > 0)) x = 0;
    if (x > N - 1) x = N - 1;
    std::size_t i = static_cast<std::size_t>(x);
    if (i > N - 2) i = N - 2;
    const double f = x - static_cast<double>(i);
    return (1 - f) * table[i] + f * table[i + 1];
}

// The same wave drag for both airfoils: it rises from Mach 0.75 to 0.04 at Mach 1 and falls off past 1.1.
double waveDrag(double mach) { return oapiGetWaveDrag(mach, 0.75, 1.0, 1.1, 0.04); }

void FairingVerticalLiftCoeff(VESSEL *, double aoa, double M, double, void *, double *cl, double *cm, double *cd) {
    *cl = liftAt(verticalLift, 10 * degree, aoa);
    *cm = 0;
    const double s = std::sin(aoa);
    *cd = 0.03 + 0.4 * s * s + oapiGetInducedDrag(*cl, 1.0, 0.5) + waveDrag(M);
}

void FairingHorizontalLiftCoeff(VESSEL *, double beta, double M, double, void *, double *cl, double *cm,
                                double *cd) {
    *cl = liftAt(horizontalLift, 45 * degree, beta);
    *cm = 0;
    *cd = 0.03 + oapiGetInducedDrag(*cl, 1.5, 0.6) + waveDrag(M);
}

// The two flaps at the rear edge (mesh groups 2 and 3), each turning about its own hinge; their axes are
// mirror images. The host keeps pointers to these for every half's life, so they live as long as the module.
UINT leftFlapGroup[] = {2};
UINT rightFlapGroup[] = {3};
const VECTOR3 leftHinge = {{-1.3, -0.725, -1.5}};
const VECTOR3 rightHinge = {{1.3, -0.725, -1.5}};
const VECTOR3 leftHingeAxis = {{-0.9619, -0.2735, 0}};
const VECTOR3 rightHingeAxis = {{0.9619, -0.2735, 0}};
const float aileronAngle = static_cast<float>(20 * degree);
const float elevatorAngle = static_cast<float>(30 * degree);

// As ailerons the flaps turn by the same angle about their mirrored axes, so in opposite senses; as elevators
// the left one turns by the negative angle, so both move the same way.
MGROUP_ROTATE leftAileron(0, leftFlapGroup, 1, leftHinge, leftHingeAxis, aileronAngle);
MGROUP_ROTATE rightAileron(0, rightFlapGroup, 1, rightHinge, rightHingeAxis, aileronAngle);
MGROUP_ROTATE leftElevator(0, leftFlapGroup, 1, leftHinge, leftHingeAxis, -elevatorAngle);
MGROUP_ROTATE rightElevator(0, rightFlapGroup, 1, rightHinge, rightHingeAxis, elevatorAngle);

constexpr double flapRestState = 0.5;

}  // namespace

class ShuttlePB final : public VESSEL2 {
public:
    using VESSEL2::VESSEL2;
    void clbkSetClassCaps(FILEHANDLE cfg) override;
};

// The class file is not read: the make-up is the module's own.
void ShuttlePB::clbkSetClassCaps(FILEHANDLE) {
    SetSize(2);
    SetEmptyMass(800);
    SetPMI(_V(2.28, 2.31, 0.79));
    SetCrossSections(_V(10.5, 15, 5.8));
    SetRotDrag(_V(0.025, 0.025, 0.02));
    SetTouchdownPoints(_V(0, -1.5, 2), _V(-1, -1.5, -1.5), _V(1, -1.5, -1.5));

    CreateAirfoil3(LIFT_VERTICAL, _V(0, 0, 0), FairingVerticalLiftCoeff, nullptr, 2, 2, 2.5);
    CreateAirfoil3(LIFT_HORIZONTAL, _V(0, 0, 0), FairingHorizontalLiftCoeff, nullptr, 2, 1.5, 2);

    const UINT aileronAnim1 = CreateAnimation(flapRestState);
    AddAnimationComponent(aileronAnim1, 0, 1, &leftAileron);
    const UINT aileronAnim2 = CreateAnimation(flapRestState);
    AddAnimationComponent(aileronAnim2, 0, 1, &rightAileron);
    const UINT elevatorAnim = CreateAnimation(flapRestState);
    AddAnimationComponent(elevatorAnim, 0, 1, &leftElevator);
    AddAnimationComponent(elevatorAnim, 0, 1, &rightElevator);

    CreateControlSurface(AIRCTRL_ELEVATOR, 1.5, 0.7, _V(0, 0, -2.5), AIRCTRL_AXIS_XPOS, elevatorAnim);
    // The surface on the right turns the left flap's animation, and the other way round.
    CreateControlSurface(AIRCTRL_AILERON, 1.5, 0.25, _V(1, 0, -2.5), AIRCTRL_AXIS_XPOS, aileronAnim1);
    CreateControlSurface(AIRCTRL_AILERON, 1.5, 0.25, _V(-1, 0, -2.5), AIRCTRL_AXIS_XNEG, aileronAnim2);

    SetCameraOffset(_V(0, 0.8, 0));
    AddMesh("Morvel//fairingLR_1");
}

}  // namespace fairinghalf

DLLCLBK VESSEL *ovcInit(OBJHANDLE hVessel, int flightModel) {
    return core::createVessel<fairinghalf::ShuttlePB>(hVessel, flightModel);
}

DLLCLBK void ovcExit(VESSEL *vessel) {
    if (vessel != nullptr) core::destroyVessel<fairinghalf::ShuttlePB>(vessel);
}
