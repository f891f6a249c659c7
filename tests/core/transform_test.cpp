// Transforms: world values kept while nothing above changes, and Euler angles to rotations.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "tests/core/core_fixture.h"

namespace {

// Checks that world positions, matrices and angles stay right when something higher in the tree
// changes after they were read, and that the engine's conversion from Euler angles agrees with a
// plain quaternion product. The first test changes one small tree step by step, so each expected
// value builds on the state the previous steps left. The second compares floats by their bits over
// special values and a long sweep of angles.
class TransformTest : public ::testing::Test, public core_test::CoreFixture {};

// Compares axis by axis within 0.0001, since turning by 90 degrees in floats does not give exact
// zeros. The label tells which step failed.
void expect_near(const glm::vec3& got, const glm::vec3& want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << ", axis " << i;
}

TEST_F(TransformTest, WorldValuesFollowEveryChangeAboveThem) {
  // Each world value is read first (so it is kept), then something above it changes.
  auto& scene = empty_scene();
  auto& top = scene.create("top");
  auto& middle = scene.create("middle", &top);
  auto& leaf = scene.create("leaf", &middle);
  auto& other = scene.create("other");
  middle.transform().set_local_position({1, 0, 0});
  leaf.transform().set_local_position({0, 1, 0});
  expect_near(leaf.transform().position(), {1, 1, 0}, "as built");

  top.transform().set_local_position({10, 0, 0});
  expect_near(leaf.transform().position(), {11, 1, 0}, "the top moved");
  top.transform().set_local_euler_angles({0, 0, 90});
  // The leaf's offset from the top, (1, 1, 0), turns by 90 degrees into (-1, 1, 0), and adding the
  // top's (10, 0, 0) gives (9, 1, 0).
  expect_near(leaf.transform().position(), {9, 1, 0}, "the top turned");
  // glm matrices are stored by column, so column 3 holds the translation.
  expect_near(glm::vec3(leaf.transform().local_to_world()[3]), {9, 1, 0}, "its matrix");
  EXPECT_NEAR(leaf.transform().euler_angles().z, 90.0f, 1e-3f);
  top.transform().set_local_scale({2, 2, 2});
  // The turned offset (-1, 1, 0) doubles to (-2, 2, 0), which gives (8, 2, 0).
  expect_near(leaf.transform().position(), {8, 2, 0}, "the top grew");
  middle.transform().set_local_position({0, 0, 0});
  // Only the leaf's own (0, 1, 0) is left: doubled and turned it is (-2, 0, 0), so x is 10 - 2 =
  // 8.
  expect_near(leaf.transform().position(), {8, 0, 0}, "the middle moved");

  other.transform().set_local_position({0, 5, 0});
  // The local position (0, 1, 0) is kept and the world position gives way: 5 + 1 = 6, with the old
  // parent's turn and scale gone. This must come before the next step, which puts middle under
  // leaf; while leaf was still below middle that would make a loop.
  leaf.set_parent(&other, /*keep_world=*/false);
  expect_near(leaf.transform().position(), {0, 6, 0}, "moved under another parent");
  middle.set_parent(&leaf, /*keep_world=*/true);
  // The middle had no offset from the top, so its world position was the top's (10, 0, 0).
  expect_near(middle.transform().position(), {10, 0, 0}, "kept its place under a new parent");
  other.transform().set_local_position({0, 0, 0});
  // other went down by 5, taking leaf and then middle with it, two levels below the change.
  expect_near(middle.transform().position(), {10, -5, 0}, "the new grandparent moved");
}

// The rotation as Unity's order defines it, z first, then x, then y, by the full product.
glm::quat by_full_product(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // In a quaternion product the rightmost factor turns first, so z stands last and y first.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Stricter than ==, which takes 0.0 and -0.0 as equal; it also lets a NaN match itself when the
// bits agree.
bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST(QuatFromEuler, TurnsAboutZAloneMatchTheFullProductBitForBit) {
  // Animated turns go through the short way for z alone; it must not move a single bit.
  std::vector<float> angles = {0.0f,
                               -0.0f,
                               180.0f,
                               -180.0f,
                               360.0f,
                               -360.0f,
                               720.0f,
                               90.0f,
                               1.0e-40f,
                               -1e-40f,
                               1.0e30f,
                               std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
  // About 12,700 angles, going past three full turns in both directions.
  for (float a = -1100.0f; a < 1100.0f; a += 0.173f) angles.push_back(a);
  for (float a : angles) {
    // The first two turn about z alone, with x as plain and as negative zero, since the sign of a
    // zero can carry through the products. The third also turns about x, so the general path is
    // compared too.
    for (const glm::vec3 degrees : {glm::vec3(0.0f, 0.0f, a), glm::vec3(-0.0f, 0.0f, a), glm::vec3(a, 0.0f, 30.0f)}) {
      const glm::quat got = engine::quat_from_euler(degrees), want = by_full_product(degrees);
      // Infinity and NaN as angles give NaN components, which may differ in their bits, so any NaN
      // is accepted against any other.
      for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(same_bits(got[i], want[i]) || (std::isnan(got[i]) && std::isnan(want[i])))
            << "euler (" << degrees.x << ", " << degrees.y << ", " << degrees.z << ") component " << i << ": " << got[i]
            << " against " << want[i];
    }
  }
}

}  // namespace
