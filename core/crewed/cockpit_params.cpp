// The cockpit clock's rows that both crewed builds share.
#include "core/crewed/cockpit_params.h"

namespace core {

const ClockFieldLayout crewedDateFields[6] = {
    {ClockField::Year, 4, {8, 28, 48, 68}, 120, DigitStrip::Date},
    {ClockField::Month, 2, {118, 138}, 120, DigitStrip::Date},
    {ClockField::Day, 2, {205, 225}, 120, DigitStrip::Date},
    {ClockField::Hours, 2, {28, 48}, 200, DigitStrip::Date},
    {ClockField::Minutes, 2, {118, 138}, 200, DigitStrip::Date},
    {ClockField::Seconds, 2, {205, 225}, 200, DigitStrip::Date},
};

}  // namespace core
