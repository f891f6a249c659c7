/*
 * Steps an Animator through simulated frames and checks the poses, clip state, rules, events and
 * log output that result. The fixture builds a rig with one child, and make() gives the rig an
 * animator with two clips while it is inactive, so playback can begin only once everything is in
 * place. Tests then advance time with frames(count, seconds) and read the transforms back. The
 * body mover is set through a free function and outlives an animator, so the test that installs
 * one also clears it.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/body_mover.h"
#include "engine/core/log.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::anim::Animator;
using engine::anim::Channel;
using engine::anim::Clip;

// A rig object with one child "arm" that a 1 s clip slides from x 0 to x 10 and turns a quarter.
class AnimatorTest : public core_test::CoreFixture, public ::testing::Test {
 protected:
  AnimatorTest() {
    scene = &empty_scene();
    rig = &scene->create("rig");
    arm = &scene->create("arm", rig);
  }
  // Switching the rig off first means play_on_enable and both clips are set before the animator is
  // enabled. The order of the clips matters: "slide" is added first, and the tests expect it to be
  // the one that plays on enabling.
  Animator& make(bool loop, bool play_on_enable = true) {
    rig->set_active(false);
    Animator& a = rig->add_component<Animator>();
    a.play_on_enable = play_on_enable;
    Clip slide{"slide", 1.0f, loop, {}, {}};
    slide.add_key("arm", Channel::position, 0.0f, {0, 0, 0})
        .add_key("arm", Channel::position, 1.0f, {10, 0, 0})
        .add_key("arm", Channel::rotation, 0.0f, {0, 0, 0})
        .add_key("arm", Channel::rotation, 1.0f, {0, 0, 90});
    a.add_clip(slide);
    Clip flash{"flash", 0.5f, false, {}, {}};
    // The empty path addresses the rig itself, so this clip shows in the rig's own scale and
    // leaves the arm alone.
    flash.add_key("", Channel::scale, 0.0f, {2, 2, 2}).add_key("", Channel::scale, 0.5f, {1, 1, 1});
    a.add_clip(flash);
    rig->set_active(true);
    return a;
  }
  float arm_x() const { return arm->transform().local_position().x; }

  engine::Scene* scene;
  engine::GameObject* rig;
  engine::GameObject* arm;
};

// Between keys the value is linear: t 1.5 is a quarter of the way from 1 to 3, giving 2 + 0.25 * 4
// = 3. Outside the keys the nearest one holds, and a track without keys samples to zero.
TEST(ClipSample, InterpolatesAndHoldsOutsideTheKeys) {
  engine::anim::Track track{"", Channel::position, {{1.0f, {2, 0, 0}}, {3.0f, {6, 0, 0}}}};
  struct Case {
    float t, x;
  } cases[] = {{0.0f, 2}, {1.0f, 2}, {1.5f, 3}, {2.0f, 4}, {3.0f, 6}, {9.0f, 6}};
  for (auto c : cases) EXPECT_FLOAT_EQ(engine::anim::sample(track, c.t).x, c.x) << "t=" << c.t;
  EXPECT_EQ(engine::anim::sample(engine::anim::Track{}, 1.0f), glm::vec3(0.0f));
}

// Normalized time keeps counting across loops: 25 frames are 1.25 s, which reads 1.25 while x has
// wrapped to 2.5. Without looping, 30 frames stop at x 10 and 1.0. The angle check after the loop
// relies on the last row, a quarter of 90 degrees.
TEST_F(AnimatorTest, PlaysTheEntryClipWhenEnabledAndLoopsOrStops) {
  struct Case {
    bool loop;
    int frames;  // of 0.05 s
    float x;
    bool playing;
    float normalized;
  } cases[] = {
      {false, 10, 5.0f, true, 0.5f},
      {false, 30, 10.0f, false, 1.0f},
      {true, 10, 5.0f, true, 0.5f},
      {true, 25, 2.5f, true, 1.25f},
  };
  for (auto c : cases) {
    // The rows share one rig, so the previous animator must go at once or two of them would pose
    // the same arm.
    for (auto* old : rig->get_components<Animator>()) scene->destroy_now(*old);
    Animator& a = make(c.loop);
    frames(c.frames, 0.05);
    SCOPED_TRACE(testing::Message() << "loop=" << c.loop << " frames=" << c.frames);
    EXPECT_EQ(a.current_clip(), "slide");
    EXPECT_NEAR(arm_x(), c.x, 1e-3);
    EXPECT_EQ(a.is_playing(), c.playing);
    EXPECT_NEAR(a.normalized_time(), c.normalized, 1e-4);
  }
  // The rotation track turns the arm by Euler z.
  EXPECT_NEAR(arm->transform().local_euler_angles().z, 22.5f, 1e-2);
}

// After enabling again, two frames give x 1. A clock that had carried on from the kept pose would
// give 6.
TEST_F(AnimatorTest, DisablingKeepsThePoseAndEnablingStartsOver) {
  Animator& a = make(false);
  frames(10, 0.05);
  a.set_enabled(false);
  frames(10, 0.05);
  EXPECT_FALSE(a.is_playing());
  EXPECT_NEAR(arm_x(), 5.0f, 1e-3);
  a.set_enabled(true);
  frames(2, 0.05);
  EXPECT_NEAR(arm_x(), 1.0f, 1e-3);
}

TEST_F(AnimatorTest, TriggerStartsItsClipOnceAndIsConsumed) {
  Animator& a = make(false, /*play_on_enable=*/false);
  a.on_trigger("isChk", "flash");
  frames(3, 0.05);
  EXPECT_FALSE(a.is_playing());

  a.set_trigger("isChk");
  frames(1, 0.05);
  EXPECT_TRUE(a.is_playing());
  EXPECT_EQ(a.current_clip(), "flash");
  EXPECT_FALSE(a.is_trigger_set("isChk"));
  // The frame that consumes the trigger also advances the clip: 0.05 s is a tenth of the way from
  // 2 to 1.
  EXPECT_NEAR(rig->transform().local_scale().x, 1.9f, 1e-3);
  frames(20, 0.05);
  EXPECT_FALSE(a.is_playing()) << "a used trigger must not start the clip again";
  EXPECT_FLOAT_EQ(rig->transform().local_scale().x, 1.0f);

  // Set while disabled: it waits and fires once the animator runs again.
  a.set_enabled(false);
  a.set_trigger("isChk");
  frames(3, 0.05);
  EXPECT_TRUE(a.is_trigger_set("isChk"));
  a.set_enabled(true);
  frames(1, 0.05);
  EXPECT_TRUE(a.is_playing());
  EXPECT_EQ(a.current_clip(), "flash");
}

TEST_F(AnimatorTest, BoolRuleFiresWhenTheBoolTakesItsValue) {
  Animator& a = make(false, false);
  a.on_bool("bar", true, "flash");
  frames(2, 0.05);
  EXPECT_FALSE(a.is_playing()) << "a bool already false must not fire a rule for true";
  a.set_bool("bar", true);
  frames(1, 0.05);
  EXPECT_TRUE(a.is_playing());
  frames(20, 0.05);
  EXPECT_FALSE(a.is_playing()) << "staying true does not replay";
  a.set_bool("bar", false);
  // This frame lets the animator see the false value, so that the next true counts as a change.
  frames(1, 0.05);
  a.set_bool("bar", true);
  frames(1, 0.05);
  EXPECT_TRUE(a.is_playing());
  EXPECT_TRUE(a.get_bool("bar"));
}

TEST_F(AnimatorTest, OffPosingTheClockAndEventsRunAndTurningItOnGivesTheSamePose) {
  Animator& a = make(/*loop=*/true);
  int ends = 0;
  a.find_clip("slide")->add_event(1.0f, [&] { ++ends; });
  frames(4, 0.05);  // x 2
  a.set_posing(false);
  frames(30, 0.05);  // 1.7 s in: one loop ended, x would be 7
  EXPECT_FLOAT_EQ(arm_x(), 2.0f) << "nothing is written while off";
  EXPECT_EQ(ends, 1);
  // The pose is checked before another frame runs, so set_posing itself has to write it. At 0.7 of
  // the second loop the arm is at x 7 and 63 degrees.
  a.set_posing(true);
  EXPECT_NEAR(arm_x(), 7.0f, 1e-4f) << "the pose of the clip's time, at once";
  EXPECT_NEAR(arm->transform().local_euler_angles().z, 63.0f, 1e-2f);
  frames(1, 0.05);
  EXPECT_NEAR(arm_x(), 7.5f, 1e-4f);
}

TEST_F(AnimatorTest, EventsFireWhenPlaybackPassesThemEveryLoop) {
  Animator& a = make(true);
  int ends = 0, starts = 0;
  a.find_clip("slide")->add_event(1.0f, [&] { ++ends; }).add_event(0.0f, [&] { ++starts; });
  // Starts the clip again with both events in place. Over 2.5 s the end is passed at 1 and 2 s,
  // and the start counts at 0, 1 and 2 s.
  a.play("slide");
  frames(50, 0.05);  // 2.5 loops
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(starts, 3);
}

// An unknown clip makes play() return false, while a clip whose path finds no object still plays.
// Both should leave a line in the log, which is emptied first so that earlier lines don't count.
TEST_F(AnimatorTest, UnknownClipOrPathIsReportedNotFatal) {
  engine::log::set_echo(false);
  engine::log::clear_kept();
  Animator& a = make(false, false);
  EXPECT_FALSE(a.play("nope"));
  a.add_clip(Clip{"ghost", 1.0f, false, {{"missing/child", Channel::position, {{0.0f, {1, 1, 1}}}}}, {}});
  EXPECT_TRUE(a.play("ghost"));
  frames(2, 0.05);
  EXPECT_GE(engine::log::kept().size(), 2u);
  engine::log::set_echo(true);
}

TEST_F(AnimatorTest, KinematicBodiesGetTheirPoseThroughTheMoverInFixedSteps) {
  rig->transform().set_local_position({100, 0, 0});
  struct Move {
    glm::vec3 world;
    double dt;
  };
  std::vector<Move> moves;
  // Returning true claims the pose, so the animator leaves the transform alone; false declines it.
  // This mover just records, which is why the arm stays at local x 0 while its target reaches 100
  // + 3.
  engine::anim::set_body_mover([&](engine::GameObject& o, const glm::vec3& p, const glm::quat&, double dt) {
    if (o.name() != "arm") return false;
    moves.push_back({p, dt});
    return true;
  });
  Animator& a = make(false);
  a.animate_physics = true;
  a.play("slide");
  frames(6, 0.05);  // 18 fixed steps of 1/60 s = 0.3 s
  // The mover holds a reference to the local moves, so it must be removed before this test
  // returns.
  engine::anim::set_body_mover({});

  ASSERT_EQ(moves.size(), 18u);
  EXPECT_DOUBLE_EQ(moves.back().dt, engine::Time::fixed_delta_time);
  EXPECT_NEAR(moves.back().world.x, 103.0f, 1e-3) << "targets are world poses";
  EXPECT_FLOAT_EQ(arm_x(), 0.0f) << "the transform is left to the physics";
}

}  // namespace
