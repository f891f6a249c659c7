// Fixed steps, the time scale, invokes and sequences.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "tests/core/core_fixture.h"

using core_test::CoreFixture;

namespace {

// Checks how frame time turns into fixed steps, delayed calls and the waits of sequences, under a
// changed time scale and while the game is held. Counter tallies its hooks and the calls made
// through invoke; Timed has coroutines that set a flag or count once their wait is over. Tests
// start these, run a number of frames, and compare the tallies. Frame counts are chosen a little
// to either side of a deadline, at 60 frames a second.
class Counter : public engine::Component {
 public:
  void fixed_update() override { ++fixed; }
  void update() override { ++updates; }
  void tick() { ++ticks; }
  void ping() { ++pings; }
  int fixed = 0, updates = 0, ticks = 0, pings = 0;
};

class Timed : public engine::Component {
 public:
  engine::Sequence game_wait() {
    co_await engine::wait(1.0);
    game_done = true;
  }
  engine::Sequence real_wait() {
    co_await engine::wait_realtime(1.0);
    real_done = true;
  }
  // Counts before it waits, so starting it adds one step at once and each later frame adds one
  // more. It has no end of its own and stops only when its owner is hidden or its sequences are
  // stopped.
  engine::Sequence frame_steps() {
    for (;;) {
      ++steps;
      co_await engine::next_frame();
    }
  }
  // Awaiting another sequence resumes this one only after the inner one has finished, so
  // nested_done also shows that the full second passed.
  engine::Sequence nested() {
    co_await game_wait();
    nested_done = true;
  }
  bool game_done = false, real_done = false, nested_done = false;
  int steps = 0;
};

class SchedulingTest : public ::testing::Test, public CoreFixture {};

TEST_F(SchedulingTest, FixedStepsFollowTheFrameTime) {
  auto& c = empty_scene().create("c").add_component<Counter>();
  struct Case {
    double dt;
    int frames;
    int fixed_steps;
  };
  // A fixed step is 1/60 s: three frames of 1/30 s make 0.1 s, or six steps, and twelve of 1/120 s
  // make the same six. The last case is capped: one frame of a whole second gives 8 steps, not 60.
  for (Case k : {Case{1.0 / 30.0, 3, 6}, Case{1.0 / 60.0, 6, 6}, Case{1.0 / 120.0, 12, 6}, Case{1.0, 1, 8}}) {
    // The component is shared by all the cases, so its counts start again for each one.
    c.fixed = c.updates = 0;
    frames(k.frames, k.dt);
    EXPECT_EQ(c.fixed, k.fixed_steps) << "dt " << k.dt;
    EXPECT_EQ(c.updates, k.frames) << "dt " << k.dt;
  }
}

TEST_F(SchedulingTest, TimeScaleZeroHaltsGameTimeButNotRealTime) {
  auto& scene = empty_scene();
  auto& c = scene.create("c").add_component<Counter>();
  auto& t = scene.create("t").add_component<Timed>();
  c.invoke(&Counter::tick, 0.5);
  t.start_sequence(t.game_wait());
  t.start_sequence(t.real_wait());
  runtime.time().time_scale = 0.0;

  // Two seconds of real time, enough for the one-second real wait, while no game time passes.
  frames(120);
  EXPECT_EQ(c.fixed, 0);
  EXPECT_EQ(c.ticks, 0);
  EXPECT_FALSE(t.game_done);
  EXPECT_TRUE(t.real_done);

  runtime.time().time_scale = 1.0;
  // The game waits start counting only now, so 61 frames, just over a second, finish both the 0.5
  // s invoke and the 1 s wait.
  frames(61);
  EXPECT_EQ(c.ticks, 1);
  EXPECT_TRUE(t.game_done);
}

TEST_F(SchedulingTest, AHeldGameStandsStillRealTimeWaitsIncludedAndRunsOnWhenLetGo) {
  auto& scene = empty_scene();
  auto& c = scene.create("c").add_component<Counter>();
  auto& t = scene.create("t").add_component<Timed>();
  c.invoke(&Counter::tick, 0.25);
  t.start_sequence(t.game_wait());
  t.start_sequence(t.real_wait());
  frames(30);  // half of every wait gone before the hold

  // The game stays held for as long as a returned token lives. Two are taken to show that letting
  // go of one is not enough.
  std::shared_ptr<void> hold = runtime.hold_game();
  auto second = runtime.hold_game();
  const double game_time = runtime.time().time;
  frames(300);
  EXPECT_TRUE(runtime.time().held);
  EXPECT_EQ(runtime.time().delta_time, 0.0);
  EXPECT_GT(runtime.time().unscaled_delta_time, 0.0) << "the interface still counts unscaled time";
  EXPECT_EQ(runtime.time().time, game_time);
  EXPECT_EQ(c.fixed, 30);
  // 30 frames before the hold plus 300 during it; the fixed steps stay at 30.
  EXPECT_EQ(c.updates, 330) << "updates go on, with no time passing";
  EXPECT_EQ(c.ticks, 1) << "the invoke was due before the hold";
  EXPECT_FALSE(t.game_done);
  EXPECT_FALSE(t.real_done) << "a real-time wait stands still too";

  hold.reset();
  // The second token still holds the game, so these ten frames bring no wait any nearer.
  frames(10);
  EXPECT_TRUE(runtime.game_held()) << "held while any token lives";
  EXPECT_FALSE(t.real_done);
  second.reset();
  // 30 frames before the hold and 29 now make 59, one short of the second. The two frames after
  // this make 61.
  frames(29);
  EXPECT_FALSE(runtime.time().held);
  EXPECT_FALSE(t.real_done) << "only the half second left before the hold remains";
  EXPECT_FALSE(t.game_done);
  frames(2);
  EXPECT_TRUE(t.real_done);
  EXPECT_TRUE(t.game_done);
  // 30 before the hold plus 29 and 2 after it. The 310 held frames add nothing and are not caught
  // up later.
  EXPECT_EQ(c.fixed, 61);
}

TEST_F(SchedulingTest, InvokesRepeatCancelAndDieWithTheirOwner) {
  auto& scene = empty_scene();
  auto& owner = scene.create("owner");
  auto& c = owner.add_component<Counter>();
  c.invoke_repeating(&Counter::tick, 0.1, 0.5);
  c.invoke(&Counter::ping, 1.0);
  frames(65);  // 1.08 s: ticks at 0.1 and 0.6, the ping at 1.0
  EXPECT_EQ(c.ticks, 2);
  EXPECT_EQ(c.pings, 1);
  EXPECT_TRUE(c.is_invoking(&Counter::tick));
  EXPECT_FALSE(c.is_invoking(&Counter::ping));

  c.cancel_invoke(&Counter::tick);
  // Without the cancel, ticks would have followed at 1.1 s and 1.6 s within this second.
  frames(60);
  EXPECT_EQ(c.ticks, 2);

  // An invoke pending on a destroyed owner never runs (the memory is gone, so this would crash).
  auto& doomed = scene.create("doomed").add_component<Counter>();
  doomed.invoke(&Counter::tick, 0.2);
  scene.destroy(doomed.game_object());
  // Half a second, well past the 0.2 s at which the invoke would have run.
  frames(30);
  SUCCEED();
}

TEST_F(SchedulingTest, SequencesRunNestedPerFrameAndEndWithTheirObject) {
  auto& scene = empty_scene();
  auto& t = scene.create("t").add_component<Timed>();
  t.start_sequence(t.nested());
  t.start_sequence(t.frame_steps());
  EXPECT_EQ(t.steps, 1) << "a sequence runs to its first wait when started";
  frames(3);
  EXPECT_EQ(t.steps, 4);
  // With the three frames above this makes 63, or 1.05 s, so the inner one-second wait has ended
  // and the outer sequence has gone on.
  frames(60);
  EXPECT_TRUE(t.nested_done);

  t.game_object().set_active(false);
  int before = t.steps;
  frames(5);
  EXPECT_EQ(t.steps, before);
  t.game_object().set_active(true);
  frames(5);
  EXPECT_EQ(t.steps, before) << "a hidden object's sequences are over, not paused";

  t.start_sequence(t.frame_steps());
  t.stop_all_sequences();
  // Read after the start, because starting the sequence already counted one step.
  before = t.steps;
  frames(3);
  EXPECT_EQ(t.steps, before);
}

}  // namespace
