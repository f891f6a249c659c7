// The feel a new player meets, on every bike: a lean held standing still rocks and comes back,
// the 17° kicker lands with no lean, air taps from 0.15 s to 0.6 s land both ways, and the bikes
// reach 90 % of top speed in 2 to 4 s, faster the dearer they are. The feel bench prints the rest.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/shared_state.h"
#include "tools/feel/feel_targets.h"

namespace {

struct FeelTest : ::testing::Test {
  FeelTest() { game::state::shared.reset(); }
  ~FeelTest() override { game::state::shared.reset(); }
  feel::Rig rig;
};

TEST_F(FeelTest, EveryBikeRocksBackFromAHeldLeanAndLandsTheKickerAndItsTaps) {
  for (int index = 0; index < game::kBikeCount; ++index) {
    SCOPED_TRACE("bike " + std::to_string(index));
    const game::BikeDef bike = game::load_bike(index);
    const feel::LeanStill lean = feel::measure_lean_still(rig, bike);
    EXPECT_TRUE(lean.pass()) << "back " << lean.back_max_deg << " to " << lean.back_end_deg << ", forward "
                             << lean.fwd_min_deg << " to " << lean.fwd_end_deg;
    const feel::Jump plain = feel::measure_kicker_plain(rig, bike);
    EXPECT_TRUE(plain.rides_on) << "lands at " << plain.landing_deg;
    // The ends of the window; the bench walks the whole grid.
    const feel::Taps taps = feel::measure_taps(rig, bike, {0.15f, 0.6f});
    EXPECT_EQ(taps.fwd.size(), 2u);
    EXPECT_EQ(taps.back.size(), 2u);
  }
}

TEST_F(FeelTest, TopSpeedComesInTwoToFourSecondsAndRisesWithThePrice) {
  float slower = 0.0f;
  for (int index = 0; index < game::kBikeCount; ++index) {
    SCOPED_TRACE("bike " + std::to_string(index));
    const feel::Accel a = feel::measure_accel(rig, game::load_bike(index));
    EXPECT_GE(a.t90, 2.0f);
    EXPECT_LE(a.t90, 4.0f);
    EXPECT_GT(a.top, slower);
    slower = a.top;
  }
}

TEST_F(FeelTest, ADropLandsOnTheWheelsAndALandingOnTheHeadIsACrash) {
  const feel::Drop d = feel::measure_drop(rig, game::load_bike(0));
  EXPECT_TRUE(d.plain.rides_on);
  EXPECT_FALSE(d.plain.crash);
  EXPECT_TRUE(d.head_crash);
}

}  // namespace
