// Values Box2D would assert on (it is built with assertions on here) are refused or tamed: the
// world keeps stepping and nothing aborts.
#include <limits>

#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Two kinds of bad number are needed: every ordered comparison with NaN is false, so a plain check
// such as size <= 0 lets it through, while infinity passes any check for a positive value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// All the bad colliders sit on one object over the floor, so a single one that got a solid shape
// could hold it up and fail the test.
TEST_F(PhysicsFixture, DegenerateShapesGetNoShapeInTheWorld) {
  floor();
  auto& o = scene->create("junk");
  o.add_component<engine::BoxCollider>().size = {0.0f, 1.0f, 1.0f};
  o.add_component<engine::BoxCollider>().size = {kNaN, 1.0f, 1.0f};
  o.add_component<engine::CircleCollider>().radius = 0.0f;
  o.add_component<engine::PolygonCollider>().points = {{0, 0}, {1, 1}, {2, 2}};  // in a line
  // A real triangle, but with corners only a thousandth apart.
  o.add_component<engine::PolygonCollider>().points = {{0, 0}, {0.001f, 0}, {0, 0.001f}};
  o.add_component<engine::EdgeCollider>().points = {{1, 1}, {1, 1}};
  // Two points closed into a loop only run there and back; a Box2D loop needs at least three.
  auto& loop = o.add_component<engine::EdgeCollider>();
  loop.points = {{0, 0}, {1, 0}};
  loop.loop = true;
  o.add_component<engine::Rigidbody>();
  // Half a second: at 9.81 a free fall covers about 1.2, enough to pass the -1 checked below.
  steps(30);
  EXPECT_LT(o.transform().position().y, -1.0f) << "nothing of it stands on the floor";
}

TEST_F(PhysicsFixture, BigOutlinesAreSplitAndLinesKeepTheirCorners) {
  // A 12-corner disc outline (more than Box2D's 8) as one convex collider.
  auto& wheel = scene->create("wheel");
  wheel.transform().set_position({0.0f, 3.0f, 0.0f});
  auto& poly = wheel.add_component<engine::PolygonCollider>();
  // 0.5236 radians is 30 degrees, so twelve corners close the circle.
  for (int i = 0; i < 12; ++i)
    poly.points.push_back(
        {0.5f * std::cos(0.5236f * static_cast<float>(i)), 0.5f * std::sin(0.5236f * static_cast<float>(i))});
  wheel.add_component<engine::Rigidbody>();
  // A ground line written left to right, one-sided: solid from above.
  auto& ground = scene->create("ground");
  auto& line = ground.add_component<engine::EdgeCollider>();
  line.points = {{-10, 0}, {0, 0}, {10, 0}};
  line.one_sided = true;
  steps(120);
  // On a corner the centre rests at 0.5, on a flat side at 0.5 * cos(15°) = 0.483; the tolerance
  // takes in both.
  EXPECT_NEAR(wheel.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsFixture, SettingsThatAreNotNumbersAreRefused) {
  floor();
  auto& b = box({0.0f, 2.0f, 0.0f});
  auto& rb = *b.get_component<engine::Rigidbody>();
  rb.set_mass(kNaN);
  rb.set_mass(-1.0f);
  // Neither call may change anything, so the mass is still 1.
  EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
  rb.set_inertia(kInf);
  rb.set_center_of_mass({kNaN, 0.0f, 0.0f});
  rb.set_drag(kNaN);
  rb.set_velocity({kNaN, 1.0f, 0.0f});
  rb.set_angular_velocity({0.0f, 0.0f, kInf});
  rb.add_force({kInf, 0.0f, 0.0f}, engine::ForceMode::impulse);
  rb.add_torque({0.0f, 0.0f, kNaN}, engine::ForceMode::force);
  rb.move_position({kNaN, 0.0f, 0.0f});
  // If this got through, the box could not fall to the floor as checked at the end.
  world().set_gravity({0.0f, kNaN, 0.0f});

  auto& arm = box({2.0f, 2.0f, 0.0f}, "arm");
  auto& hinge = arm.add_component<engine::HingeJoint>();
  hinge.anchor = {kNaN, 0.0f, 0.0f};
  hinge.set_use_limits(true);
  hinge.set_limits({kNaN, 10.0f});
  hinge.set_use_motor(true);
  hinge.set_motor({kInf, kInf});
  auto& hips = box({4.0f, 2.0f, 0.0f}, "hips");
  auto& drive = hips.add_component<engine::ConfigurableJoint>();
  drive.set_drive({kInf, kInf, kNaN});
  drive.target_position = {kNaN, 0.0f, 0.0f};
  steps(2);
  // Set once more after stepping, so the limits are also tried on a hinge that has already run.
  hinge.set_limits({5.0f, kNaN});

  b.transform().set_position({kInf, 0.0f, 0.0f});  // a script gone wrong
  steps(60);
  EXPECT_TRUE(std::isfinite(rb.position().x));
  // The box started at 2 and its centre rests at half its height, so gravity, mass and velocity
  // all came through usable.
  EXPECT_NEAR(rb.position().y, 0.5f, 0.05f) << "it fell and rests as usual";
  EXPECT_TRUE(std::isfinite(arm.transform().position().x));
}

}  // namespace
}  // namespace physics_test
