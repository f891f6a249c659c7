// Videos asked for from the level's panels, as a player meets them: the game stands still under a
// video, a "no video" notice stays on the panel it belongs to, and the waiting text covers nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/level/retry_to_continue.h"
#include "tests/level/level_fixture.h"

using namespace level_test;
using engine::services::AdMode;
using engine::services::AdShowing;

namespace {

class VideoPanelsTest : public ::testing::Test, public LevelFixture {
 public:
  /// Rides level 1 past the countdown and crashes into the continue offer, its buttons in.
  game::RetryToCountinue& crash_into_offer(AdMode mode) {
    enter_riding(1);
    ads->set_mode(mode);
    controller().TryAgainPanel(0.1f);
    seconds(0.5);
    EXPECT_TRUE(controller().SaveMePanel->active_self());
    return *controller().SaveMePanel->get_component<game::RetryToCountinue>();
  }
  engine::GameObject& fail_notice() { return *controller().LevelFailPanel->child(7); }
};

TEST_F(VideoPanelsTest, TheContinueOfferWaitsUnderItsVideoAndAfterAnEarlyClose) {
  game::RetryToCountinue& offer = crash_into_offer(AdMode::simulate);
  GamePlayDesign& c = controller();
  const float left = offer.StartTimer;
  const float clock = c.GameStartTimer;
  ASSERT_TRUE(engine::ui::click(scene(), "continue"));
  ASSERT_EQ(ads->showing(), AdShowing::rewarded);

  seconds(4.5);  // longer than the offer had left beyond its last half second
  EXPECT_EQ(offer.StartTimer, left) << "the offer's countdown stands still under the video";
  EXPECT_EQ(c.GameStartTimer, clock) << "and so does the race clock";
  EXPECT_TRUE(c.SaveMePanel->active_self());
  EXPECT_FALSE(c.LevelFailPanel->active_self());
  EXPECT_FALSE(logged("User_Failed_1"));
  EXPECT_FALSE(ads->big_banner_shown());

  // Closed early: back on the offer with the time it had, which runs on from there.
  ASSERT_TRUE(ads->answer(false));
  seconds(1.0);
  EXPECT_TRUE(c.SaveMePanel->active_self());
  EXPECT_NEAR(offer.StartTimer, left - 1.0f, 0.05f);
  EXPECT_FALSE(logged("User_Failed_1"));

  // Watched to the end: the run starts again, never failed.
  const int before = runtime.scenes().loads();
  ASSERT_TRUE(engine::ui::click(scene(), "continue"));
  seconds(engine::services::AdService::kRewardedSeconds + 0.2);
  EXPECT_EQ(runtime.scenes().loads(), before + 1);
  EXPECT_FALSE(logged("User_Failed_1"));
}

TEST_F(VideoPanelsTest, ANoVideoNoticeOpensOnlyWithTheFailPanelsOwnButton) {
  crash_into_offer(AdMode::unavailable);
  GamePlayDesign& c = controller();
  ASSERT_TRUE(engine::ui::click(scene(), "continue"));
  EXPECT_EQ(ads->showing(), AdShowing::notice) << "the ad service tells the player itself";
  EXPECT_FALSE(fail_notice().active_self());

  seconds(7.0);  // the offer runs out
  ASSERT_TRUE(c.LevelFailPanel->active_self());
  EXPECT_FALSE(fail_notice().active_self()) << "nothing covers the fail panel's buttons";
  for (const char* name : {"ReviveFromLives", "restart", "home"})
    EXPECT_NE(engine::ui::find_control(scene(), name), nullptr) << name;

  ASSERT_TRUE(engine::ui::click(scene(), "continue"));
  EXPECT_TRUE(fail_notice().active_self()) << "the fail panel's own video button shows its notice";
}

// Canvas rects of every visible, drawn element, the full-screen ones (shades, panel roots) left out.
struct Drawn {
  std::string name;
  engine::ui::Rect rect;
};

std::vector<Drawn> drawn_elements(engine::Scene& scene, const engine::GameObject& except) {
  std::vector<Drawn> out;
  for (const engine::ui::UiNode& node : engine::ui::ui_nodes_in_draw_order(scene)) {
    const engine::ui::Rect r = engine::ui::bounds(node.local, node.to_canvas);
    const auto* graphic = node.object->get_component<engine::ui::Graphic>();
    if (!graphic || !graphic->enabled() || graphic->draw_color().a <= 0.01f || r.empty()) continue;
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(graphic); text && text->resolved().empty()) continue;
    bool inside_except = false;
    for (const engine::GameObject* o = node.object; o; o = o->parent()) inside_except = inside_except || o == &except;
    if (inside_except || (r.size().x >= 1270.0f && r.size().y >= 710.0f)) continue;
    out.push_back({node.object->name(), r});
  }
  return out;
}

bool overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(VideoPanelsTest, TheWaitingTextCoversNothingOnAnyPanelThatAsksForAVideo) {
  enter_riding(1);
  ads->set_mode(AdMode::unavailable);  // no video comes, and the big banner is drawn
  GamePlayDesign& c = controller();
  engine::GameObject& waiting = c.loading_text->game_object();

  const auto check = [&](const char* panel) {
    c.RewardedVideo();
    for (int i = 0; i < 360 && c.loading_text->text != "Video Not Found!"; ++i) frames(1);
    ASSERT_EQ(c.loading_text->text, "Video Not Found!") << panel;
    const std::vector<Drawn> drawn = drawn_elements(scene(), waiting);
    engine::ui::Rect mine{};
    for (const engine::ui::UiNode& node : engine::ui::ui_nodes_in_draw_order(scene()))
      if (node.object == &waiting) mine = engine::ui::bounds(node.local, node.to_canvas);
    ASSERT_FALSE(mine.empty()) << panel;
    for (const Drawn& d : drawn) EXPECT_FALSE(overlap(mine, d.rect)) << panel << ": over \"" << d.name << "\"";
    seconds(2.0);  // the wait text clears and its sequence ends
  };

  c.TryAgainPanel(0.0f);
  seconds(0.5);
  check("continue offer");
  c.SaveMePanel->set_active(false);
  c.LevelFail();
  seconds(0.5);
  check("fail panel");
  c.LevelFailPanel->set_active(false);
  c.Complete();
  seconds(0.5);
  check("complete panel");
}

}  // namespace
