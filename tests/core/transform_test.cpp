// Transforms: Euler angles to rotations.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"

namespace {

// The rotation as Unity's order defines it, z first, then x, then y, by the full product.
glm::quat by_full_product(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST(QuatFromEuler, TurnsAboutZAloneMatchTheFullProductBitForBit) {
  // Animated turns go through the short way for z alone; it must not move a single bit.
  std::vector<float> angles = {0.0f,     -0.0f,   180.0f, -180.0f, 360.0f, -360.0f, 720.0f, 90.0f,
                               1.0e-40f, -1e-40f, 1.0e30f, std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
  for (float a = -1100.0f; a < 1100.0f; a += 0.173f) angles.push_back(a);
  for (float a : angles) {
    for (const glm::vec3 degrees : {glm::vec3(0.0f, 0.0f, a), glm::vec3(-0.0f, 0.0f, a), glm::vec3(a, 0.0f, 30.0f)}) {
      const glm::quat got = engine::quat_from_euler(degrees), want = by_full_product(degrees);
      for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(same_bits(got[i], want[i]) || (std::isnan(got[i]) && std::isnan(want[i])))
            << "euler (" << degrees.x << ", " << degrees.y << ", " << degrees.z << ") component " << i << ": "
            << got[i] << " against " << want[i];
    }
  }
}

}  // namespace
