// Checkpoint volumes: a rider passing through them moves `lastPoint` and snapshots the score;
// Reset makes a bike from the template there and puts that score back.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "tests/bike/bike_fixture.h"

using game::Checkpoint;
using game::Motorcycle_Controller;

namespace {

using bike_test::BikeFixture;

// Carries bodies through two trigger volumes and checks what Checkpoint's static state and Reset
// make of it. build sets the volumes at x 5 and 10, with a rider and a stranger that differ in
// tag, and carry moves one of them by velocity so that physics reports the crossing. A test sets
// the static score before a crossing, which takes the snapshot, and overwrites it before Reset, so
// that a restored value can be told from a leftover one.
struct CheckpointTest : ::testing::Test, BikeFixture {
  engine::GameObject* rider = nullptr;
  engine::GameObject* stranger = nullptr;
  engine::GameObject* spare = nullptr;
  Checkpoint* first = nullptr;
  Checkpoint* second = nullptr;

  void build() {
    load(
        [this](engine::Scene& s) {
          spare = &s.create("bike template");
          // The template stays out of play; the copy made by Reset has to come out active.
          spare->set_active(false);
          auto volume = [&](const char* name, float x) -> Checkpoint& {
            engine::GameObject& o = s.create(name);
            o.transform().set_position({x, 1.0f, 0.0f});
            auto& box = o.add_component<engine::BoxCollider>();
            // 4 high around y = 1 covers -1 to 3, so the rider at 1 and the stranger at 2 both
            // cross it and the tag alone decides.
            box.size = {1.0f, 4.0f, 1.0f};
            box.set_trigger(true);
            engine::GameObject& lamp = s.create("lamp", &o);
            auto& look =
                lamp.add_component<engine::MeshRenderer>(nullptr, engine::Material::make(glm::vec4(1, 0, 0, 1)));
            auto& cp = o.add_component<Checkpoint>();
            cp.motorcyclePrefab = spare;
            cp.objectToChangeColor = &look;
            return cp;
          };
          first = &volume("first", 5.0f);
          second = &volume("second", 10.0f);
          auto body = [&](const char* name, const char* tag, float y) -> engine::GameObject& {
            engine::GameObject& o = s.create(name);
            o.set_tag(tag);
            o.transform().set_position({0.0f, y, 0.0f});
            o.add_component<engine::CircleCollider>().radius = 0.3f;
            o.add_component<engine::Rigidbody>().set_use_gravity(false);
            return o;
          };
          rider = &body("rider", "Player", 1.0f);
          stranger = &body("stranger", "PlayerWheel", 2.0f);
        },
        "checkpoints");
    frames(1);
  }
  /// Carries `who` to `x` through whatever lies between.
  void carry(engine::GameObject& who, float x) {
    auto* rb = who.get_component<engine::Rigidbody>();
    // The start is kept because the loop compares sides: going from 7 to 2, (2 - position) · (2 -
    // 7) stays positive until the body reaches 2, and the same test works rightwards. The body may
    // stop slightly past the goal, as it is looked at once a frame.
    const float from = who.transform().position().x;
    rb->set_velocity({x > from ? 20.0f : -20.0f, 0.0f, 0.0f});
    while ((x - who.transform().position().x) * (x - from) > 0.0f) frames(1);
    rb->set_velocity(glm::vec3(0.0f));
    frames(1);
  }
  glm::vec4 lamp(Checkpoint& cp) { return cp.objectToChangeColor->material().color; }
};

TEST_F(CheckpointTest, OnlyTheRiderTakesACheckpointAndOnlyOnceInARow) {
  build();
  // Another tag passing through takes nothing, not even with "Player" inside it.
  carry(*stranger, 7.0f);
  EXPECT_FALSE(Checkpoint::lastPoint);

  Motorcycle_Controller::score = 100;
  // 7 lies beyond the first volume's far side at 5.5 and short of the second's near side at 9.5.
  carry(*rider, 7.0f);
  EXPECT_EQ(Checkpoint::lastPoint.get(), &first->game_object());
  EXPECT_EQ(lamp(*first), first->activatedColor);
  EXPECT_NE(lamp(*second), second->activatedColor);

  // Back and forth through the same one: the snapshot stays at 100.
  Motorcycle_Controller::score = 200;
  // Going back to 2 leaves the volume completely, so the next pass is a real second entry.
  carry(*rider, 2.0f);
  carry(*rider, 7.0f);
  Motorcycle_Controller::score = 999;
  Checkpoint::Reset();
  EXPECT_EQ(Motorcycle_Controller::score, 100);

  // The next one moves the point and takes a new snapshot.
  Motorcycle_Controller::score = 300;
  carry(*rider, 12.0f);
  EXPECT_EQ(Checkpoint::lastPoint.get(), &second->game_object());
  Motorcycle_Controller::score = 0;
  Checkpoint::Reset();
  EXPECT_EQ(Motorcycle_Controller::score, 300);
}

TEST_F(CheckpointTest, ResetCopiesTheTemplateToTheLastPointUnturned) {
  build();
  // Nothing taken yet: nothing happens.
  const std::size_t before = scene().object_count();
  Checkpoint::Reset();
  EXPECT_EQ(scene().object_count(), before);

  carry(*rider, 12.0f);
  // Turned on purpose: a copy that took over the checkpoint's rotation would show 30° instead of
  // 0.
  second->game_object().transform().set_euler_angles({0.0f, 0.0f, 30.0f});
  Checkpoint::Reset();
  frames(1);
  EXPECT_EQ(scene().object_count(), before + 1);
  engine::GameObject* copy = nullptr;
  for (engine::GameObject* o : scene().roots())
    if (o->name() == "bike template" && o != spare) copy = o;
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->active_self());
  EXPECT_FALSE(spare->active_self());
  EXPECT_EQ(copy->transform().position(), second->game_object().transform().position());
  EXPECT_EQ(copy->transform().euler_angles(), glm::vec3(0.0f));
}

}  // namespace
