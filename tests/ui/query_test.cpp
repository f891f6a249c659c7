/*
 * Checks what callers can do to the UI by object name: find a control, read its text, click it,
 * hold it, and ask where it is on screen. A shared fixture builds two panels whose children have
 * the same names, and each test hides panels to decide which child a name leads to. Clicks and
 * holds are judged by the order of entries in the journal, and a hold moves on only as frames are
 * run. The last test covers overlay textures, which are hit-tested directly and stay out of
 * pointer routing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/localizer.h"
#include "engine/ui/overlay_texture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "tests/ui/ui_fixture.h"

namespace {

using Journal = std::vector<std::string>;

class UiQuery : public ::testing::Test {
 protected:
  // Two panels that both hold a "Play" button and a "Title" text, as menus do.
  UiQuery() {
    for (const char* name : {"PanelA", "PanelB"}) {
      auto& panel = ui.element(name, {0.5f, 0.5f}, {0, 0}, {600, 400});
      auto& play = ui.button("Play", {0.5f, 0.5f}, {0, 0}, {200, 88}, &panel);
      // Registered after the fixture's own click callback, so this entry follows "Play:click" in
      // the journal and tells which panel's button fired.
      play.add_on_click([this, name] { ui.journal.push_back(std::string(name) + " clicked"); });
      auto& title = ui.scene->create("Title", &panel);
      engine::ui::rect_transform(title).place({0.5f, 1.0f}, {0, -30}, {400, 60});
      title.add_component<engine::ui::Text>().text = std::string("Title of ") + name;
    }
    panel_a = ui.scene->find("PanelA");
    panel_b = ui.scene->find("PanelB");
  }
  ui_test::UiFixture ui;
  // Not owned: both panels belong to the scene. In each, child(0) is the button and child(1) the
  // title, because that is the order they are created in.
  engine::GameObject* panel_a;
  engine::GameObject* panel_b;
};

TEST_F(UiQuery, FindsTheShownControlWhenTwoPanelsHoldTheSameName) {
  // Both shown: the one drawn on top (the later panel) is the one a finger reaches.
  EXPECT_EQ(&engine::ui::find_control(*ui.scene, "Play")->game_object(), panel_b->child(0));
  panel_b->set_active(false);
  EXPECT_EQ(engine::ui::find_control(*ui.scene, "Play")->game_object().parent(), panel_a);
  EXPECT_EQ(engine::ui::text_of(*ui.scene, "Title"), "Title of PanelA");
  EXPECT_EQ(engine::ui::text_of(*ui.scene, "PanelA"), "Title of PanelA") << "a text under the object";

  // The shown one not interactable: a hidden panel's control is never used instead.
  panel_b->set_active(true);
  panel_a->set_active(false);
  // The lookup has to come before the disabling, since find_control skips a control that is not
  // interactable and would then return null.
  static_cast<engine::ui::Button*>(engine::ui::find_control(*ui.scene, "Play"))->set_interactable(false);
  EXPECT_EQ(engine::ui::find_control(*ui.scene, "Play"), nullptr);
  EXPECT_FALSE(engine::ui::click(*ui.scene, "Play"));
  EXPECT_TRUE(ui.journal.empty());

  EXPECT_EQ(engine::ui::find_control(*ui.scene, "Nothing"), nullptr);
  EXPECT_EQ(engine::ui::text_of(*ui.scene, "Nothing"), std::nullopt);
  panel_b->set_active(false);
  EXPECT_EQ(engine::ui::text_of(*ui.scene, "Title"), std::nullopt) << "hidden texts are not read";
}

TEST_F(UiQuery, ClickRunsPressReleaseAndClickOnTheShownControl) {
  panel_b->set_active(false);
  EXPECT_TRUE(engine::ui::click(*ui.scene, "Play"));
  EXPECT_EQ(ui.journal, (Journal{"Play:press", "Play:release", "Play:click", "PanelA clicked"}));
  EXPECT_EQ(engine::ui::screen_point_of(*ui.scene, "Play"), glm::vec2(640, 360));
}

TEST_F(UiQuery, HoldReleasesAfterItsTimeOfUnscaledFrames) {
  panel_b->set_active(false);
  // With a scale of 0 no scaled time passes, so a hold counted in game time would never end.
  ui.runtime.time().time_scale = 0.0;  // a paused game still releases held buttons
  ASSERT_TRUE(engine::ui::hold(*ui.scene, "Play", 0.5));
  EXPECT_EQ(ui.journal, (Journal{"Play:press"}));
  // The counts fit a step of 1/60 s: 29 frames make about 0.483 s, and the 30th completes the 0.5
  // s.
  ui.frames(29);
  EXPECT_EQ(ui.journal.size(), 1u) << "released early";
  EXPECT_EQ(ui.scene->system<engine::ui::UiSystem>().pending_holds(), 1u);
  ui.frames(1);
  EXPECT_EQ(ui.journal, (Journal{"Play:press", "Play:release", "Play:click", "PanelA clicked"}));
  EXPECT_EQ(ui.scene->system<engine::ui::UiSystem>().pending_holds(), 0u);

  // A hold whose control disappears meanwhile ends without a click.
  ui.journal.clear();
  ASSERT_TRUE(engine::ui::hold(*ui.scene, "Play", 0.1));
  panel_a->set_active(false);
  // Ten frames run past the 0.1 s hold, so a late click would show up in the journal.
  ui.frames(10);
  EXPECT_EQ(ui.journal, (Journal{"Play:press", "Play:release"}));
}

TEST_F(UiQuery, TextOfReadsTheLocalizedLogicalString) {
  panel_b->set_active(false);
  auto* title = panel_a->child(1)->get_component<engine::ui::Text>();
  title->localization_key = "title";
  EXPECT_EQ(engine::ui::text_of(*ui.scene, "Title"), "Title of PanelA") << "no table: its own string";
  engine::ui::set_localizer([](std::string_view key) {
    return key == "title" ? std::string("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85") : std::string();
  });
  EXPECT_EQ(engine::ui::text_of(*ui.scene, "Title"), "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85") << "logical order, unshaped";
  // The localizer is set without naming a scene, so it is cleared here or later tests would read
  // translated text.
  engine::ui::set_localizer({});
}

TEST(OverlayTextures, HitTestInScaledScreenPixelsFromTheBottomLeft) {
  ui_test::UiFixture ui({1920, 1080});
  auto& o = ui.scene->create("Throttle");
  auto& overlay = o.add_component<engine::ui::OverlayTexture>();
  overlay.viewport_position = {1.0f, 0.0f};  // bottom-right corner
  overlay.inset_position = {-150.0f, 20.0f};
  overlay.inset_size = {120.0f, 120.0f};
  // 1.5× scale: x from 1920 − 225 to 1920 − 45, y (up) from 30 to 210.
  EXPECT_TRUE(overlay.hit_test_bottom_left({1700, 40}));
  EXPECT_FALSE(overlay.hit_test_bottom_left({1880, 40}));
  // This variant takes y downwards from the top: 1080 − 200 is 200 up, inside 30 to 210, while 220
  // up is outside.
  EXPECT_TRUE(overlay.hit_test({1700, 1080 - 200}));
  EXPECT_FALSE(overlay.hit_test({1700, 1080 - 220}));
  // The centre is x (1695 + 1875) / 2 = 1785 and 120 up, given here with y counted from the top.
  EXPECT_EQ(engine::ui::screen_point_of(*ui.scene, "Throttle"), glm::vec2(1920 - 135, 1080 - 120));
  EXPECT_FALSE(ui.tap({1700, 1040})) << "overlays never take pointer events from the world";
  o.set_active(false);
  EXPECT_FALSE(overlay.hit_test_bottom_left({1700, 40}));
}

}  // namespace
