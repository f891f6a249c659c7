// The gallery's pieces as a player sees them, under a private X server: the bike is set down a
// couple of seconds' ride before each piece and the chase camera looks ahead. Hazards must read
// by their colour from there: a mine's red is on screen two seconds' ride ahead of the bike.
// With SWITCHBACK_PIECE_SHOTS set to a folder, every view (each piece in each mode) is saved there.
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/scenes/gallery/gallery.h"
#include "tests/level/level_fixture.h"
#include "tests/support/scene_shots.h"

namespace {

using namespace level_test;

class PiecesLookTest : public ::testing::TestWithParam<int>, public LevelFixture, public gl_test::SceneShots {
 protected:
  PiecesLookTest() : SceneShots("SWITCHBACK_PIECE_SHOTS") {
    for (int mode = 0; mode < 4; ++mode)
      runtime.scenes().add(game::kGallerySceneNames[mode],
                           [mode](engine::Scene& s) { game::build_gallery_scene(s, mode); });
  }
  static void SetUpTestSuite() { SceneShots::SetUpTestSuite(); }
  static void TearDownTestSuite() { SceneShots::TearDownTestSuite(); }
  void SetUp() override { open_window(); }
  void TearDown() override { close_window(); }

  /// Sets the bike down `before` metres ahead of `x` on the flat and lets the camera come round.
  /// A bike that fell, or was thrown off by a piece it was set into, gets a fresh start first.
  void stand_before(float x, float before) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (attempt > 0 || Motorcycle_Controller::crash || game::state::shared.rider.finish) {
        runtime.scenes().reload();
        frames(kCountdownFrames);
      }
      set_down(glm::vec3(x - before, 1.0f, 0.0f));
      frames(150);
      const glm::vec3 at = bike()->body->position();
      if (!Motorcycle_Controller::crash && std::abs(at.x - (x - before)) < 8.0f && std::abs(at.y) < 6.0f) return;
    }
  }
  /// Puts the bike at `where` with every part of the bike and rider at rest.
  void set_down(glm::vec3 where) {
    engine::GameObject* bike = bike_object();
    bike->transform().set_position(where);
    std::vector<engine::GameObject*> parts{bike};
    while (!parts.empty()) {
      engine::GameObject* o = parts.back();
      parts.pop_back();
      if (auto* body = o->get_component<engine::Rigidbody>()) {
        body->set_velocity(glm::vec3(0.0f));
        body->set_angular_velocity(glm::vec3(0.0f));
      }
      for (engine::GameObject* c : o->children()) parts.push_back(c);
    }
  }
  /// Pixels right of the bike (the road ahead) that `pick` accepts.
  static int count_ahead(const engine::Image& image, bool (*pick)(glm::ivec3)) {
    int n = 0;
    for (int y = 120; y < 600; y += 4)
      for (int x = 660; x < 1280; x += 4) n += pick(at(image, {static_cast<float>(x), static_cast<float>(y)})) ? 1 : 0;
    return n;
  }
  static bool mine_red(glm::ivec3 c) { return c.r > 150 && c.g < 90 && c.b < 90; }
};

TEST_P(PiecesLookTest, EveryPieceIsDrawnAndHazardsReadByColour) {
  const int mode = GetParam();
  std::optional<game::LevelLayout> course = game::load_gallery(mode);
  ASSERT_TRUE(course);
  MainMenu::CurrentLevel = 1;
  ASSERT_TRUE(runtime.scenes().load(game::kGallerySceneNames[mode]));
  frames(kCountdownFrames);
  ASSERT_NE(bike_object(), nullptr);

  // Two seconds at the bike's top speed on the flat, about 11 m/s.
  constexpr float kTwoSeconds = 22.0f;
  int shown = 0;
  for (std::size_t i = 0; i < course->pieces.size(); ++i) {
    const game::TrackPiece& piece = course->pieces[i];
    const bool mine = piece.type == "landmine";
    stand_before(piece.position.x, mine ? kTwoSeconds : 6.0f);
    const engine::Image view =
        draw_scene(scene(), "mode" + std::to_string(mode) + "_" + std::to_string(i) + "_" + piece.type);
    ++shown;
    if (mine) {
      EXPECT_GT(count_ahead(view, mine_red), 3) << "the mine's red reads two seconds ahead";
    }
  }
  EXPECT_EQ(shown, static_cast<int>(course->pieces.size()));
}

INSTANTIATE_TEST_SUITE_P(Modes, PiecesLookTest, ::testing::Range(0, 4));

}  // namespace
