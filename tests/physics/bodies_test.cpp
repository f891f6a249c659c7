// Bodies entering and leaving the world with their objects, colliders finding their body, and
// poses flowing both ways between bodies and transforms.
#include <cmath>
#include <functional>

#include "engine/core/ref.h"
#include "engine/physics/hinge_joint.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Rigidbody;

TEST_F(PhysicsFixture, ABoxFallsOntoTheFloorAndRestsOnIt) {
  floor();
  auto& b = box({0.0f, 3.0f, 0.0f});
  // Three seconds at 60 steps a second, far more than the fall of 2.5 needs, so the box has also
  // settled.
  steps(180);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(b.get_component<Rigidbody>()->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsFixture, EveryShapeRestsOnItsLowestPointAndScalesWithItsObject) {
  floor();
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&)> make;
    float rest_height;  // of the object's origin above the floor
  };
  const std::vector<Case> cases = {
      {"box",
       [](auto& o) {
         // The lambda's parameter is auto, so the type of o is dependent and the call needs the
         // template keyword. Half of the height 0.4 gives the rest height 0.2.
         o.template add_component<BoxCollider>().size = {1.0f, 0.4f, 1.0f};
       },
       0.2f},
      {"scaled box",
       [](auto& o) {
         // The scale acts on the collider: 0.4 * 3 / 2 = 0.6.
         o.transform().set_local_scale({2.0f, 3.0f, 1.0f});
         o.template add_component<BoxCollider>().size = {1.0f, 0.4f, 1.0f};
       },
       0.6f},
      {"offset circle",
       [](auto& o) {
         auto& c = o.template add_component<engine::CircleCollider>();
         c.radius = 0.3f;
         // The circle's lowest point is 0.5 - 0.3 = 0.2 above the origin, so the origin comes to
         // rest 0.2 below the floor's top.
         c.center = {0.0f, 0.5f, 0.0f};
       },
       -0.2f},
      {"upright capsule",
       [](auto& o) {
         auto& c = o.template add_component<engine::CapsuleCollider>();
         c.radius = 0.2f;
         // The height includes the round ends: half of 1.2 is 0.6, with no radius added.
         c.height = 1.2f;
       },
       0.6f},
      {"lying capsule",
       [](auto& o) {
         auto& c = o.template add_component<engine::CapsuleCollider>();
         c.radius = 0.2f;
         c.height = 1.2f;
         // Direction 0 lays the capsule along x, so it rests on its radius.
         c.direction = 0;
       },
       0.2f},
      {"triangle",
       [](auto& o) {
         o.template add_component<engine::PolygonCollider>().points = {{-1, -0.3f}, {1, -0.3f}, {0, 0.5f}};
       },
       0.3f},
  };
  float x = -40.0f;
  // Filled in the order of the cases, so one index serves both lists in the check at the end.
  std::vector<engine::GameObject*> made;
  for (const Case& c : cases) {
    auto& o = scene->create(c.name);
    // x moves on before it is used, so the objects stand at -34, -28 and so on up to -4, too far
    // apart to touch.
    o.transform().set_position({x += 6.0f, 2.0f, 0.0f});
    c.make(o);
    // Without this the triangle, the upright capsule or the offset circle could tip over and rest
    // at another height.
    o.add_component<Rigidbody>().set_freeze_rotation(true);
    made.push_back(&o);
  }
  steps(120);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_NEAR(made[i]->transform().position().y, cases[i].rest_height, 0.02f) << cases[i].name;
}

TEST_F(PhysicsFixture, InactiveObjectsHaveNoBodyAndComeBackWhereTheyWere) {
  floor();
  auto& holder = scene->create("holder");
  auto& b = box({2.0f, 0.5f, 0.0f}, "box", 1.0f, 1.0f, &holder);
  steps(2);
  ASSERT_EQ(world().body_count(), 1u);
  // Two colliders but one body: the floor has a collider only.
  ASSERT_EQ(world().collider_count(), 2u);

  holder.set_active(false);  // a parent going away takes the body with it
  EXPECT_EQ(world().body_count(), 0u);
  EXPECT_EQ(world().collider_count(), 1u);
  EXPECT_FALSE(b.get_component<Rigidbody>()->in_world());
  steps(30);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f) << "a hidden body does not fall";

  holder.set_active(true);
  EXPECT_EQ(world().body_count(), 1u);
  steps(30);
  EXPECT_NEAR(b.transform().position().x, 2.0f, 0.02f);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f) << "it still stands on the floor";

  // Only the collider goes. The body stays in the world and has to notice that its support is
  // gone.
  b.get_component<BoxCollider>()->set_enabled(false);
  EXPECT_EQ(world().collider_count(), 1u);
  steps(30);
  EXPECT_LT(b.transform().position().y, 0.0f) << "without its collider the box falls through";
}

TEST_F(PhysicsFixture, CollidersOnChildrenJoinTheNearestBodyAndKeepItsMass) {
  floor();
  auto& root = scene->create("cart");
  root.transform().set_position({0.0f, 2.0f, 0.0f});
  // The body is added after a collider of its own object and after its child's: both join it.
  root.add_component<BoxCollider>().size = {2.0f, 0.2f, 1.0f};
  auto& wheel = scene->create("wheel", &root);
  wheel.transform().set_local_position({0.0f, -0.6f, 0.0f});
  auto& disc = wheel.add_component<engine::CircleCollider>();
  disc.radius = 0.3f;
  auto& rb = root.add_component<Rigidbody>();
  // Set with two colliders attached; the body must keep this figure and not work out a mass from
  // their shapes.
  rb.set_mass(5.0f);

  EXPECT_EQ(disc.attached_rigidbody(), &rb);
  EXPECT_EQ(root.get_component<BoxCollider>()->attached_rigidbody(), &rb);
  EXPECT_FLOAT_EQ(rb.mass(), 5.0f);
  steps(120);
  // Resting on the child's disc: root at floor + radius + offset.
  EXPECT_NEAR(root.transform().position().y, 0.9f, 0.03f);
  // 0.9 - 0.6 = 0.3, the disc's own radius: the child kept its offset from the root.
  EXPECT_NEAR(wheel.transform().position().y, 0.3f, 0.03f) << "the child moved with the body";

  // Without a body anywhere up its parents a collider is static.
  EXPECT_EQ(scene->find("floor")->get_component<BoxCollider>()->attached_rigidbody(), nullptr);
  // Taking the body away leaves the colliders in the world as static ones.
  scene->destroy_now(rb);
  // Checked without a step in between, since destroy_now does not wait for the end of the step as
  // destroy does.
  EXPECT_EQ(disc.attached_rigidbody(), nullptr);
  EXPECT_TRUE(disc.in_world());
}

TEST_F(PhysicsFixture, RefsAreEmptyAfterDestroyAndTheWorldForgetsTheParts) {
  floor();
  auto& b = box({0.0f, 1.0f, 0.0f});
  // Ref empties itself when its target is destroyed; a plain pointer would be left dangling and
  // could not be tested below.
  engine::Ref<Rigidbody> rb = b.get_component<Rigidbody>();
  engine::Ref<Collider> col = b.get_component<Collider>();
  steps(1);
  scene->destroy(b);
  EXPECT_TRUE(rb && col) << "destroy waits for the end of the step";
  steps(1);
  EXPECT_FALSE(rb);
  EXPECT_FALSE(col);
  EXPECT_EQ(world().body_count(), 0u);
  // The one collider left is the floor's.
  EXPECT_EQ(world().collider_count(), 1u);
  steps(5);  // stepping on without them is fine
}

TEST_F(PhysicsFixture, ScriptMovesTeleportAndParentsCarryTheirBodies) {
  // With no gravity the velocity alone moves the box, so the positions below can be worked out
  // exactly.
  world().set_gravity({0.0f, 0.0f, 0.0f});
  auto& carrier = scene->create("carrier");
  auto& b = box({0.0f, 0.0f, 0.0f}, "rider", 1.0f, 1.0f, &carrier);
  auto& rb = *b.get_component<Rigidbody>();
  rb.set_velocity({1.0f, 0.0f, 0.0f});
  steps(60);
  EXPECT_NEAR(b.transform().position().x, 1.0f, 1e-3f);

  b.transform().set_position({10.0f, 5.0f, 0.0f});
  steps(1);
  // One step at speed 1 adds 1/60 to the new place, which shows that the teleport kept the
  // velocity.
  EXPECT_NEAR(rb.position().x, 10.0f + 1.0f / 60.0f, 1e-3f) << "teleported, still moving";
  EXPECT_NEAR(rb.position().y, 5.0f, 1e-4f);

  // The carrier goes from 0 to -3 and the rider keeps its local place, so its height goes from 5
  // to 2.
  carrier.transform().set_position({0.0f, -3.0f, 0.0f});  // the parent moves by script
  steps(1);
  EXPECT_NEAR(rb.position().y, 2.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsFixture, StaticCollidersFollowTheirObjectsWhenMoved) {
  auto& shelf = floor(0.0f, "shelf");
  auto& b = box({0.0f, 0.5f, 0.0f});
  steps(60);  // asleep on the shelf
  // The box must be asleep here: a sleeping body is not simulated, so moving the shelf has to wake
  // it for it to be pushed up.
  ASSERT_TRUE(b.get_component<Rigidbody>()->is_sleeping());

  shelf.transform().set_position({0.0f, 0.0f, 0.0f});  // raised half a metre into the box by a script
  steps(30);
  EXPECT_NEAR(b.transform().position().y, 1.0f, 0.03f) << "pushed up onto the shelf's new top";
  engine::RaycastHit hit;
  // Cast straight down at x = 30, well away from the box, so that the shelf is what it hits.
  ASSERT_TRUE(engine::Physics::raycast(*scene, {30.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f) << "the ray finds it at its new place";

  // A trigger swung onto a sleeping box by its parent tells it so.
  std::vector<std::string> log;
  b.add_component<ContactLog>(&log);
  // Lets the box fall asleep again before the sensor arrives.
  steps(60);
  auto& arm = scene->create("arm");
  auto& sensor_object = scene->create("sensor", &arm);
  sensor_object.transform().set_local_position({10.0f, 0.0f, 0.0f});
  sensor_object.add_component<BoxCollider>().set_trigger(true);
  // The sensor first enters the world away from the box, so the event can only come from the move
  // that follows.
  steps(2);
  // The sensor sits 10 to the right of the arm, so putting the arm 10 to the left of the box lands
  // it right on the box.
  arm.transform().set_position({b.transform().position().x - 10.0f, b.transform().position().y, 0.0f});
  steps(1);
  // The whole log is compared, so a second enter or an event of another kind fails too.
  EXPECT_EQ(log, (std::vector<std::string>{"trigger_enter:sensor"}));
}

TEST_F(PhysicsFixture, TheBodysTurnIsTheObjectsTurnAboutZ) {
  world().set_gravity({0.0f, 0.0f, 0.0f});
  auto& b = box({0.0f, 0.0f, 0.0f});
  auto& rb = *b.get_component<Rigidbody>();
  // With no drag, 90 degrees a second for 60 steps makes a turn of 90 degrees.
  rb.set_angular_drag(0.0f);
  rb.set_angular_velocity({0.0f, 0.0f, glm::radians(90.0f)});
  steps(60);
  EXPECT_NEAR(rb.rotation(), 90.0f, 0.1f);
  EXPECT_NEAR(b.transform().euler_angles().z, 90.0f, 0.1f);
  b.transform().set_euler_angles({0.0f, 0.0f, 200.0f});
  steps(1);
  // 200 plus one step of 90 / 60 is 201.5. The remainder drops whole turns, so -158.5 would pass
  // as the same angle.
  EXPECT_NEAR(std::remainder(rb.rotation() - 201.5f, 360.0f), 0.0f, 0.1f);
}

// Two bodies hinged within tight limits, one set 10 degrees round from the other, carried by a
// parent that is turned by script: the turn must not reach one of them a full circle the other way.
TEST_F(PhysicsFixture, HingedBodiesTurnedByTheirParentKeepTheAngleBetweenThem) {
  world().set_gravity({0.0f, 0.0f, 0.0f});
  struct Case {
    const char* what;
    std::vector<float> turns;  // the parent's z angle after each move, degrees
  };
  const Case cases[] = {
      {"past half a turn", {175.0f}},
      {"half a turn", {180.0f}},
      {"half a turn the other way", {-180.0f}},
      {"upside down after two turns in quarters", {90.0f, 180.0f, 270.0f, 0.0f, 90.0f, 180.0f, 270.0f, 0.0f, 180.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& carrier = scene->create("carrier");
    auto& frame = box({0.0f, 0.0f, 0.0f}, "frame", 1.0f, 5.0f, &carrier);
    auto& arm = box({0.0f, 1.0f, 0.0f}, "arm", 0.5f, 1.0f, &carrier);
    // Turned before the hinge is added, so the hinge takes this pose as its zero: the arm stands
    // at 10 degrees while angle() reads 0.
    arm.transform().set_local_euler_angles({0.0f, 0.0f, 10.0f});
    auto& hinge = arm.add_component<engine::HingeJoint>();
    hinge.connected_body = frame.get_component<Rigidbody>();
    hinge.anchor = {0.0f, -0.5f, 0.0f};
    // Tight on purpose: if one body took the turn the other way round, the angle would be off by
    // 360, far outside the limits, and the joint would swing the arm.
    hinge.set_limits({-20.0f, 20.0f});
    hinge.set_use_limits(true);
    steps(1);
    for (float turn : c.turns) {
      carrier.transform().set_euler_angles({0.0f, 0.0f, turn});
      steps(1);
      EXPECT_NEAR(hinge.angle(), 0.0f, 1.0f) << "after the turn to " << turn;
    }
    // Half a second more, for a hinge that looks right just after the turn but is still being
    // pulled back.
    steps(30);
    EXPECT_NEAR(hinge.angle(), 0.0f, 1.0f);
    EXPECT_LT(std::fabs(arm.get_component<Rigidbody>()->angular_velocity().z), 0.1f) << "no swing through the limits";
    // The arm keeps its own 10 degrees on top of the parent's last turn: 180 gives 190, which may
    // also be read as -170, hence the remainder.
    const float expect = c.turns.back() + 10.0f;
    EXPECT_NEAR(std::remainder(arm.transform().euler_angles().z - expect, 360.0f), 0.0f, 1.0f);
    // Takes both boxes along with their parent. The step that follows completes the removal, so
    // the next case can build in the same place.
    scene->destroy(carrier);
    steps(1);
  }
}

TEST_F(PhysicsFixture, EachSceneHasItsOwnWorldAndTheLayerRulesOutliveIt) {
  floor();
  // Held as a Ref so that it can still be asked about once its scene is gone.
  engine::Ref<Rigidbody> old_body = box({0.0f, 2.0f, 0.0f}).get_component<Rigidbody>();
  engine::Physics::ignore_layer_collision("Motorcycle", "Ragdoll");
  steps(5);
  engine::Scene& next = load(
      [](engine::Scene& s) {
        auto& o = s.create("ball");
        o.add_component<engine::CircleCollider>();
        o.add_component<Rigidbody>();
      },
      "next");
  EXPECT_FALSE(old_body) << "the old scene's parts are gone with it";
  // Fatal, because the pointer is used on the next line.
  ASSERT_NE(engine::PhysicsWorld::find(next), nullptr);
  EXPECT_EQ(engine::PhysicsWorld::find(next)->body_count(), 1u);
  // Asked with the layers the other way round from how the rule was set, so it must hold for the
  // pair in either order.
  EXPECT_TRUE(engine::Physics::get_ignore_layer_collision(engine::Physics::layer("Ragdoll"),
                                                          engine::Physics::layer("Motorcycle")));
  steps(5);
}

}  // namespace
}  // namespace physics_test
