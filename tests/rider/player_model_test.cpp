// The player model keeps a person's limits (it acts 0.2 s late, keeps every press and release at
// least 0.15 s) and, run over seeds, finishes the first level as a new player should.
#include <vector>

#include <gtest/gtest.h>

#include "tools/rider/course_run.h"
#include "tools/rider/player_model.h"

namespace {

// The bike in the air over flat ground, nose up by `pitch` degrees, not turning.
rider::Sight airborne(double t, float pitch) {
  rider::Sight s;
  s.t = t;
  s.position = {10.0f, 4.0f};
  s.velocity = {15.0f, 0.0f};
  s.pitch_deg = pitch;
  s.airborne = true;
  for (float x = 5.0f; x < 60.0f; x += 0.5f) s.ground.push_back({x, 0.0f});
  return s;
}

TEST(PlayerModel, LeansOnlyAfterTheReactionTimeAndHoldsEachChange) {
  engine::Input input;
  rider::HumanRider person(7);
  constexpr double kFrame = 1.0 / 60.0;
  // Level until 1 s, then the nose is seen far up until 1.05 s, then level again.
  double pressed_at = -1.0, released_at = -1.0;
  for (int i = 0; i < 120; ++i) {
    const double t = i * kFrame;
    person.ride(airborne(t, t >= 1.0 && t < 1.05 ? 45.0f : 0.0f), input);
    EXPECT_TRUE(input.get_key("up")) << "flat out throughout";
    EXPECT_FALSE(input.get_key("left"));
    const bool forward = input.get_key("right");
    if (forward && pressed_at < 0.0) pressed_at = t;
    if (!forward && pressed_at >= 0.0 && released_at < 0.0) released_at = t;
  }
  ASSERT_GE(pressed_at, 0.0) << "it never leaned forward";
  EXPECT_GE(pressed_at, 1.2 - 1e-6) << "it saw the nose before it could have";
  EXPECT_LT(pressed_at, 1.2 + 2 * kFrame);
  ASSERT_GE(released_at, 0.0);
  EXPECT_GE(released_at - pressed_at, 0.15 - 1e-6);
  EXPECT_LE(released_at - pressed_at, 0.15 * 1.25 * 1.2 + kFrame);
}

TEST(PlayerModel, ASeedRidesTheSameWayTwiceAndLevelOneIsFinishedNineTimesInTen) {
  rider::CourseRunner runner;
  const rider::RunResult a = runner.run(1, 0, 3), b = runner.run(1, 0, 3);
  EXPECT_EQ(a.end, b.end);
  EXPECT_NEAR(a.seconds, b.seconds, 1e-6);
  EXPECT_EQ(a.reached_x, b.reached_x);
  const rider::Odds o = runner.odds(1, 0, 10);
  EXPECT_GE(o.finishes(), 9);
  for (const rider::RunResult& r : o.runs) {
    if (r.finished) {
      EXPECT_GT(r.reached_x, 250.0f);
    }
  }
}

}  // namespace
