// Joints: hinge limits, the driven configurable joint, sliders on springs, joints that wait for
// their bodies, breaking, and destroying a joint at run time.
#include <cmath>

#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/slider_joint.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;

// A 2 m rod hanging from a hinge at the world point (0, 0).
class Pendulum : public PhysicsFixture {
 protected:
  Pendulum() : rod(box({0.0f, -1.0f, 0.0f}, "rod", 1.0f, 1.0f)) {
    rod.get_component<engine::BoxCollider>()->size = {0.2f, 2.0f, 1.0f};
    rod.get_component<Rigidbody>()->set_angular_drag(0.0f);
    rod.get_component<Rigidbody>()->max_angular_velocity = 50.0f;
    hinge = &rod.add_component<engine::HingeJoint>();
    hinge->anchor = {0.0f, 1.0f, 0.0f};
  }
  /// Swings it hard and returns the widest angle seen over two seconds.
  float widest_swing() {
    steps(1);
    // Turning about the hinge at 6 rad/s: the centre, 1 m below, moves at 6 m/s.
    rod.get_component<Rigidbody>()->set_angular_velocity({0.0f, 0.0f, 6.0f});
    rod.get_component<Rigidbody>()->set_velocity({6.0f, 0.0f, 0.0f});
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
      steps(1);
      widest = std::max(widest, std::fabs(hinge->angle()));
    }
    return widest;
  }
  engine::GameObject& rod;
  engine::HingeJoint* hinge;
};

TEST_F(Pendulum, HingeLimitsHoldTheAngle) {
  hinge->set_use_limits(true);
  hinge->set_limits({-30.0f, 30.0f});
  EXPECT_LT(widest_swing(), 31.0f);
  EXPECT_NEAR(rod.get_component<Rigidbody>()->position().x, 0.0f, 1.1f) << "still on its hinge";
  const glm::vec3 top = rod.transform().transform_point({0.0f, 1.0f, 0.0f});
  EXPECT_NEAR(glm::length(glm::vec2(top)), 0.0f, 0.01f);
}

TEST_F(Pendulum, WithoutLimitsItSwingsPastThem) { EXPECT_GT(widest_swing(), 60.0f); }

TEST_F(Pendulum, TheMotorTurnsItAtItsSpeed) {
  world().set_gravity({0.0f, 0.0f, 0.0f});
  hinge->set_use_motor(true);
  hinge->set_motor({90.0f, 100.0f});
  steps(60);
  EXPECT_NEAR(hinge->velocity(), 90.0f, 0.5f);
  EXPECT_NEAR(hinge->angle(), 90.0f, 3.0f);
}

// A frame (kinematic) with hips held by a configurable joint, as the rider's are.
class Hips : public PhysicsFixture {
 protected:
  Hips() {
    world().set_gravity({0.0f, 0.0f, 0.0f});
    frame = &box({0.0f, 0.0f, 0.0f}, "frame", 1.0f, 10.0f);
    frame->get_component<Rigidbody>()->set_kinematic(true);
    hips = &box({0.0f, 1.0f, 0.0f}, "hips", 0.3f, 2.0f);
    joint = &hips->add_component<engine::ConfigurableJoint>();
    joint->connected_body = frame->get_component<Rigidbody>();
  }
  engine::GameObject* frame;
  engine::GameObject* hips;
  engine::ConfigurableJoint* joint;
};

TEST_F(Hips, TheDriveFollowsTheTargetPositionAndHoldsTheTurn) {
  steps(5);
  ASSERT_TRUE(joint->in_world());
  EXPECT_NEAR(hips->transform().position().y, 1.0f, 1e-3f) << "rests where it was made";
  joint->target_position = {-0.22f, -0.04f, 0.0f};
  steps(60);
  EXPECT_NEAR(hips->transform().position().x, -0.22f, 0.01f);
  EXPECT_NEAR(hips->transform().position().y, 0.96f, 0.01f);
  hips->get_component<Rigidbody>()->add_torque({0.0f, 0.0f, 1.0f}, engine::ForceMode::impulse);
  steps(30);
  EXPECT_NEAR(hips->get_component<Rigidbody>()->rotation(), 0.0f, 1.0f);

  // The target is in the frame's axes: turn the frame and the hips go round with it.
  frame->transform().set_euler_angles({0.0f, 0.0f, 90.0f});
  steps(60);
  EXPECT_NEAR(hips->transform().position().x, -0.96f, 0.02f);
  EXPECT_NEAR(hips->transform().position().y, -0.22f, 0.02f);
}

TEST_F(Hips, DestroyingTheJointLetsGoAndTheBodiesCollideAgain) {
  // Overlapping parts held together never touch; once the joint goes they push apart.
  hips->transform().set_position({0.0f, 0.3f, 0.0f});
  steps(5);
  const float before = hips->transform().position().y;
  EXPECT_NEAR(before, 0.3f, 1e-3f);
  EXPECT_EQ(world().joint_count(), 1u);
  engine::Ref<engine::Joint> ref = joint;
  scene->destroy_now(*joint);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world().joint_count(), 0u);
  steps(30);
  EXPECT_GT(hips->transform().position().y, 0.6f) << "pushed out of the frame";
}

TEST_F(Hips, AJointWaitsForItsConnectedBodyAndFollowsCopies) {
  frame->set_active(false);
  steps(2);
  EXPECT_FALSE(joint->in_world());
  frame->set_active(true);
  steps(1);
  EXPECT_TRUE(joint->in_world());

  // A copy of a tree holding both ends joins the copies, not the originals.
  auto& rig = scene->create("rig");
  frame->set_parent(&rig);
  hips->set_parent(&rig);
  auto& copy = scene->instantiate(rig);
  steps(1);
  auto* copied = copy.find("hips")->get_component<engine::ConfigurableJoint>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->connected_body.get(), copy.find("frame")->get_component<Rigidbody>());
  EXPECT_TRUE(copied->in_world());
  EXPECT_EQ(world().joint_count(), 2u);
}

TEST_F(PhysicsFixture, ASliderOnASpringSagsByItsFrequency) {
  // A fork on a 4 Hz spring under gravity settles g / (2 pi f)^2 below its rest place.
  auto& fork = box({0.0f, 0.0f, 0.0f}, "fork", 0.2f, 1.0f);
  auto& slider = fork.add_component<engine::SliderJoint>();
  slider.set_spring({4.0f, 1.0f});
  slider.set_use_limits(true);
  slider.set_limits(-0.5f, 0.5f);
  steps(180);
  const float w = 2.0f * glm::pi<float>() * 4.0f;
  EXPECT_NEAR(slider.translation(), -9.81f / (w * w), 0.002f);
  EXPECT_NEAR(fork.transform().position().x, 0.0f, 1e-4f) << "only along its axis";
  EXPECT_NEAR(fork.get_component<Rigidbody>()->rotation(), 0.0f, 0.01f) << "without turning";
}

TEST_F(PhysicsFixture, AJointBreaksAboveItsBreakForce) {
  auto& weight = box({0.0f, -1.0f, 0.0f}, "weight", 0.5f, 10.0f);
  auto& hook = weight.add_component<engine::FixedJoint>();
  hook.break_force = 50.0f;  // less than the weight's 98 N
  engine::Ref<engine::Joint> ref = &hook;
  steps(3);
  EXPECT_FALSE(ref);
  steps(30);
  EXPECT_LT(weight.transform().position().y, -1.5f) << "it falls";
}

}  // namespace
}  // namespace physics_test
