#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "tests/ui/ui_fixture.h"

namespace {

using engine::ui::PointerPhase;
using Journal = std::vector<std::string>;

TEST(PointerRouting, ATapPressesReleasesAndClicksInThatOrder) {
  ui_test::UiFixture ui;
  ui.button("Play", {0.5f, 0.5f}, {0, 0}, {200, 88});
  EXPECT_TRUE(ui.tap({640, 360}));
  EXPECT_EQ(ui.journal, (Journal{"Play:press", "Play:release", "Play:click"}));

  ui.journal.clear();
  EXPECT_FALSE(ui.tap({100, 100})) << "a touch away from every UI element belongs to the world";
  EXPECT_TRUE(ui.journal.empty());
}

// The UI takes a touch over any raycast target before the world does, whether or not a control
// acts on it; a label that is not a target lets the touch through to the button under it.
TEST(PointerRouting, TheUiTakesTouchesOverItsGraphicsEvenWhenNothingActs) {
  ui_test::UiFixture ui;
  auto& play = ui.button("Play", {0.5f, 0.5f}, {0, 0}, {200, 88});
  auto& label = ui.scene->create("Label", &play.game_object());
  engine::ui::rect_transform(label).stretch();
  label.add_component<engine::ui::Text>().text = "PLAY";
  ui.element("Backdrop", {0.1f, 0.1f}, {0, 0}, {100, 100});

  EXPECT_TRUE(ui.tap({640, 360}));
  EXPECT_EQ(ui.journal.back(), "Play:click");

  EXPECT_TRUE(ui.tap({128, 648})) << "a plain image still blocks the world";
  EXPECT_TRUE(ui.pointer(PointerPhase::down, {128, 648}));
  EXPECT_TRUE(ui.pointer(PointerPhase::move, {300, 300})) << "the whole gesture stays with the UI";
  EXPECT_TRUE(ui.pointer(PointerPhase::up, {300, 300}));
  EXPECT_FALSE(ui.pointer(PointerPhase::up, {300, 300}));
  EXPECT_TRUE(engine::ui::is_over_ui(*ui.scene, {128, 648}));
  EXPECT_FALSE(engine::ui::is_over_ui(*ui.scene, {300, 300}));

  ui.journal.clear();
  play.set_interactable(false);
  EXPECT_TRUE(ui.tap({640, 360})) << "a disabled button keeps the touch from the world";
  EXPECT_TRUE(ui.journal.empty()) << "a disabled button fires nothing";
  EXPECT_FALSE(engine::ui::click(*ui.scene, "Play"));
  EXPECT_FLOAT_EQ(play.hit_graphic()->alpha_multiplier, 0.4f);

  play.set_interactable(true);
  play.set_enabled(false);
  EXPECT_TRUE(ui.tap({640, 360}));
  EXPECT_TRUE(ui.journal.empty()) << "a switched-off button component fires nothing";
  EXPECT_FLOAT_EQ(play.hit_graphic()->alpha_multiplier, 0.4f);

  play.set_enabled(true);
  EXPECT_FLOAT_EQ(play.hit_graphic()->alpha_multiplier, 1.0f) << "switched on again, it looks usable again";
  ui.tap({640, 360});
  EXPECT_EQ(ui.journal.back(), "Play:click");
}

TEST(PointerRouting, TheTopmostElementTakesThePress) {
  ui_test::UiFixture ui;
  ui.button("Under", {0.5f, 0.5f}, {0, 0}, {300, 300});
  ui.button("Over", {0.5f, 0.5f}, {0, 0}, {100, 100});  // later sibling: drawn on top
  ui.tap({640, 360});
  ui.tap({520, 360});
  EXPECT_EQ(ui.journal,
            (Journal{"Over:press", "Over:release", "Over:click", "Under:press", "Under:release", "Under:click"}));

  // A canvas with a higher sort order is on top even when it was made first... and a lower one
  // made later stays under it.
  ui.journal.clear();
  ui.canvas->sort_order = 5;
  auto& low = ui.scene->create("LowCanvas");
  low.add_component<engine::ui::Canvas>().sort_order = 1;
  ui.button("Low", {0.5f, 0.5f}, {0, 0}, {600, 600}, &low);
  ui.tap({640, 360});
  ui.tap({640, 100});
  EXPECT_EQ(ui.journal, (Journal{"Over:press", "Over:release", "Over:click", "Low:press", "Low:release", "Low:click"}));
}

TEST(PointerRouting, ReleasingAwayFromTheButtonDoesNotClick) {
  ui_test::UiFixture ui;
  ui.button("Play", {0.5f, 0.5f}, {0, 0}, {200, 88});
  EXPECT_TRUE(ui.pointer(PointerPhase::down, {640, 360}));
  EXPECT_TRUE(ui.pointer(PointerPhase::move, {100, 100})) << "the UI keeps a pointer it holds";
  EXPECT_TRUE(ui.pointer(PointerPhase::up, {100, 100}));
  EXPECT_EQ(ui.journal, (Journal{"Play:press", "Play:release"}));

  // Sliding back over the button before lifting clicks after all.
  ui.journal.clear();
  ui.pointer(PointerPhase::down, {640, 360});
  ui.pointer(PointerPhase::move, {100, 100});
  ui.pointer(PointerPhase::move, {650, 370});
  ui.pointer(PointerPhase::up, {650, 370});
  EXPECT_EQ(ui.journal, (Journal{"Play:press", "Play:release", "Play:click"}));

  // A cancelled pointer (focus lost) releases without a click.
  ui.journal.clear();
  ui.pointer(PointerPhase::down, {640, 360});
  engine::ui::cancel_pointers(*ui.scene);
  EXPECT_FALSE(ui.pointer(PointerPhase::up, {640, 360}));
  EXPECT_EQ(ui.journal, (Journal{"Play:press", "Play:release"}));
}

TEST(PointerRouting, EachFingerKeepsItsOwnControl) {
  ui_test::UiFixture ui;
  ui.button("Left", {0.1f, 0.1f}, {0, 0}, {100, 100});
  ui.button("Right", {0.9f, 0.1f}, {0, 0}, {100, 100});
  ui.pointer(PointerPhase::down, {128, 648}, 1);
  ui.pointer(PointerPhase::down, {1152, 648}, 2);
  ui.pointer(PointerPhase::up, {1152, 648}, 2);
  ui.pointer(PointerPhase::up, {128, 648}, 1);
  EXPECT_EQ(ui.journal,
            (Journal{"Left:press", "Right:press", "Right:release", "Right:click", "Left:release", "Left:click"}));
}

// Hiding or disabling a button while it is held ends the press without a click; a click that
// hides its own panel or destroys the button does not break the routing.
TEST(PointerRouting, ControlsChangedMidPressEndCleanly) {
  ui_test::UiFixture ui;
  auto& play = ui.button("Play", {0.5f, 0.5f}, {0, 0}, {200, 88});
  ui.pointer(PointerPhase::down, {640, 360});
  play.game_object().set_active(false);
  EXPECT_EQ(ui.journal, (Journal{"Play:press", "Play:release"}));
  EXPECT_TRUE(ui.pointer(PointerPhase::up, {640, 360}));
  EXPECT_EQ(ui.journal.size(), 2u);

  play.game_object().set_active(true);
  ui.journal.clear();
  ui.pointer(PointerPhase::down, {640, 360});
  play.set_interactable(false);
  ui.pointer(PointerPhase::up, {640, 360});
  EXPECT_EQ(ui.journal, (Journal{"Play:press", "Play:release"}));

  play.set_interactable(true);
  ui.journal.clear();
  play.add_on_click([&] { ui.scene->destroy_now(play.game_object()); });
  EXPECT_TRUE(ui.tap({640, 360}));
  EXPECT_EQ(ui.journal, (Journal{"Play:press", "Play:release", "Play:click"}));
  EXPECT_FALSE(ui.tap({640, 360}));
}

// Hits follow the scaled layout: at 1920×1080 a corner button sits 1.5× further in.
TEST(PointerRouting, HitsFollowTheScaledLayout) {
  ui_test::UiFixture ui({1920, 1080});
  ui.button("Pause", {1, 1}, {-60, -60}, {88, 88});  // centre 60 units in from the top-right
  EXPECT_TRUE(ui.tap({1920 - 90, 90}));
  EXPECT_FALSE(ui.tap({1920 - 160, 90}));
  EXPECT_EQ(ui.journal.back(), "Pause:click");
}

TEST(SliderControl, PressAndDragSetTheValueAlongItsWidth) {
  ui_test::UiFixture ui;
  auto& o = ui.element("Volume", {0.5f, 0.5f}, {0, 0}, {400, 40});  // x from 440 to 840
  auto& fill_object = ui.element("Fill", {0, 0}, {0, 0}, {0, 0}, &o);
  engine::ui::rect_transform(fill_object).stretch();
  auto& handle = ui.element("Handle", {0, 0.5f}, {0, 0}, {30, 30}, &o);
  auto& slider = o.add_component<engine::ui::Slider>();
  slider.fill = fill_object.get_component<engine::ui::Image>();
  slider.handle_rect = &engine::ui::rect_transform(handle);
  std::vector<float> changes;
  slider.set_on_value_changed([&](float v) { changes.push_back(v); });

  ui.pointer(PointerPhase::down, {540, 360});
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  EXPECT_NEAR(slider.fill->fill_amount(), 0.25f, 1e-4f);
  EXPECT_NEAR(slider.handle_rect->anchor_min.x, 0.25f, 1e-4f);
  ui.pointer(PointerPhase::move, {2000, 100});  // far outside: clamps at the end
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  ui.pointer(PointerPhase::move, {2100, 100});  // no change, no callback
  ui.pointer(PointerPhase::up, {2100, 100});
  ui.pointer(PointerPhase::move, {440, 360});  // released: moves do nothing
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));

  slider.min_value = 0;
  slider.max_value = 10;
  slider.whole_numbers = true;
  slider.set_value(3.6f);
  EXPECT_FLOAT_EQ(slider.value(), 4.0f);
  slider.set_value_without_notify(-5.0f);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EXPECT_EQ(changes.size(), 3u);

  slider.set_interactable(false);
  ui.pointer(PointerPhase::down, {740, 360});
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

}  // namespace
