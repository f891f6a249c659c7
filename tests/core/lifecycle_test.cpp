// The hook order written in engine/core/LIFECYCLE.md, held to it.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "tests/core/core_fixture.h"

using core_test::CoreFixture;
using core_test::Journal;
using Lines = std::vector<std::string>;

namespace {

// Checks the order in which component hooks run, from scene build through frames, hiding, showing
// and destruction. Probes write "who:hook" lines to a journal the fixture owns, and a test
// compares what take() hands over with the lines it expects. take() also empties the journal, so
// each comparison covers only what happened since the take before it. Switcher runs a test's own
// code in the middle of an update pass, to enable and disable other components while the pass is
// under way. The last test turns to handles and when they become empty.
class Probe : public engine::Component {
 public:
  Probe(Journal& j, std::string who) : journal(&j), who(std::move(who)) {}
  void awake() override { journal->add(who, "awake"); }
  void on_enable() override { journal->add(who, "on_enable"); }
  void start() override { journal->add(who, "start"); }
  void fixed_update() override { journal->add(who, "fixed_update"); }
  void update() override { journal->add(who, "update"); }
  void late_update() override { journal->add(who, "late_update"); }
  void on_disable() override { journal->add(who, "on_disable"); }
  void on_destroy() override { journal->add(who, "on_destroy"); }
  Journal* journal;
  std::string who;
};

// Only updates, and runs `act` in its update.
class Switcher : public engine::Component {
 public:
  // Inside the initialiser the name act means the parameter, so the callable is moved out of the
  // argument and into the member.
  explicit Switcher(std::function<void()> act) : act(std::move(act)) {}
  void update() override { act(); }
  std::function<void()> act;
};

// The journal outlives the runtime, so hooks run at teardown still have somewhere to write.
struct HasJournal {
  Journal j;
};
// The order of the bases matters. They are built from left to right and destroyed in reverse, so
// HasJournal, named before CoreFixture, is still alive while the fixture's runtime is torn down.
class LifecycleTest : public ::testing::Test, public HasJournal, public CoreFixture {};

TEST_F(LifecycleTest, SceneBuildWakesParentsFirstThenRunsOneFrameInOrder) {
  load([&](engine::Scene& s) {
    auto& root = s.create("root");
    root.add_component<Probe>(j, "root");
    auto& child = s.create("child", &root);
    child.add_component<Probe>(j, "child");
  });
  // Building alone gives awake and on_enable, finished for the parent before the child begins.
  // start is held back until the first frame.
  EXPECT_EQ(j.take(), (Lines{"root:awake", "root:on_enable", "child:awake", "child:on_enable"}));

  frames(1);
  // The lines are grouped by hook, not by object: both starts come before the first fixed_update,
  // and both updates before the first late_update.
  EXPECT_EQ(j.take(), (Lines{"root:start", "child:start", "root:fixed_update", "child:fixed_update", "root:update",
                             "child:update", "root:late_update", "child:late_update"}));
}

TEST_F(LifecycleTest, HidingDestroyingAndShowingCallTheRightHooks) {
  auto& scene = empty_scene();
  auto& parent = scene.create("parent");
  auto& child = scene.create("child", &parent);
  child.add_component<Probe>(j, "c");
  // Throws away the awake and on_enable lines from adding the probe, so the next check sees
  // on_disable alone.
  j.take();

  // The probe sits on the child, so this shows that hiding a parent reaches the components below
  // it.
  parent.set_active(false);
  EXPECT_EQ(j.take(), (Lines{"c:on_disable"}));
  frames(1);
  EXPECT_TRUE(j.take().empty()) << "an inactive object gets no calls";
  parent.set_active(true);
  EXPECT_EQ(j.take(), (Lines{"c:on_enable"}));

  scene.destroy(parent);
  EXPECT_TRUE(j.take().empty()) << "destroy waits for the end of the step";
  frames(1);
  auto lines = j.take();
  // Must be an ASSERT: with fewer than two lines, size() - 2 below would wrap round to a huge
  // index.
  ASSERT_GE(lines.size(), 2u);
  // Only the last two lines are compared, because the step may still run the probe's ordinary
  // hooks before the destroy takes effect at its end.
  EXPECT_EQ(lines[lines.size() - 2], "c:on_disable");
  EXPECT_EQ(lines.back(), "c:on_destroy");
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndDestroyOfNeverAwokenSkipsOnDestroy) {
  auto& scene = empty_scene();
  auto& hidden = scene.create("hidden");
  // Hidden before the probe is added; on an active object add_component would call awake straight
  // away.
  hidden.set_active(false);
  hidden.add_component<Probe>(j, "h");
  EXPECT_TRUE(j.take().empty());
  hidden.set_active(true);
  EXPECT_EQ(j.take(), (Lines{"h:awake", "h:on_enable"}));

  auto& never = scene.create("never");
  never.set_active(false);
  never.add_component<Probe>(j, "n");
  // The probe never woke, so it gets neither on_disable nor on_destroy, even when destroyed at
  // once.
  scene.destroy_now(never);
  EXPECT_TRUE(j.take().empty());
}

TEST_F(LifecycleTest, UpdatesRunInTheOrderComponentsWereMadeWhateverOrderTheyStartOrSwitchIn) {
  auto& scene = empty_scene();
  auto& first = scene.create("first");
  first.set_active(false);  // made first, started last
  first.add_component<Probe>(j, "first");
  Probe& early = scene.create("early").add_component<Probe>(j, "early");
  Probe* late = nullptr;
  Probe* after = nullptr;
  bool switching = false;
  // The lambda captures by reference, and late and after are still null here. Both must be set
  // before switching turns true, because the early return is what keeps the null pointers from
  // being used during the first frame.
  scene.create("switcher").add_component<Switcher>([&] {
    if (!switching) return;
    // Cleared first, so the switch happens in one pass only and the second frame runs undisturbed.
    switching = false;
    early.set_enabled(true);   // its turn has passed: it waits for the next pass
    late->set_enabled(false);  // its turn is still to come: it is skipped
    after->set_enabled(true);  // still to come: it runs in this pass
  });
  after = &scene.create("after").add_component<Probe>(j, "after");
  late = &scene.create("late").add_component<Probe>(j, "late");
  frames(1);
  first.set_active(true);
  early.set_enabled(false);
  after->set_enabled(false);
  // Drops the lines from the first frame and from the switching just above.
  j.take();

  switching = true;
  frames(1);
  auto updates = [](Lines lines) {
    // The colon matters: "late:late_update" and "first:fixed_update" end in "_update", so
    // ":update" keeps the plain update lines alone.
    std::erase_if(lines, [](const std::string& l) { return !l.ends_with(":update"); });
    return lines;
  };
  // The order made is first, early, switcher, after, late. first runs, early is still off when its
  // turn passes, the switcher acts, after is now on and runs, and late is now off and is skipped.
  EXPECT_EQ(updates(j.take()), (Lines{"first:update", "after:update"}));
  frames(1);
  // early now runs in its old place between first and after, not at the end where it was switched
  // on. late stays off.
  EXPECT_EQ(updates(j.take()), (Lines{"first:update", "early:update", "after:update"}));
}

TEST_F(LifecycleTest, RefIsEmptyAfterDestroyAndAfterASceneChange) {
  auto& scene = empty_scene();
  auto& a = scene.create("a");
  engine::Ref<Probe> probe = a.add_component<Probe>(j, "a");
  engine::Ref<engine::GameObject> object = a;
  engine::Ref<engine::GameObject> kept = scene.create("kept");
  ASSERT_TRUE(probe && object);

  scene.destroy(a);
  EXPECT_TRUE(object) << "still there until the end of the step";
  frames(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(probe);

  // A new object that reuses the freed slot must not revive the old handle.
  auto& reused = runtime.active_scene()->create("reused");
  EXPECT_FALSE(object);
  EXPECT_NE(object.get(), &reused);

  // Shows that kept outlived the destroy of the other object, so its emptiness below can only come
  // from the scene change.
  ASSERT_TRUE(kept);
  load([](engine::Scene& s) { s.create("other"); }, "other");
  EXPECT_FALSE(kept);
}

}  // namespace
