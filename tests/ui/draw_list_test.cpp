/*
 * Builds a small menu in a test scene, turns it into quads with build_draw_list and checks the
 * list as data, without drawing it. A list is a snapshot: a test changes a component or sends a
 * pointer event, then builds again to see the effect. Quads stand in paint order, the first
 * lowest. Screen rects are in pixels with y growing downwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_texture.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_fixture.h"

namespace {

using engine::ui::DrawQuad;
using engine::ui::QuadKind;

// Gives the first quad whose kind and shadow flag both match, or null. The flag is needed because
// a shadow has the same kind as its body and comes before it. The result points into the list, so
// the list must outlive it.
const DrawQuad* find_quad(const engine::ui::DrawList& list, QuadKind kind, bool shadow = false) {
  for (const DrawQuad& q : list.quads)
    if (q.kind == kind && q.shadow == shadow) return &q;
  return nullptr;
}

class DrawListTest : public ::testing::Test {
 protected:
  // A button with a label and an icon, as menus build them.
  DrawListTest() {
    button = &ui.button("Play", {0.5f, 0.5f}, {0, 0}, {240, 88});
    auto* image = button->game_object().get_component<engine::ui::Image>();
    image->shape = engine::ui::Shape::rounded_rect;
    image->color = engine::ui::rgb(0x3CC46A);
    auto& label = ui.scene->create("Label", &button->game_object());
    engine::ui::rect_transform(label).stretch();
    label.add_component<engine::ui::Text>().text = "PLAY";
    // Made after the label, so this later sibling is painted over it; the tests index the quads as
    // box, text, icon.
    ui.element("Icon", {0, 0.5f}, {40, 0}, {48, 48}, &button->game_object()).get_component<engine::ui::Image>()->shape =
        engine::ui::Shape::play;
  }
  engine::ui::DrawList list() { return engine::ui::build_draw_list(*ui.scene, {1280, 720}); }
  ui_test::UiFixture ui;
  engine::ui::Button* button;
};

TEST_F(DrawListTest, ListsEveryGraphicInDrawOrderAtItsScreenRect) {
  const auto l = list();
  ASSERT_EQ(l.quads.size(), 3u);
  EXPECT_EQ(l.quads[0].kind, QuadKind::rounded);
  EXPECT_EQ(l.quads[1].kind, QuadKind::text) << "the label, then the icon on top";
  EXPECT_EQ(l.quads[1].text.text, "PLAY");
  EXPECT_EQ(l.quads[2].kind, QuadKind::shape);
  EXPECT_EQ(l.texts, 1);
  // 240×88 around the screen's centre: x 640 ± 120, y 360 ± 44.
  EXPECT_EQ(l.quads[0].screen_rect, (engine::ui::Rect{{520, 316}, {760, 404}}));
  EXPECT_EQ(l.quads[0].size_px, glm::vec2(240, 88));
  EXPECT_FLOAT_EQ(l.quads[0].radius_px, 24.0f);
  // The icon hangs on the button's left edge: its centre is at x 520 + 40 = 560, and 24 each way
  // gives 536 to 584.
  EXPECT_EQ(l.quads[2].screen_rect, (engine::ui::Rect{{536, 336}, {584, 384}}));

  // On a high-DPI drawable the same layout is drawn at twice the pixels.
  const auto hi = engine::ui::build_draw_list(*ui.scene, {2560, 1440});
  EXPECT_EQ(hi.quads[0].size_px, glm::vec2(480, 176));
  EXPECT_EQ(hi.quads[1].text.pixel_size, 2 * l.quads[1].text.pixel_size);
}

TEST_F(DrawListTest, PressedButtonsDropTheirLabelAndDisabledOnesFadeIt) {
  ui.pointer(engine::ui::PointerPhase::down, {640, 360});
  const auto pressed = list();
  EXPECT_FLOAT_EQ(pressed.quads[0].screen_rect.min.y, 320.0f) << "4 units lower";
  EXPECT_FLOAT_EQ(pressed.quads[2].screen_rect.min.y, 340.0f) << "the icon moves with it";
  EXPECT_LT(pressed.quads[0].color.r, engine::ui::rgb(0x3CC46A).r) << "and darker";
  // Released here so that the pressed drop cannot carry over into the rect expected at 316 below.
  ui.pointer(engine::ui::PointerPhase::up, {640, 360});

  button->set_interactable(false);
  const auto faded = list();
  for (const DrawQuad& q : faded.quads) EXPECT_NEAR(q.color.a, 0.4f, 1e-5f) << static_cast<int>(q.kind);
  EXPECT_FLOAT_EQ(faded.quads[0].screen_rect.min.y, 316.0f);
}

TEST_F(DrawListTest, ShadowsGradientsAndOutlinesComeWithTheirQuads) {
  auto* image = button->game_object().get_component<engine::ui::Image>();
  image->set_shadow(0.4f, 6.0f, 8.0f);
  image->gradient = 0.2f;
  image->outline_width = 2.0f;
  const auto l = list();
  const DrawQuad* shadow = find_quad(l, QuadKind::rounded, true);
  const DrawQuad* body = find_quad(l, QuadKind::rounded);
  ASSERT_TRUE(shadow && body);
  // Both pointers lead into the same vector, so the lower address is the earlier quad.
  EXPECT_LT(shadow, body) << "shadow under the button";
  EXPECT_FLOAT_EQ(shadow->screen_rect.min.y, body->screen_rect.min.y + 6.0f) << "below it";
  EXPECT_FLOAT_EQ(shadow->softness_px, 8.0f);
  // The room for the blur is kept apart from screen_rect, whose top moved down by 6 and did not
  // grow by these 8.
  EXPECT_FLOAT_EQ(shadow->expand_px, 8.0f);
  EXPECT_FLOAT_EQ(shadow->color.a, 0.4f);
  EXPECT_GT(body->color.g, body->color_bottom.g) << "lighter at the top";
  EXPECT_FLOAT_EQ(body->outline_px, 2.0f);

  // Hidden and transparent graphics draw nothing.
  image->color.a = 0.0f;
  EXPECT_EQ(find_quad(list(), QuadKind::rounded, true), nullptr);
  // Deactivating the button also takes out its label and icon, which are child objects with
  // graphics of their own.
  button->game_object().set_active(false);
  EXPECT_TRUE(list().quads.empty());
}

TEST(DrawListOverlays, OverlaysComeFirstByDepth) {
  ui_test::UiFixture ui;
  ui.element("Panel", {0.5f, 0.5f}, {0, 0}, {100, 100});
  // Depth 2 is created first, so creation order alone would put arrow_right ahead. The shape tells
  // which overlay a quad came from.
  for (int depth : {2, 1}) {
    auto& o = ui.scene->create("Overlay" + std::to_string(depth)).add_component<engine::ui::OverlayTexture>();
    o.depth = depth;
    o.shape = depth == 1 ? engine::ui::Shape::arrow_left : engine::ui::Shape::arrow_right;
    o.inset_size = {100, 100};
  }
  const auto l = engine::ui::build_draw_list(*ui.scene, {1280, 720});
  ASSERT_EQ(l.quads.size(), 3u);
  EXPECT_EQ(l.quads[0].shape, engine::ui::Shape::arrow_left);
  EXPECT_EQ(l.quads[1].shape, engine::ui::Shape::arrow_right);
  EXPECT_EQ(l.quads[0].screen_rect, (engine::ui::Rect{{0, 620}, {100, 720}}));
  // The panel was made before both overlays, yet it is listed after them.
  EXPECT_EQ(l.quads[2].kind, QuadKind::solid);

  // A backing disc goes behind the shape, which shrinks to sit inside it.
  auto* first = ui.scene->find("Overlay1")->get_component<engine::ui::OverlayTexture>();
  first->backing_color = engine::ui::rgb(0x1B1F2A, 0.5f);
  first->icon_scale = 0.5f;
  const auto backed = engine::ui::build_draw_list(*ui.scene, {1280, 720});
  ASSERT_EQ(backed.quads.size(), 4u);
  EXPECT_EQ(backed.quads[0].shape, engine::ui::Shape::circle);
  EXPECT_EQ(backed.quads[0].screen_rect, (engine::ui::Rect{{0, 620}, {100, 720}}));
  EXPECT_EQ(backed.quads[1].shape, engine::ui::Shape::arrow_left);
  // Half of 100 is 50, centred on (50, 670): 25 to 75 across, 645 to 695 down.
  EXPECT_EQ(backed.quads[1].screen_rect, (engine::ui::Rect{{25, 645}, {75, 695}}));
}

}  // namespace
