// The reaction control system: 18 thrusters on the main tank, their exhaust flames and the twelve
// standard attitude and translation groups, rebuilt whenever the boost factors change.
#pragma once

#include "Orbitersdk.h"
#include "core/common/attitude_hold.h"

namespace core {

// The boost selector's levels; auto, manual and 25 % all give the unboosted set.
enum class RcsBoost { Auto, Manual, Percent25, Percent50, Percent75, Percent100 };

struct RcsBoostScales {
    double thrust;
    double exhaustLength;
    double exhaustWidth;
};

RcsBoostScales rcsBoostScales(RcsBoost boost);

// How a build draws its RCS flames; thrusters, groups and flame layout are shared.
struct RcsExhaustStyle {
    const char *texture;
    double length;  // at boost factor 1
    double width;
    double zShift;  // added to every flame position's z
};

class ReactionControl {
public:
    static constexpr int thrusterCount = 18;
    static constexpr int exhaustCount = 48;

    explicit ReactionControl(const RcsExhaustStyle &style) : style(style) {}
    ReactionControl(const ReactionControl &) = delete;
    ReactionControl &operator=(const ReactionControl &) = delete;

    void setBoost(RcsBoost boost);
    void setScales(const RcsBoostScales &scales);
    // Replaces the previous set (thrusters, flames) by a new one with the current factors and gives the
    // twelve groups the new thrusters in their normal translation layout.
    void build(const VESSEL &vessel, PROPELLANT_HANDLE tank);
    // Exchanges up with down and left with right over the current set.
    void invertTranslation(const VESSEL &vessel) const;

    double thrustScale() const { return rcsThrustScale; }
    double exhaustLengthScale() const { return rcsExhaustLengthScale; }
    double exhaustWidthScale() const { return rcsExhaustWidthScale; }
    int inverted() const { return rcsInverted; }
    void setInverted(int inverted) { rcsInverted = inverted; }
    THRUSTER_HANDLE thruster(int index) const;
    // The attitude hold's torques of the current set, forgotten when the set is rebuilt.
    AttitudeGroupTorques &holdTorques() { return attitudeTorques; }

private:
    void removeCurrentSet(const VESSEL &vessel);
    void addExhausts(const VESSEL &vessel, int thruster, int &nextExhaust);

    const RcsExhaustStyle &style;
    THRUSTER_HANDLE rcsThruster[thrusterCount] = {};
    UINT rcsExhaust[exhaustCount] = {};  // host exhaust ids, 0 none
    SURFHANDLE rcsExhaustTex = nullptr;
    double rcsThrustScale = 1.0;
    double rcsExhaustLengthScale = 1.0;
    double rcsExhaustWidthScale = 1.0;
    int rcsInverted = 0;
    AttitudeGroupTorques attitudeTorques;
};

}  // namespace core
