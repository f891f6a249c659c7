// Contact events: one enter and one exit per touch, trigger stays, delivery to the collider's
// object and its body's object, changes made from the hooks, and the rules that keep pairs apart.
#include <algorithm>

#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Rigidbody;
using Lines = std::vector<std::string>;

// These tests step a small scene by hand and compare what the contact hooks recorded with what a
// touch should produce. ContactLog components on the props append "hook:name" lines to vectors
// owned by the fixture or the test, so both the order and the number of events can be checked.
// Most tests let boxes fall or rest on the floor, then change something between steps: a velocity,
// a layer rule, an ignored pair or a friction. The next steps must then show the change in the
// logs or the positions.
long count(const Lines& lines, const std::string& what) { return std::count(lines.begin(), lines.end(), what); }

class Contacts : public PhysicsFixture {
 protected:
  Lines box_log, floor_log;
};

TEST_F(Contacts, AFallingBoxEntersOnceAndLeavesOnce) {
  auto& f = floor();
  f.add_component<ContactLog>(&floor_log);
  auto& b = box({0.0f, 2.0f, 0.0f});
  b.add_component<ContactLog>(&box_log);
  // The box's underside starts 1.5 m above the floor, so at 60 steps a second it lands after about
  // 0.55 s, some 33 steps. The remaining steps would show any repeated enter.
  steps(120);  // lands and rests: one enter, no repeats while it stays
  EXPECT_EQ(box_log, (Lines{"collision_enter:floor"}));
  EXPECT_EQ(floor_log, (Lines{"collision_enter:box"}));

  // At 8 m/s the box is about 2.1 m up after 20 steps and still rising, so there is one exit and
  // no second landing to add an enter.
  b.get_component<Rigidbody>()->set_velocity({0.0f, 8.0f, 0.0f});
  steps(20);
  EXPECT_EQ(box_log, (Lines{"collision_enter:floor", "collision_exit:floor"}));
  EXPECT_EQ(count(floor_log, "collision_exit:box"), 1);
}

TEST_F(Contacts, CollisionDetailsPointFromTheOtherSide) {
  floor();
  struct Probe : engine::Component {
    engine::Collision seen;
    int calls = 0;
    void on_collision_enter(engine::Collision& c) override {
      // Copied out of the hook so that the details can be checked after the steps are over.
      seen = c;
      ++calls;
    }
  };
  auto& b = box({0.0f, 2.0f, 0.0f});
  auto& probe = b.add_component<Probe>();
  steps(60);
  ASSERT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.seen.game_object, scene->find("floor"));
  EXPECT_EQ(probe.seen.rigidbody, nullptr) << "the floor is static";
  EXPECT_EQ(probe.seen.this_collider, b.get_component<engine::Collider>());
  ASSERT_GE(probe.seen.contact_count, 1);
  EXPECT_NEAR(probe.seen.contacts[0].normal.y, 1.0f, 1e-4f) << "up, out of the floor into the box";
  EXPECT_NEAR(probe.seen.contacts[0].point.y, 0.0f, 0.05f);
  // A fall of 1.5 m ends at about 5.4 m/s downwards. The value is the other side's velocity minus
  // the box's, 0 - (-5.4), hence positive; 4 leaves a margin.
  EXPECT_GT(probe.seen.relative_velocity.y, 4.0f) << "the floor rushes up at the falling box";
}

TEST_F(Contacts, TriggersReportEnterStayAndExitToTheColliderAndItsBody) {
  // Without gravity the bike keeps to y = 0 and crosses the zone in a straight line.
  world().set_gravity({0.0f, 0.0f, 0.0f});
  Lines zone_log, part_log, body_log;
  auto& zone = scene->create("zone");
  auto& sensor = zone.add_component<engine::BoxCollider>();
  sensor.size = {1.0f, 4.0f, 1.0f};
  sensor.set_trigger(true);
  zone.add_component<ContactLog>(&zone_log);

  // A body whose collider sits on a child object: both objects hear about it.
  auto& bike = scene->create("bike");
  bike.transform().set_position({-3.0f, 0.0f, 0.0f});
  bike.add_component<ContactLog>(&body_log);
  auto& rb = bike.add_component<Rigidbody>();
  auto& wheel = scene->create("wheel", &bike);
  wheel.add_component<engine::CircleCollider>().radius = 0.25f;
  wheel.add_component<ContactLog>(&part_log);
  // The wheel overlaps the zone while its centre is between x = -0.75 and 0.75. From x = -3 at 3
  // m/s it enters near step 45 and leaves near step 75, so about 30 steps fall inside.
  rb.set_velocity({3.0f, 0.0f, 0.0f});
  steps(150);  // through the zone and out again

  for (const Lines* log : {&part_log, &body_log}) {
    EXPECT_EQ(count(*log, "trigger_enter:zone"), 1);
    EXPECT_EQ(count(*log, "trigger_exit:zone"), 1);
    EXPECT_GT(count(*log, "trigger_stay:zone"), 10);
    EXPECT_EQ(log->front(), "trigger_enter:zone");
    EXPECT_EQ(log->back(), "trigger_exit:zone");
  }
  // The zone hears the name of the object that holds the collider, the wheel, and not that of the
  // body above it.
  EXPECT_EQ(count(zone_log, "trigger_enter:wheel"), 1);
  EXPECT_EQ(count(zone_log, "trigger_exit:wheel"), 1);
  // Equal lengths show that the zone gets one line per event, although two objects on the other
  // side are told of it.
  EXPECT_EQ(zone_log.size(), part_log.size());
}

// A mine: the first thing that touches it is destroyed, and the mine switches itself off.
struct Mine : engine::Component {
  int fired = 0;
  void on_trigger_enter(engine::Collider& other) override {
    ++fired;
    // The other object is gone once this returns, so nothing below may use `other`.
    scene().destroy_now(other.game_object());
    // Both boxes reach the sensor in one step, so this must also hold back the enter still due for
    // the second box; otherwise `fired` would reach 2.
    game_object().get_component<engine::Collider>()->set_enabled(false);
  }
};

TEST_F(Contacts, HooksMayDestroyAndDisableWhileContactsAreReported) {
  floor();
  auto& mine = scene->create("mine");
  mine.transform().set_position({0.0f, 0.5f, 0.0f});
  auto& sensor = mine.add_component<engine::BoxCollider>();
  // The sensor covers x from -1.5 to 1.5 and y from 0 to 1. Both half-metre boxes lie within that
  // width and fall from the same height.
  sensor.size = {3.0f, 1.0f, 1.0f};
  sensor.set_trigger(true);
  auto& m = mine.add_component<Mine>();
  // Two boxes arrive in the same step: the first destroyed, the second spared by the switch-off.
  auto& a = box({-0.8f, 2.0f, 0.0f}, "a", 0.5f);
  auto& b = box({0.8f, 2.0f, 0.0f}, "b", 0.5f);
  // The refs turn false when their object is destroyed, which a plain reference could not show.
  engine::Ref<engine::GameObject> ra = &a, rb = &b;
  steps(120);
  EXPECT_EQ(m.fired, 1);
  // Which box is reported first is left open; the test asks only that the two refs differ.
  EXPECT_NE(static_cast<bool>(ra), static_cast<bool>(rb)) << "exactly one box was destroyed";
  // The mine and the floor have no Rigidbody, so the surviving box is the one body left.
  EXPECT_EQ(world().body_count(), 1u);
  steps(10);
}

TEST_F(Contacts, TheLayerMatrixChangesAtOnceAndBothWays) {
  auto& f = floor();
  f.add_component<ContactLog>(&floor_log);
  f.set_layer(Physics::layer("Ground"));
  auto& b = box({0.0f, 0.5f, 0.0f});
  b.set_layer(Physics::layer("Motorcycle"));
  b.add_component<ContactLog>(&box_log);
  steps(30);
  ASSERT_EQ(box_log, (Lines{"collision_enter:floor"}));

  Physics::ignore_layer_collision("Motorcycle", "Ground", true);
  // Asked with the layers the other way round from the call above, since the rule belongs to the
  // pair and not to an order.
  EXPECT_TRUE(Physics::get_ignore_layer_collision(Physics::layer("Ground"), Physics::layer("Motorcycle")));
  steps(1);
  EXPECT_EQ(box_log, (Lines{"collision_enter:floor", "collision_exit:floor"})) << "the touch ends on the next step";
  steps(20);
  // In 21 steps of free fall the box drops about 0.6 m, to near y = -0.1. The floor is 1 m thick,
  // so the two still overlap when the rule is lifted below.
  EXPECT_LT(b.transform().position().y, 0.3f) << "the box sinks through the floor";

  Physics::ignore_layer_collision("Ground", "Motorcycle", false);
  steps(2);
  EXPECT_EQ(count(box_log, "collision_enter:floor"), 2) << "overlapping again, they touch again";
  EXPECT_EQ(count(floor_log, "collision_enter:box"), 2);
}

TEST_F(Contacts, IgnoredPairsPassThroughEachOtherButNotTheRest) {
  floor();
  auto& low = box({0.0f, 0.5f, 0.0f}, "low");
  auto& high = box({0.0f, 2.0f, 0.0f}, "high", 0.5f);
  high.add_component<ContactLog>(&box_log);
  auto& a = *low.get_component<engine::Collider>();
  auto& c = *high.get_component<engine::Collider>();
  Physics::ignore_collision(a, c);
  EXPECT_TRUE(world().is_ignoring(c, a));
  steps(120);
  EXPECT_EQ(box_log, (Lines{"collision_enter:floor"})) << "through the low box onto the floor";
  // Half of the 0.5 m box: it rests on the floor itself, inside the low box, which is why lifting
  // the rule below makes them meet at once.
  EXPECT_NEAR(high.transform().position().y, 0.25f, 0.03f);

  Physics::ignore_collision(a, c, false);
  steps(30);
  EXPECT_EQ(count(box_log, "collision_enter:low"), 1) << "un-ignored while overlapping, they meet";
}

TEST_F(Contacts, FrictionChangesReachTouchesUnderWay) {
  auto& f = floor();
  auto& b = box({0.0f, 0.5f, 0.0f});
  auto& rb = *b.get_component<Rigidbody>();
  steps(10);
  rb.set_velocity({3.0f, 0.0f, 0.0f});
  // The touch is already ten steps old here, so the new value has to reach an existing contact and
  // not just the next one made.
  b.get_component<engine::Collider>()->set_friction(0.0f);  // ice under a box already sliding
  f.get_component<engine::Collider>()->set_friction(0.0f);
  steps(30);
  EXPECT_NEAR(rb.velocity().x, 3.0f, 0.01f);
}

}  // namespace
}  // namespace physics_test
