// The bike prefab: every machine is built with the parts, names, tags and layers the scripts
// look for, and settles on the ground in one piece.
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/bike_prefab.h"
#include "tests/bike/bike_fixture.h"

using game::Motorcycle_Controller;

namespace {

namespace names = game::bike_names;
using bike_test::BikeFixture;

// Checks each bike of the roster in two ways: first how its object tree is put together, then how
// it comes to rest under physics. Both tests loop over the bike indices and call ride(index)
// before reading anything, because bike() and the frame helpers must refer to the machine of that
// pass. The trace names the bike index in a failure.
struct PrefabTest : ::testing::Test, BikeFixture {};

TEST_F(PrefabTest, EveryBikeHasThePartsTheScriptsExpect) {
  const int motorcycle = engine::Physics::layer(names::kMotorcycleLayer);
  const int ragdoll = engine::Physics::layer(names::kRagdollLayer);
  for (int index = 0; index < game::kBikeCount; ++index) {
    SCOPED_TRACE("bike " + std::to_string(index));
    ride(index);
    Motorcycle_Controller& b = bike();
    engine::GameObject& root = b.game_object();
    EXPECT_EQ(root.tag(), names::kRootTag);
    const char* order[] = {names::kBody,       names::kFrontFork, names::kRearFork,
                           names::kFrontWheel, names::kRearWheel, names::kRider};
    // Children are compared by position, so a part inserted among these six fails here even if
    // every name still exists; children after the sixth go unchecked.
    for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(root.child(i)->name(), order[i]);
    EXPECT_EQ(&b.rearWheel->game_object(), root.find("rear wheel"));
    EXPECT_EQ(b.body->game_object().tag(), names::kFrameTag);
    EXPECT_EQ(b.body->game_object().child(1)->name(), names::kNitroFlame);
    // The controller's Particle1 must be this very flame object, not another one with the same
    // name.
    EXPECT_EQ(b.body->game_object().child(1), b.Particle1.get());

    // Bike parts on "Motorcycle"; wheels and rider tagged with "Player" inside; rider on "Ragdoll".
    for (auto* rb : {b.body.get(), b.frontFork.get(), b.rearFork.get(), b.frontWheel.get(), b.rearWheel.get()})
      EXPECT_EQ(rb->game_object().layer(), motorcycle) << rb->game_object().name();
    // A substring match: the wheel tags may hold more than "Player".
    for (auto* w : {b.frontWheel.get(), b.rearWheel.get()})
      EXPECT_NE(w->game_object().tag().find("Player"), std::string::npos);
    engine::GameObject& rider = *root.find(names::kRider);
    const char* parts[] = {names::kHips,     names::kTorso,   names::kHead,    names::kLeftArm,
                           names::kRightArm, names::kLeftLeg, names::kRightLeg};
    for (std::size_t i = 0; i < std::size(parts); ++i) EXPECT_EQ(rider.child(i)->name(), parts[i]);
    for (engine::Collider* c : rider.get_components_in_children<engine::Collider>()) {
      EXPECT_EQ(c->game_object().tag(), names::kRiderTag) << c->game_object().name();
      EXPECT_EQ(c->game_object().layer(), ragdoll) << c->game_object().name();
    }
    // The rider-body object carries a trigger.
    bool trigger = false;
    // One trigger among the torso's colliders is enough, so solid ones may sit beside it.
    for (engine::Collider* c : rider.find(names::kTorso)->get_components<engine::Collider>())
      trigger |= c->is_trigger();
    EXPECT_TRUE(trigger);

    // The five joints hold the rider to the frame.
    for (engine::Joint* j :
         {static_cast<engine::Joint*>(b.leftHand.get()), static_cast<engine::Joint*>(b.rightHand.get()),
          static_cast<engine::Joint*>(b.leftFoot.get()), static_cast<engine::Joint*>(b.rightFoot.get()),
          static_cast<engine::Joint*>(b.hips.get())}) {
      // A null joint ends the whole test, later bikes included, because the next lines dereference
      // it.
      ASSERT_NE(j, nullptr);
      EXPECT_EQ(j->connected_body.get(), b.body.get());
      EXPECT_TRUE(j->in_world());
    }
    EXPECT_EQ(b.speed, game::load_bike(index).speed);
    // The wheel's spin cap must equal the bike's speed value, so the two have to change together.
    EXPECT_FLOAT_EQ(b.rearWheel->max_angular_velocity, b.speed);
    ASSERT_TRUE(b.scoreText);
    EXPECT_EQ(b.scoreText->text, "SCORE : 0");
    ASSERT_TRUE(b.nosFillImage);
    EXPECT_FLOAT_EQ(b.nosFillImage->fill_amount(), 1.0f);
    EXPECT_TRUE(b.backflipParticle && b.frontflipParticle && b.dirt);
    // Strictly more than 30, so 31 renderers is the least that passes.
    EXPECT_GT(root.get_components_in_children<engine::MeshRenderer>().size(), 30u);
  }
}

TEST_F(PrefabTest, EveryBikeSettlesUprightOnItsWheels) {
  for (int index = 0; index < game::kBikeCount; ++index) {
    SCOPED_TRACE("bike " + std::to_string(index));
    ride(index);
    // Taken before any further stepping, so that the sag can be measured against it.
    const glm::vec3 start = frame_position();
    seconds(2.0);
    EXPECT_NEAR(pitch_deg(), 0.0f, 3.0f);
    EXPECT_TRUE(bike().onGround);
    EXPECT_FALSE(bike().inAir);
    EXPECT_LT(glm::length(frame().velocity()), 0.05f);
    // Sagged on its springs, not through them.
    const float drop = start.y - frame_position().y;
    // Downward travel counts as positive: sinking 0.05 passes, while 0 (never settled) or 0.12
    // (too deep) fails.
    EXPECT_GT(drop, 0.0f);
    EXPECT_LT(drop, 0.12f);
    EXPECT_NEAR(frame_position().x, start.x, 0.1f);
  }
}

}  // namespace
