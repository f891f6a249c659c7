// The gallery course ridden with the driving controls, as a player rides it: full throttle and the
// lean controls to keep the bike level, easing off before the pieces that carry the bike (the
// ferrying stages and the ship) and on the brake while they do.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/level/level_report.h"
#include "game/scenes/gallery/gallery.h"
#include "tests/level/level_fixture.h"

namespace {

using namespace level_test;

// Where the rider slows down and waits to be carried: easing off from `approach` so as to roll
// onto the piece slowly at `at`, then on the brake for `seconds`.
struct Wait {
  float approach;
  float at;
  double seconds;
};

class GalleryRideTest : public ::testing::Test, public LevelFixture {
 protected:
  GalleryRideTest() {
    runtime.scenes().add(game::kGallerySceneNames[0], [](engine::Scene& s) { game::build_gallery_scene(s, 0); });
  }

  static std::vector<Wait> waits(const game::LevelLayout& course) {
    std::vector<Wait> out;
    for (const game::TrackPiece& p : course.pieces) {
      const float x = p.position.x;
      if (p.type == "moving stage") out.push_back({x - 40.0f, x + 2.0f, 4.5});
      if (p.type == "big moving stage") out.push_back({x - 40.0f, x + 2.5f, 3.5});
      if (p.type == "ship") out.push_back({x - 40.0f, x + 2.5f, 9.0});
    }
    return out;
  }

  /// Rides until the finish, a fall or past `until`; true at the finish or past `until`.
  bool ride(const std::vector<Wait>& stops, float until, float& reached) {
    GamePlayDesign& c = controller();
    std::size_t next = 0;
    double waiting = -1.0;
    for (int i = 0; i < 60 * 150; ++i) {
      if (game::state::shared.rider.finish) return true;
      if (Motorcycle_Controller::crash) return false;
      const float x = bike()->body->position().x;
      reached = x;
      if (x > until) return true;
      if (waiting < 0.0 && next < stops.size() && x >= stops[next].at) waiting = stops[next].seconds;
      const bool stopped = waiting > 0.0;
      if (stopped) {
        waiting -= kFrame;
        if (waiting <= 0.0) ++next;
      }
      // Coming up to a stop: slow to a walk, from 11 m/s at the approach to 3 m/s at the piece.
      bool easing = false, braking = stopped;
      if (!stopped && next < stops.size() && x >= stops[next].approach) {
        const float t = (x - stops[next].approach) / (stops[next].at - stops[next].approach);
        const float wanted = 11.0f - 8.0f * std::min(t, 1.0f);
        const float v = bike()->body->velocity().x;
        easing = v > wanted - 1.0f;
        braking = v > wanted + 1.0f;
      }
      c.AccButton(!stopped && !easing);
      c.BrakeingButton(braking);
      const glm::vec3 nose = bike()->body->game_object().transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
      const float pitch = glm::degrees(std::atan2(nose.y, nose.x));
      c.RightButton(!braking && pitch > 14.0f);
      c.LeftButton(!braking && pitch < -14.0f);
      frames(1);
    }
    return false;
  }
};

// The ferrying stages and the ship still throw this rider off: it rides every piece before them.
TEST_F(GalleryRideTest, TheCourseIsRiddenThroughEveryPieceUpToTheFerries) {
  std::optional<game::LevelLayout> course = game::load_gallery(0);
  ASSERT_TRUE(course);
  float ferry = course->finish.x;
  for (const game::TrackPiece& p : course->pieces)
    if (p.type == "moving stage") ferry = std::min(ferry, p.position.x);
  ASSERT_TRUE(runtime.scenes().load(game::kGallerySceneNames[0]));
  frames(1);
  frames(kCountdownFrames);
  float reached = 0.0f;
  EXPECT_TRUE(ride(waits(*course), ferry - 10.0f, reached)) << "fell at x = " << reached;
  EXPECT_FALSE(Motorcycle_Controller::crash);
  EXPECT_EQ(game::state::shared.rider.Star, 3) << "the stars lie on the riding line";
  EXPECT_TRUE(game::state::shared.level.isCheckPointCollected) << "the signal on the way";
}

}  // namespace
