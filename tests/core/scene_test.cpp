// Scenes: finders, instantiate, delayed destroy and the scene manager's loads.
#include <gtest/gtest.h>

#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "tests/core/core_fixture.h"

using core_test::CoreFixture;

namespace {

// Exercises scenes through the core fixture: finding objects and components, copying a tree,
// destroying after a delay, and loading scenes by name, by index, in the background and again.
// Link carries a handle and a number, so a copy can be checked for both plain values and handles
// that must be redirected. The other small component types form a base and derived pair plus an
// unrelated class for lookups by type. Time moves only when a test calls frames().
class Link : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  int value = 0;
  // Takes part in instantiate: the copied component passes its handle through the map, so a target
  // inside the copied tree is swapped for its own copy. Without this the copy's target would still
  // be the original wheel.
  void remap_refs(const engine::CloneMap& map) override { target = map.map(target); }
};

class SceneTest : public ::testing::Test, public CoreFixture {};

// Wheel derives from Part, so a lookup for Part must find a Wheel. Pin shares only Component with
// them and is final, which covers a class nothing can derive from.
class Part : public engine::Component {};
class Wheel : public Part {};
class Pin final : public engine::Component {};

TEST_F(SceneTest, FindersSkipInactiveUnlessAsked) {
  auto& scene = empty_scene();
  auto& a = scene.create("a");
  a.set_tag("Player");
  auto& b = scene.create("b", &a);
  b.add_component<Link>();
  EXPECT_EQ(scene.find_with_tag("Player"), &a);
  EXPECT_EQ(scene.find("b"), &b);
  EXPECT_EQ(scene.find_component<Link>(), b.get_component<Link>());
  EXPECT_EQ(a.find("b"), &b);
  EXPECT_EQ(scene.find_with_tag("player"), nullptr) << "tags are case-sensitive";

  // b itself is not switched off; it drops out of the searches because its parent is inactive.
  a.set_active(false);
  EXPECT_EQ(scene.find("b"), nullptr);
  EXPECT_EQ(scene.find_component<Link>(), nullptr);
  // The second argument asks for inactive objects too.
  EXPECT_EQ(scene.find("b", true), &b);
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndPointsInnerRefsAtTheCopies) {
  auto& scene = empty_scene();
  auto& prefab = scene.create("prefab");
  auto& wheel = scene.create("wheel", &prefab);
  scene.create("outside");
  wheel.transform().set_local_position({1, 2, 0});
  auto& link = prefab.add_component<Link>();
  link.target = wheel;
  link.value = 7;

  // glm::quat takes w first, so this is the identity rotation and the copy is only moved.
  auto& copy = scene.instantiate(prefab, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
  ASSERT_EQ(copy.child_count(), 1u);
  auto* copied = copy.get_component<Link>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->value, 7);
  // Compared with the copy's own child; pointing at the original wheel would fail here.
  EXPECT_EQ(copied->target.get(), copy.child(0)) << "a ref inside the tree follows the copy";
  // The wheel keeps its local x of 1 under a root placed at 10, so its world x is 10 + 1 = 11.
  EXPECT_FLOAT_EQ(copy.child(0)->transform().position().x, 11.0f);
}

TEST_F(SceneTest, LookupsByTypeFindTheClassOrABaseOfItOnOriginalsAndCopies) {
  auto& scene = empty_scene();
  auto& prefab = scene.create("prefab");
  prefab.add_component<Link>();
  prefab.add_component<Wheel>();
  prefab.add_component<Pin>();
  auto& copy = scene.instantiate(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  for (engine::GameObject* o : {&prefab, &copy}) {
    SCOPED_TRACE(o == &prefab ? "original" : "copy");
    // An ASSERT, because the checks below index components up to 2. The order added is Link,
    // Wheel, Pin, and the copy must keep it.
    ASSERT_EQ(o->components().size(), 3u);
    EXPECT_EQ(o->get_component<Part>(), o->components()[1].get()) << "a base class finds its derived component";
    EXPECT_EQ(o->get_component<Wheel>(), o->components()[1].get());
    EXPECT_EQ(o->get_component<Pin>(), o->components()[2].get());
    EXPECT_EQ(o->get_components<engine::Component>().size(), 3u);
  }
  // An object without a Pin or Link must answer null even though other objects in the scene have
  // one.
  auto& bare = scene.create("bare");
  bare.add_component<Wheel>();
  EXPECT_EQ(bare.get_component<Pin>(), nullptr);
  EXPECT_EQ(bare.get_component<Link>(), nullptr);
}

TEST_F(SceneTest, DelayedDestroyUsesGameTime) {
  auto& scene = empty_scene();
  engine::Ref<engine::GameObject> o = scene.create("o");
  scene.destroy(*o, 0.5);
  // At 60 frames a second the 0.5 s delay is 30 frames. 29 frames fall just short and 31 in all
  // are past it, so the test does not hang on rounding at the exact frame.
  frames(29);
  EXPECT_TRUE(o);
  frames(2);
  EXPECT_FALSE(o);
}

TEST_F(SceneTest, LoadsByNameIndexAsyncAndReload) {
  int built_a = 0, built_b = 0;
  auto& scenes = runtime.scenes();
  scenes.add("A", [&](engine::Scene& s) {
    ++built_a;
    s.create("in A");
  });
  scenes.add("B", [&](engine::Scene& s) {
    ++built_b;
    s.create("in B");
  });
  EXPECT_EQ(scenes.index_of("B"), 1);
  // An unknown name is reported by the return value.
  EXPECT_FALSE(scenes.load("missing"));

  ASSERT_TRUE(scenes.load("A"));
  EXPECT_EQ(runtime.active_scene()->name(), "A");

  auto async = scenes.load_async(1);
  std::vector<float> seen;
  // The limit of ten frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 10 && !async->done(); ++i) {
    seen.push_back(async->progress());
    frames(1);
  }
  ASSERT_TRUE(async->done());
  EXPECT_FLOAT_EQ(async->progress(), 1.0f);
  // At least two samples means the load was spread over frames and not done within the call.
  ASSERT_GE(seen.size(), 2u);
  // Progress may stand still between frames but must not go back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(runtime.active_scene()->name(), "B");
  EXPECT_EQ(runtime.active_scene()->find("in A"), nullptr);

  scenes.reload();
  // Built once by the background load and once more by the reload, which runs the scene's builder
  // again.
  EXPECT_EQ(built_b, 2);
  EXPECT_NE(runtime.active_scene()->find("in B"), nullptr);
}

}  // namespace
