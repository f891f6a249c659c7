/*
 * Builds the bike's HUD and its touch buttons and sets how they look at the start. build_bike_hud
 * hands back the canvas and the gauge's fill, so the caller can drive the gauge; the score text
 * gets no pointer there. The touch buttons are overlay textures outside that canvas, under a
 * holder of their own, so one switch shows or hides all four.
 */
#include "game/bike/bike_hud.h"

#include "engine/ui/canvas.h"
#include "engine/ui/overlay_texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bike/bike_tags.h"

namespace game {
namespace {

namespace names = bike_names;
namespace ui = engine::ui;

// A negative y goes down the screen: the gauge's {28, -82} lies 28 in from the left edge and 82
// below the top.
engine::GameObject& element(engine::Scene& scene, engine::GameObject& parent, const char* name, glm::vec2 position,
                            glm::vec2 size) {
  engine::GameObject& o = scene.create(name, &parent);
  // Laid out from the top-left corner of the screen.
  ui::rect_transform(o).place({0.0f, 1.0f}, position, size, {0.0f, 1.0f});
  return o;
}

}  // namespace

glm::vec4 score_text_color() { return ui::rgb(0xFFC83D); }

BikeHud build_bike_hud(engine::Scene& scene, engine::GameObject& root) {
  BikeHud out;
  engine::GameObject& canvas = scene.create(names::kHud, &root);
  canvas.add_component<ui::Canvas>().sort_order = 5;
  out.canvas = &canvas;

  auto& score = element(scene, canvas, names::kScoreText, {28.0f, -24.0f}, {420.0f, 48.0f}).add_component<ui::Text>();
  score.text = "SCORE : 0";
  score.font_size = 34;
  score.style = ui::FontStyle::bold;
  score.alignment = ui::TextAlign::middle_left;
  score.wrap = false;
  score.color = score_text_color();
  score.set_shadow(0.5f, 2.0f, 3.0f);

  engine::GameObject& gauge = element(scene, canvas, "nos gauge", {28.0f, -82.0f}, {280.0f, 30.0f});
  auto& back = gauge.add_component<ui::Image>();
  back.shape = ui::Shape::rounded_rect;
  back.corner_radius = 15.0f;
  back.color = ui::rgb(0x1B1F2A, 0.75f);
  back.raycast_target = false;
  engine::GameObject& fill = scene.create(names::kNitroGauge, &gauge);
  // Inset by 4 on each side, the fill is 30 - 8 = 22 high, so its corner radius of 11 rounds the
  // ends fully, as 15 does for the back.
  ui::rect_transform(fill).stretch({4.0f, 4.0f}, {4.0f, 4.0f});
  auto& bar = fill.add_component<ui::Image>();
  bar.shape = ui::Shape::rounded_rect;
  bar.corner_radius = 11.0f;
  bar.color = ui::rgb(0x3A8DDE);
  bar.gradient = 0.4f;
  bar.fill_method = ui::FillMethod::horizontal;
  bar.fill_origin = ui::FillOrigin::left;
  bar.raycast_target = false;
  bar.set_fill_amount(1.0f);
  // The component belongs to the fill object in the scene; this pointer is good only while that
  // object lives.
  out.nitro = &bar;
  return out;
}

engine::GameObject& build_touch_buttons(engine::Scene& scene, engine::GameObject& root) {
  engine::GameObject& holder = scene.create(names::kMobileButtons, &root);
  struct Spot {
    const char* name;
    glm::vec2 anchor;  // screen corner it sits in
    glm::vec2 inset;   // bottom-left corner from that anchor, reference pixels
    ui::Shape shape;
  };
  // Throttle and brake bottom right, lean back and forward bottom left.
  const Spot spots[] = {
      {"throttle", {1.0f, 0.0f}, {-190.0f, 40.0f}, ui::Shape::arrow_right},
      {"brake", {1.0f, 0.0f}, {-380.0f, 40.0f}, ui::Shape::arrow_left},
      {"left", {0.0f, 0.0f}, {40.0f, 40.0f}, ui::Shape::arrow_left},
      {"right", {0.0f, 0.0f}, {230.0f, 40.0f}, ui::Shape::arrow_right},
  };
  for (const Spot& s : spots) {
    auto& button = scene.create(s.name, &holder).add_component<ui::OverlayTexture>();
    button.shape = s.shape;
    button.viewport_position = s.anchor;
    // Insets count from the anchor corner, so on the right they are negative. The throttle spans
    // -190 to -40 and the brake -380 to -230, which leaves 40 to the edge and 40 between them; the
    // left pair mirrors this with 40 to 190 and 230 to 380.
    button.inset_position = s.inset;
    button.inset_size = {150.0f, 150.0f};
    button.color = ui::rgb(0xFFFFFF, 0.45f);
  }
  return holder;
}

}  // namespace game
