#include "game/scenes/level/level_ui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game::level_ui {

using engine::GameObject;
using engine::ui::rgb;
using engine::ui::Shape;

GameObject& node(engine::Scene& scene, GameObject& parent, std::string name, const Place& place) {
  GameObject& o = scene.create(std::move(name), &parent);
  engine::ui::rect_transform(o).place(place.anchor, place.position, place.size, place.pivot);
  return o;
}

GameObject& fill(engine::Scene& scene, GameObject& parent, std::string name) {
  GameObject& o = scene.create(std::move(name), &parent);
  engine::ui::rect_transform(o).stretch();
  return o;
}

GameObject& canvas(engine::Scene& scene, std::string name, int sort_order) {
  GameObject& o = scene.create(std::move(name));
  o.add_component<engine::ui::Canvas>().sort_order = sort_order;
  return o;
}

engine::ui::Image& image(engine::Scene& scene, GameObject& parent, std::string name, Shape shape, unsigned color,
                         const Place& place, float alpha) {
  GameObject& o = node(scene, parent, std::move(name), place);
  auto& img = o.add_component<engine::ui::Image>();
  img.shape = shape;
  img.color = rgb(color, alpha);
  img.raycast_target = false;
  return img;
}

engine::ui::Text& label(engine::Scene& scene, GameObject& parent, std::string name, std::string text, int font_size,
                        const Place& place, unsigned color, bool bold, engine::ui::TextAlign align) {
  GameObject& o = node(scene, parent, std::move(name), place);
  auto& t = o.add_component<engine::ui::Text>();
  t.text = std::move(text);
  t.font_size = font_size;
  t.style = bold ? engine::ui::FontStyle::bold : engine::ui::FontStyle::regular;
  t.color = rgb(color);
  t.alignment = align;
  t.wrap = false;
  return t;
}

GameObject& panel(engine::Scene& scene, GameObject& parent, std::string name, std::string title, const Place& place,
                  std::string title_key) {
  GameObject& o = node(scene, parent, name, place);
  auto& back = o.add_component<engine::ui::Image>();
  back.shape = Shape::rounded_rect;
  back.corner_radius = 24.0f;
  back.color = rgb(kPanel, 0.9f);
  back.set_shadow(0.45f, 10.0f, 18.0f);
  back.gradient = 0.35f;
  back.outline_width = 2.0f;
  back.outline_color = rgb(kWhite, 0.08f);
  if (!title.empty())
    label(scene, o, "title", std::move(title), 40, {{0.5f, 1.0f}, {0.0f, -46.0f}, {place.size.x - 40.0f, 56.0f}})
        .localization_key = std::move(title_key);
  return o;
}

GameObject& dimmer(engine::Scene& scene, GameObject& parent, std::string name, float alpha) {
  GameObject& o = fill(scene, parent, std::move(name));
  auto& img = o.add_component<engine::ui::Image>();
  img.color = rgb(0x000000, alpha);
  // Blocks taps on the HUD and the world while a panel is up.
  img.raycast_target = true;
  return o;
}

namespace {

engine::ui::Button& make_button(GameObject& o) {
  auto& b = o.add_component<engine::ui::Button>();
  b.target_graphic = o.get_component<engine::ui::Image>();
  b.pressed_tint = {0.78f, 0.78f, 0.78f, 1.0f};
  return b;
}

}  // namespace

engine::ui::Button& button(engine::Scene& scene, GameObject& parent, std::string name, std::string word, Shape icon,
                           unsigned color, const Place& place, std::string word_key) {
  GameObject& o = node(scene, parent, std::move(name), place);
  auto& back = o.add_component<engine::ui::Image>();
  back.shape = Shape::rounded_rect;
  back.corner_radius = 22.0f;
  back.color = rgb(color);
  back.set_shadow(0.35f, 5.0f, 8.0f);
  back.gradient = 0.3f;
  back.outline_width = 2.0f;
  back.outline_color = rgb(0x000000, 0.25f);
  // The icon keeps to the left end and the word takes the rest of the width, shrinking to fit
  // rather than running under the icon on narrow buttons or long translations.
  const float h = place.size.y;
  const float icon_size = h * 0.46f;
  const bool has_word = !word.empty();
  image(scene, o, "icon", icon, kWhite,
        {has_word ? glm::vec2(0.0f, 0.5f) : glm::vec2(0.5f), {has_word ? h * 0.46f : 0.0f, 0.0f},
         {icon_size, icon_size}});
  if (has_word) {
    const float left = h * 0.78f, right = 16.0f;
    auto& text = label(scene, o, "word", std::move(word), static_cast<int>(h * 0.36f),
                       {{0.0f, 0.5f}, {left, 0.0f}, {place.size.x - left - right, h}, {0.0f, 0.5f}});
    text.localization_key = std::move(word_key);
    text.min_font_share = 0.45f;
  }
  return make_button(o);
}

engine::ui::Button& round_button(engine::Scene& scene, GameObject& parent, std::string name, Shape icon,
                                 unsigned color, const Place& place, float alpha) {
  GameObject& o = node(scene, parent, std::move(name), place);
  auto& back = o.add_component<engine::ui::Image>();
  back.shape = Shape::circle;
  back.color = rgb(color, alpha);
  back.gradient = 0.3f;
  back.outline_width = 3.0f;
  back.outline_color = rgb(kWhite, 0.35f);
  image(scene, o, "icon", icon, kWhite, {{0.5f, 0.5f}, {0.0f, 0.0f}, place.size * 0.5f}, 0.92f);
  return make_button(o);
}

engine::ui::Text& stat_row(engine::Scene& scene, GameObject& parent, std::string caption, std::string caption_key,
                           std::string value_name, float y, engine::ui::Text** count, std::string count_name) {
  using engine::ui::TextAlign;
  GameObject& row = node(scene, parent, value_name + " row", {{0.5f, 1.0f}, {0.0f, y}, {520.0f, 40.0f}});
  image(scene, row, "stripe", Shape::rounded_rect, kWhite, {{0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 40.0f}}, 0.05f)
      .corner_radius = 10.0f;
  label(scene, row, "caption", std::move(caption), 24, {{0.0f, 0.5f}, {18.0f, 0.0f}, {260.0f, 40.0f}, {0.0f, 0.5f}},
        kMuted, false, TextAlign::middle_left)
      .localization_key = std::move(caption_key);
  if (count)
    *count = &label(scene, row, std::move(count_name), "0", 24, {{0.5f, 0.5f}, {70.0f, 0.0f}, {90.0f, 40.0f}}, kWhite,
                    true, TextAlign::middle_right);
  return label(scene, row, std::move(value_name), "0", 26, {{1.0f, 0.5f}, {-18.0f, 0.0f}, {140.0f, 40.0f}, {1.0f, 0.5f}},
               kGold, true, TextAlign::middle_right);
}

}  // namespace game::level_ui
