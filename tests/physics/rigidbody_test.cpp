// Motion of single bodies: forces and impulses, the spin cap, the rotation freeze, kinematic
// platforms, and the same steps giving the same bits.
#include <bit>
#include <cmath>
#include <cstdint>

#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;

// These tests push, spin and carry single bodies, and compare the result after a known number of
// steps with a value worked out by hand. One step is 1/60 s. The weightless tests use a lone disc
// without gravity, so the push under test is all that moves it. The platform and ship tests move a
// kinematic body and watch what rides on it or stands in its way. The last part runs the same pile
// twice and compares hashes of the final float bits.
class Weightless : public PhysicsFixture {
 protected:
  Weightless() { world().set_gravity({0.0f, 0.0f, 0.0f}); }
  Rigidbody& body(float mass = 2.0f) {
    auto& o = ball({0.0f, 0.0f, 0.0f});
    auto& rb = *o.get_component<Rigidbody>();
    rb.set_mass(mass);
    // With spin drag left on, the angular velocities would fall below the exact values the tests
    // expect.
    rb.set_angular_drag(0.0f);
    return rb;
  }
};

TEST_F(Weightless, ForcesActForOneStepAndImpulsesAtOnce) {
  struct Case {
    ForceMode mode;
    float expected_vy;  // after one step, for a push of 6 on 2 kg
  };
  // For 6 on 2 kg: a force gives 6 / 2 / 60 = 0.05 m/s, an impulse 6 / 2 = 3, an acceleration 6 /
  // 60 = 0.1 whatever the mass, and a velocity change the full 6.
  for (const Case c : {Case{ForceMode::force, 3.0f / 60.0f}, Case{ForceMode::impulse, 3.0f},
                       Case{ForceMode::acceleration, 6.0f / 60.0f}, Case{ForceMode::velocity_change, 6.0f}}) {
    Rigidbody& rb = body();
    steps(1);
    rb.add_force({0.0f, 6.0f, 5.0f}, c.mode);  // z is ignored
    steps(1);
    EXPECT_NEAR(rb.velocity().y, c.expected_vy, 1e-4f) << static_cast<int>(c.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().y, c.expected_vy, 1e-4f) << "a force lasts one step only";
    // The next case makes its disc at the same spot, and a leftover one would overlap it and push
    // it away.
    scene->destroy_now(rb.game_object());
  }
}

TEST_F(Weightless, PositiveZTorqueTurnsCounterClockwise) {
  Rigidbody& rb = body();
  steps(1);
  // Only z can turn a body in the plane; the x and y parts are there to show that they are
  // dropped.
  rb.add_torque({3.0f, 3.0f, 1.0f}, ForceMode::impulse);
  const float i = rb.inertia();
  EXPECT_NEAR(rb.angular_velocity().z, 1.0f / i, 1e-4f) << "impulse over inertia";
  // Half the mass times the radius squared is 0.25, so the unit impulse above gives 4 rad/s.
  EXPECT_NEAR(i, 0.5f * 2.0f * 0.25f, 1e-4f) << "a 2 kg disc of 0.5 m";
  steps(10);
  EXPECT_GT(rb.rotation(), 0.0f);
}

TEST_F(Weightless, TheSpinCapHoldsAfterEveryStep) {
  for (const float cap : {7.0f, 60.0f, 85.0f}) {
    Rigidbody& rb = body(1.5f);
    rb.max_angular_velocity = cap;
    steps(1);
    for (int i = 0; i < 30; ++i) {
      // With an inertia of 0.1875 this impulse alone is worth about 267 rad/s, far over each cap,
      // so the cap has to act in every step.
      rb.add_torque({0.0f, 0.0f, -50.0f}, ForceMode::impulse);
      steps(1);
      ASSERT_LE(std::fabs(rb.angular_velocity().z), cap + 1e-3f) << "cap " << cap << " step " << i;
    }
    // The spin must also reach the cap in the direction of the push; a body that hardly turned
    // would pass the check in the loop.
    EXPECT_NEAR(rb.angular_velocity().z, -cap, 1e-3f);
    scene->destroy_now(rb.game_object());
  }
}

TEST_F(Weightless, FreezingStopsASpinningWheelKeepsItsMassAndUnfreezingFreesIt) {
  Rigidbody& wheel = body(1.5f);
  wheel.max_angular_velocity = 60.0f;
  steps(1);
  wheel.set_angular_velocity({0.0f, 0.0f, -40.0f});
  steps(5);
  const float turned = wheel.rotation();
  const float inertia = wheel.inertia();

  wheel.set_freeze_rotation(true);
  // Read before any step: freezing itself clears the spin.
  EXPECT_EQ(wheel.angular_velocity().z, 0.0f);
  // A push during the freeze must neither turn the wheel nor be saved up for when it is freed.
  wheel.add_torque({0.0f, 0.0f, -5.0f}, ForceMode::impulse);
  steps(10);
  EXPECT_EQ(wheel.angular_velocity().z, 0.0f);
  EXPECT_NEAR(wheel.rotation(), turned, 1e-3f) << "locked where it was";
  EXPECT_FLOAT_EQ(wheel.mass(), 1.5f);

  wheel.set_freeze_rotation(false);
  EXPECT_FLOAT_EQ(wheel.mass(), 1.5f);
  EXPECT_NEAR(wheel.inertia(), inertia, 1e-6f) << "the inertia comes back too";
  wheel.add_torque({0.0f, 0.0f, -1.0f}, ForceMode::impulse);
  steps(1);
  // An inertia of 0.1875 gives about -5.33 rad/s. A different value would mean that the inertia
  // was not restored or that the earlier push of -5 came through.
  EXPECT_NEAR(wheel.angular_velocity().z, -1.0f / inertia, 1e-3f);
}

TEST_F(PhysicsFixture, AKinematicPlatformMovedByItsTransformCarriesABox) {
  auto& platform = scene->create("platform");
  platform.add_component<engine::BoxCollider>().size = {6.0f, 0.5f, 1.0f};
  auto& prb = platform.add_component<Rigidbody>();
  prb.set_kinematic(true);
  // The box rests at 0.25 + 0.5 = 0.75, so it starts 1 cm above the platform and drops onto it
  // while settling.
  auto& b = box({0.0f, 0.76f, 0.0f});
  b.get_component<engine::Collider>()->set_friction(1.0f);
  steps(30);  // settle
  const float start = b.transform().position().x;
  // An animation moves the platform 2 m to the right over 2 s, a step at a time.
  for (int i = 1; i <= 120; ++i) {
    // Each step moves it 1/60 m, which is 1 m/s. The box is carried by friction, so the platform's
    // moves have to count as a velocity and not as jumps.
    platform.transform().set_position({2.0f * static_cast<float>(i) / 120.0f, 0.0f, 0.0f});
    steps(1);
  }
  EXPECT_NEAR(prb.position().x, 2.0f, 1e-3f) << "the platform got where it was sent";
  EXPECT_NEAR(b.transform().position().x - start, 2.0f, 0.1f) << "and the box rode along";
  EXPECT_NEAR(b.transform().position().y, 0.75f, 0.03f);
  steps(10);
  // The velocity comes from the last move, so it must go back to zero once the transform is left
  // alone, or the platform would drift on.
  EXPECT_NEAR(prb.velocity().x, 0.0f, 1e-6f) << "it stops when the animation does";
}

TEST_F(PhysicsFixture, ABoxParentedUnderAMovingShipGoesWithItOnceNotTwice) {
  auto& ship = scene->create("ship");
  ship.add_component<engine::BoxCollider>().size = {6.0f, 0.5f, 1.0f};
  ship.add_component<Rigidbody>().set_kinematic(true);
  auto& b = box({0.0f, 0.76f, 0.0f}, "cargo", 1.0f, 1.0f, &ship);
  steps(30);
  // Local to the ship: if the cargo were carried twice, by its parent and by friction, this would
  // change as the ship moves.
  const glm::vec3 start = b.transform().local_position();
  // Moved by its transform (an animation) and by its body (a mover): the cargo keeps its place.
  for (int i = 1; i <= 60; ++i) {
    ship.transform().set_position({0.05f * static_cast<float>(i), 0.02f * static_cast<float>(i), 0.0f});
    steps(1);
  }
  auto& ship_body = *ship.get_component<Rigidbody>();
  for (int i = 1; i <= 60; ++i) {
    // Carries on from (3, 1.2), where the first loop ended, at the same 3 m/s, so changing from
    // one way of moving to the other causes no jump.
    ship_body.move_position({3.0f + 0.05f * static_cast<float>(i), 1.2f, 0.0f});
    steps(1);
  }
  EXPECT_NEAR(ship.transform().position().x, 6.0f, 1e-3f);
  EXPECT_NEAR(b.transform().local_position().x, start.x, 0.02f);
  EXPECT_NEAR(b.transform().local_position().y, start.y, 0.02f);
  EXPECT_NEAR(b.get_component<Rigidbody>()->velocity().x, 0.0f, 0.05f) << "friction did not carry it as well";
}

TEST_F(PhysicsFixture, AKinematicBodyWithAVelocityPushesWhatItMeets) {
  world().set_gravity({0.0f, 0.0f, 0.0f});
  auto& pusher = box({-3.0f, 0.0f, 0.0f}, "pusher");
  auto& prb = *pusher.get_component<Rigidbody>();
  prb.set_kinematic(true);
  prb.set_velocity({2.0f, 0.0f, 0.0f});
  auto& b = box({0.0f, 0.0f, 0.0f});
  steps(120);
  // 2 m/s for 120 steps is 4 m, from -3 to 1; hitting the box does not slow a kinematic body. Both
  // boxes are 1 m wide, so the other one must end near x = 2 or beyond.
  EXPECT_NEAR(prb.position().x, 1.0f, 1e-3f);
  EXPECT_GT(b.transform().position().x, 1.9f);
}

// Positions and spins of a pile after 240 steps, as bits.
std::uint64_t pile_hash(PhysicsFixture& f, engine::Scene& scene) {
  (void)f;
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](float v) {
    // Mixes the raw bits and not the value, so a difference in the last place changes the hash.
    // The order in which bodies are visited counts too.
    h ^= std::bit_cast<std::uint32_t>(v);
    h *= 1099511628211ull;
  };
  for (auto* rb : scene.find_components<Rigidbody>()) {
    mix(rb->position().x);
    mix(rb->position().y);
    mix(rb->rotation());
    mix(rb->angular_velocity().z);
  }
  return h;
}

class Pile : public PhysicsFixture {
 public:
  // A gtest Test is abstract without a body. This one is empty because the class is built directly
  // and driven through run().
  void TestBody() override {}
  std::uint64_t run() {
    floor();
    for (int i = 0; i < 12; ++i) {
      // Odd numbers are boxes and even ones discs, each 1.1 m above the last and turned 17 degrees
      // more. Number 5 is a box at (0.6, 6.5) turned by 85 degrees.
      auto& o = i % 2 ? box({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.0f}, "b")
                      : ball({-0.2f * static_cast<float>(i % 4), 1.0f + 1.1f * static_cast<float>(i), 0.0f}, "o");
      o.transform().set_euler_angles({0.0f, 0.0f, 17.0f * static_cast<float>(i)});
    }
    steps(240);
    return pile_hash(*this, *scene);
  }
};

TEST(PhysicsDeterminism, TheSameSceneGivesTheSameBitsAfter240Steps) {
  // Each Pile is a temporary that is destroyed at the end of its line, so the second run starts
  // after the first scene has gone.
  const std::uint64_t first = Pile().run();
  const std::uint64_t second = Pile().run();
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace physics_test
