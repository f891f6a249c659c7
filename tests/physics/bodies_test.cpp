// Bodies entering and leaving the world with their objects, and poses flowing both ways.
#include <cmath>

#include "engine/core/ref.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;

TEST_F(PhysicsFixture, ABoxFallsOntoTheFloorAndRestsOnIt) {
  floor();
  auto& b = box({0.0f, 3.0f, 0.0f});
  steps(180);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(b.get_component<Rigidbody>()->velocity().y, 0.0f, 0.05f);
}

}  // namespace
}  // namespace physics_test
