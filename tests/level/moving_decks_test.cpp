// Moving decks under the wheels, in the real level scene: the pieces that carry or turn under the
// bike stay and keep moving however long a wheel is on them, while the planks that are meant to
// give way still drop and go.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/level/wheels.h"
#include "game/track/pieces/register.h"
#include "game/track/track_pieces.h"
#include "tests/level/level_fixture.h"

using namespace level_test;
using engine::GameObject;

namespace {

class MovingDecksTest : public ::testing::Test, public LevelFixture {
 public:
  void SetUp() override { enter_riding(1); }

  /// Both wheels land on every solid "Ground" shape of `piece`, as the physics reports it.
  void land_on(GameObject& piece) {
    for (engine::Collider* c : piece.get_components_in_children<engine::Collider>(true)) {
      if (c->is_trigger() || c->game_object().tag() != "Ground") continue;
      engine::Collision hit;
      hit.collider = c;
      hit.rigidbody = c->attached_rigidbody();
      hit.game_object = &c->game_object();
      for (const char* wheel : {"front wheel", "rear wheel"})
        bike_object()->find(wheel)->get_component<game::Wheels>()->on_collision_enter(hit);
    }
  }
};

/// The middle of a riding shape, in its object's space.
glm::vec2 middle(const engine::Collider& c) {
  if (const auto* poly = dynamic_cast<const engine::PolygonCollider*>(&c)) {
    glm::vec2 sum(0.0f);
    for (glm::vec2 p : poly->points) sum += p;
    return glm::vec2(c.center) + sum / static_cast<float>(poly->points.size());
  }
  return glm::vec2(c.center);
}

struct Deck {
  const char* type;
  const char* part;  // the moving object, under the piece
};

TEST_F(MovingDecksTest, EachMovingDeckStaysAndMovesWhileAWheelIsOnIt) {
  const Deck decks[] = {
      {"seesaw", "plank"},          {"circle plank", "plank"},        {"stage lift", "platform"},
      {"stage stairs", "stairs"},   {"straight path", "path"},        {"rising path", "straight trigger child/path"},
      {"moving stage", "platform"}, {"big moving stage", "platform"},
  };
  for (const Deck& d : decks) {
    SCOPED_TRACE(d.type);
    GameObject& piece = build_piece(d.type);
    GameObject* part = piece.find(d.part);
    ASSERT_NE(part, nullptr);
    auto* body = part->get_component<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    std::vector<engine::Collider*> surfaces;
    for (engine::Collider* c : part->get_components_in_children<engine::Collider>(true))
      if (!c->is_trigger()) surfaces.push_back(c);
    ASSERT_FALSE(surfaces.empty());
    for (engine::Collider* c : surfaces) {
      EXPECT_EQ(c->game_object().tag(), "Ground") << "the wheels ride it as ground";
      EXPECT_EQ(c->attached_rigidbody(), body) << "it moves with the part";
    }
    const glm::vec3 at = part->transform().position();
    const float turned = part->transform().euler_angles().z;

    // The rider's volume sets the piece going as the wheels come onto it.
    piece.get_component_in_children<engine::anim::Animator>(true)->set_enabled(true);
    frames(1);
    land_on(piece);
    seconds(3.0);

    engine::Ref<GameObject> still(part);
    ASSERT_TRUE(still) << "the part is still there 3 s after the wheels landed";
    EXPECT_TRUE(body->is_kinematic());
    const float moved = glm::length(part->transform().position() - at);
    const float swung = std::abs(std::remainder(part->transform().euler_angles().z - turned, 360.0f));
    EXPECT_TRUE(moved > 0.3f || swung > 5.0f) << "its motion ran: moved " << moved << " m, turned " << swung << "°";
    // Its riding surface is still solid where the part has gone.
    for (engine::Collider* c : surfaces) {
      const glm::vec3 top = c->game_object().transform().transform_point(glm::vec3(middle(*c), 0.0f));
      engine::RaycastHit hit;
      ASSERT_TRUE(engine::Physics::raycast(scene(), top + glm::vec3(0.0f, 6.0f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 8.0f,
                                           engine::kAllLayers, false));
      EXPECT_EQ(hit.collider.get(), c);
      EXPECT_EQ(hit.rigidbody.get(), body);
    }
    scene().destroy(piece);
    frames(1);
  }
}

TEST_F(MovingDecksTest, PlanksMeantToGiveWayStillDropAndGo) {
  const Deck planks[] = {{"loose planks", "plank 1"}, {"plank drop", "plank"}};
  for (const Deck& d : planks) {
    SCOPED_TRACE(d.type);
    GameObject& piece = build_piece(d.type);
    GameObject* plank = piece.find(d.part);
    ASSERT_NE(plank, nullptr);
    ASSERT_EQ(plank->tag(), "Ground");
    ASSERT_NE(plank->get_component<engine::Rigidbody>(), nullptr);
    frames(1);
    engine::Collision hit;
    hit.collider = plank->get_component<engine::Collider>();
    hit.rigidbody = plank->get_component<engine::Rigidbody>();
    hit.game_object = plank;
    bike_object()->find("rear wheel")->get_component<game::Wheels>()->on_collision_enter(hit);
    engine::Ref<GameObject> gone(plank);
    seconds(0.5);
    ASSERT_TRUE(gone);
    EXPECT_FALSE(plank->get_component<engine::Rigidbody>()->freeze_position()) << "let go under the wheel";
    seconds(2.5);
    EXPECT_FALSE(gone) << "gone after its fall";
    scene().destroy(piece);
    frames(1);
  }
}

}  // namespace
