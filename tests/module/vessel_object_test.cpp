// The tests' one way to a vessel's object refuses a handle that is no vessel of the classes asked for, so
// a test that reaches for the wrong vessel fails with the reason instead of reading another object.
#include <stdexcept>

#include "long_range_fixture.h"

namespace {

class VesselObject : public kestrin_test::LongRangeTest {};

TEST_F(VesselObject, ReachesOnlyAVesselOfTheClassesAskedFor) {
    OBJHANDLE k = createSpacecraft("K1");
    EXPECT_EQ(static_cast<VESSEL *>(&object(k)), host().vesselInterface(k));
    OBJHANDLE s = createSpacecraft("S1", "kestrinSR");
    EXPECT_EQ(static_cast<VESSEL *>(&object(s)), host().vesselInterface(s));

    loadScenario(kestrin_test::stageScenario());
    OBJHANDLE plain = host().vesselByName("ZUK7");
    ASSERT_NE(plain, nullptr);
    EXPECT_THROW(object(plain), std::logic_error) << "a plain vessel of the host";
    OBJHANDLE hulk = host().createVessel("Hulk", "kestrinLRUV");
    ASSERT_NE(hulk, nullptr);
    EXPECT_THROW(object(hulk), std::logic_error) << "another module's vessel";
    EXPECT_THROW(vesselObject<hostsim::HostVessel>(hulk), std::logic_error) << "not the host's own object";
    EXPECT_THROW(object(nullptr), std::logic_error);
}

}  // namespace
