// Ray casts: the closest hit and its tag, the length, masks and triggers, and rays that cannot be
// cast at all.
#include <cmath>
#include <limits>

#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RaycastHit;

// Each test casts rays along a row of three static posts and checks which one is reported and how
// far away. The posts stand at x = 3, 6 and 9 and are 1 m wide, so their near faces are at 2.5,
// 5.5 and 8.5. Tests change a post's layer, trigger flag or enabled state between casts to take it
// out of the running, and the answer must move on to the next post. The last test feeds in rays
// that have no usable start, direction or length.
class Rays : public PhysicsFixture {
 protected:
  // Three posts in a row along +x, nearest first in the list but made farthest first.
  Rays() {
    // Made farthest first so that a cast which returned the first post created, and not the
    // nearest, would give post 2 and fail.
    for (int i : {2, 1, 0}) {
      auto& post = scene->create("post" + std::to_string(i));
      post.set_tag(i == 0 ? "Ground" : "Wall");
      post.transform().set_position({3.0f + 3.0f * static_cast<float>(i), 0.0f, 0.0f});
      post.add_component<engine::BoxCollider>();
      posts[i] = &post;
    }
  }
  // Indexed by distance, not by creation: posts[0] is the nearest.
  engine::GameObject* posts[3];
};

TEST_F(Rays, TheClosestHitIsReportedWithItsColliderAndTag) {
  RaycastHit hit;
  // The z part of the direction is dropped and the rest is scaled to unit length, so (2, 0, 7) is
  // simply +x and the distance comes out in metres: 3 - 0.5 = 2.5.
  ASSERT_TRUE(Physics::raycast(*scene, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 7.0f}, hit, 20.0f));
  EXPECT_EQ(&hit.collider->game_object(), posts[0]);
  EXPECT_TRUE(hit.collider->game_object().compare_tag("Ground"));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_FALSE(hit.rigidbody) << "the posts are static";

  posts[0]->get_component<engine::Collider>()->set_enabled(false);
  ASSERT_TRUE(Physics::raycast(*scene, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 20.0f));
  EXPECT_EQ(&hit.collider->game_object(), posts[1]) << "a disabled collider is not hit";
}

TEST_F(Rays, LengthMaskAndTriggersDecideWhatCounts) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast(*scene, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 2.4f)) << "too short";
  // A miss leaves no collider in the hit, so callers can test that field as well as the return
  // value.
  EXPECT_FALSE(hit.collider);
  EXPECT_TRUE(Physics::raycast(*scene, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 2.6f));
  EXPECT_TRUE(Physics::raycast(*scene, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit)) << "no length: unlimited";

  posts[0]->set_layer(Physics::layer("Ragdoll"));
  ASSERT_TRUE(Physics::raycast(*scene, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 20.0f,
                               engine::kAllLayers & ~Physics::mask({"Ragdoll"})));
  EXPECT_EQ(&hit.collider->game_object(), posts[1]) << "outside the mask";

  // posts[0] plays no part in the next two casts, because they start at its centre.
  posts[1]->get_component<engine::Collider>()->set_trigger(true);
  ASSERT_TRUE(Physics::raycast(*scene, {3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 20.0f));
  EXPECT_EQ(&hit.collider->game_object(), posts[1]) << "triggers are hit by default";
  // The last argument leaves triggers out, so the ray goes through posts[1] to the post behind it.
  ASSERT_TRUE(Physics::raycast(*scene, {3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 20.0f, engine::kAllLayers, false));
  EXPECT_EQ(&hit.collider->game_object(), posts[2]);
}

TEST_F(Rays, ARayStartingInsideAShapeMissesItAndFindsTheNext) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(*scene, {3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit, 20.0f));
  EXPECT_EQ(&hit.collider->game_object(), posts[1]);
  // Measured from the start at x = 3 to the near face of posts[1] at 5.5.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(Rays, RaysThatCannotBeCastHitNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    glm::vec3 origin, direction;
    float length;
  };
  // Among these, (0, 0, 1) has no length once z is dropped, and adding 1e-30 to 1e30 changes
  // nothing in a float, so that ray would start and end at the same point.
  for (const Case& c :
       {Case{{0, 0, 0}, {1, 0, 0}, 0.0f}, Case{{0, 0, 0}, {0, 0, 0}, 5.0f}, Case{{0, 0, 0}, {0, 0, 1}, 5.0f},
        Case{{0, 0, 0}, {1, 0, 0}, -1.0f}, Case{{0, 0, 0}, {1, 0, 0}, nan}, Case{{nan, 0, 0}, {1, 0, 0}, 5.0f},
        Case{{0, 0, 0}, {inf, 0, 0}, 5.0f}, Case{{1e30f, 0, 0}, {1, 0, 0}, 1e-30f}}) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast(*scene, c.origin, c.direction, hit, c.length))
        << c.origin.x << " " << c.direction.x << "," << c.direction.z << " " << c.length;
  }
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast(*scene, {0, 0, 0}, {-1, 0, 0}, hit, 100.0f)) << "nothing behind";
}

}  // namespace
}  // namespace physics_test
