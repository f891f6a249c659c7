/*
 * Checks the easing curves on their own, then the tweens that move, scale and rotate an object
 * over time. A tween call starts the motion on the fixture's wheel and returns something whose
 * setters adjust it before the first frame runs. The tests advance frames of 0.05 s and compare
 * the wheel's transform with the value worked out for that moment. A finished tween removes its
 * component, so is_tweening() and the component list show whether it has ended.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/easing.h"
#include "engine/anim/tween.h"
#include "tests/core/core_fixture.h"

namespace {

using namespace engine::anim;

class TweenTest : public core_test::CoreFixture, public ::testing::Test {
 protected:
  TweenTest() : scene(&empty_scene()), wheel(&scene->create("wheel")) {}
  // Must stay declared before wheel: members are initialised in declaration order, and wheel is
  // created through scene.
  engine::Scene* scene;
  engine::GameObject* wheel;
};

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  for (Ease e : {Ease::linear, Ease::in_quad, Ease::out_quad, Ease::in_out_quad, Ease::in_cubic, Ease::out_cubic,
                 Ease::in_out_cubic, Ease::in_out_sine, Ease::out_back}) {
    EXPECT_NEAR(ease(e, 0.0f), 0.0f, 1e-5) << static_cast<int>(e);
    EXPECT_NEAR(ease(e, 1.0f), 1.0f, 1e-5) << static_cast<int>(e);
    EXPECT_NEAR(ease(e, 2.0f), 1.0f, 1e-5) << "clamped";
  }
  // Half way, in_quad gives 0.5 squared, 0.25, and out_quad mirrors it as 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(ease(Ease::in_quad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(ease(Ease::out_quad, 0.5f), 0.75f);
  EXPECT_GT(ease(Ease::out_back, 0.8f), 1.0f) << "overshoots before settling";
}

// A leg is 0.5 s or ten frames, so the scale is 2 at frame 10 and back to 1 at frame 20. Frame 200
// ends the tenth round trip, which shows that no drift builds up.
TEST_F(TweenTest, PingPongScaleGoesBackAndForthWithoutEnd) {
  tween_scale(*wheel, {2, 2, 2}, 0.5f).set_ping_pong();
  struct Case {
    int frames;  // of 0.05 s, cumulative
    float scale;
  } cases[] = {{5, 1.5f}, {10, 2.0f}, {15, 1.5f}, {20, 1.0f}, {25, 1.5f}, {200, 1.0f}};
  int done = 0;
  for (auto c : cases) {
    frames(c.frames - done, 0.05);
    done = c.frames;
    EXPECT_NEAR(wheel->transform().local_scale().x, c.scale, 1e-3) << "after " << c.frames << " frames";
  }
  EXPECT_TRUE(is_tweening(*wheel));
}

// A count of 1 means one trip out and back, 20 frames, so the wheel ends at its start and not at x
// 4. The ten spare frames would expose a second completion.
TEST_F(TweenTest, CountedPingPongEndsWhereItsLastLegDoes) {
  int completed = 0;
  tween_move(*wheel, {4, 0, 0}, 0.5f).set_ping_pong(1).set_on_complete([&] { ++completed; });
  frames(30, 0.05);
  EXPECT_NEAR(wheel->transform().local_position().x, 0.0f, 1e-4);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(is_tweening(*wheel));
}

TEST_F(TweenTest, RotateReachesItsTargetOnceAndRemovesItself) {
  int completed = 0;
  tween_rotate(*wheel, {0, 0, 90}, 1.0f).set_on_complete([&] { ++completed; });
  frames(10, 0.05);
  EXPECT_NEAR(wheel->transform().local_euler_angles().z, 45.0f, 1e-2);
  frames(20, 0.05);
  EXPECT_NEAR(wheel->transform().local_euler_angles().z, 90.0f, 1e-2);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(is_tweening(*wheel));
  EXPECT_TRUE(wheel->get_components<Tween>().empty());
}

// 1190 is three turns plus 110, so from 120 the short way is -10 and half way is 115. From 10 to
// -110 the wheel turns -120, passes -50, read as 310, and ends at 250.
TEST_F(TweenTest, ShortestRotationGoesTheShortWayRoundAndEndsAtTheTarget) {
  struct Case {
    float start, target, halfway, end;  // z in degrees, as the transform reads it back (0..360)
  } cases[] = {
      {120.0f, 1190.0f, 115.0f, 110.0f},  // ten degrees back, not three turns forward
      {10.0f, -110.0f, 310.0f, 250.0f},
      {350.0f, 30.0f, 10.0f, 30.0f},
      {10.0f, 10.0f, 10.0f, 10.0f},
  };
  for (const Case& c : cases) {
    wheel->transform().set_local_euler_angles({0, 0, c.start});
    tween_rotate(*wheel, {0, 0, c.target}, 1.0f, RotateMode::shortest);
    frames(10, 0.05);
    const float half = wheel->transform().local_euler_angles().z;
    EXPECT_NEAR(std::fmod(half + 360.0f, 360.0f), c.halfway, 1e-2) << c.start << " to " << c.target;
    // One frame more than the second needs, so rounding in the summed time can't leave the tween
    // unfinished when the next row starts.
    frames(11, 0.05);
    EXPECT_NEAR(std::fmod(wheel->transform().local_euler_angles().z + 360.0f, 360.0f), c.end, 1e-2)
        << c.start << " to " << c.target;
  }
}

// With the time scale at 0 the move stays at its start, while the unscaled tween gets half way
// from 1 to 3 in the same kind of frames.
TEST_F(TweenTest, RunsOnGameTimeUnlessUnscaled) {
  runtime.time().time_scale = 0.0;
  tween_move(*wheel, {1, 0, 0}, 1.0f);
  frames(10, 0.05);
  EXPECT_FLOAT_EQ(wheel->transform().local_position().x, 0.0f);
  tween_scale(*wheel, {3, 3, 3}, 1.0f).set_unscaled();
  frames(10, 0.05);
  EXPECT_NEAR(wheel->transform().local_scale().x, 2.0f, 1e-3);
  runtime.time().time_scale = 1.0;
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
  tween_rotate(*wheel, {0, 0, 80}, 1.0f);
  frames(5, 0.05);
  tween_rotate(*wheel, {0, 0, 20}, 0.25f);
  tween_scale(*wheel, {2, 2, 2}, 0.25f);  // another kind runs alongside
  frames(10, 0.05);
  EXPECT_NEAR(wheel->transform().local_euler_angles().z, 20.0f, 1e-2);
  EXPECT_NEAR(wheel->transform().local_scale().x, 2.0f, 1e-3);
  // By now 35 frames have run, longer than the first tween's 1 s, so if it were still alive the
  // wheel would stand at 80.
  frames(20, 0.05);
  EXPECT_NEAR(wheel->transform().local_euler_angles().z, 20.0f, 1e-2) << "the first tween no longer runs";
}

}  // namespace
