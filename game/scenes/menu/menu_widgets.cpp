/*
 * Builds the menu's basic widgets as child objects of a given parent. The placed widgets start
 * from node, the dimmer from fill, and each then adds an image or text component and sets its
 * look. The button and the coin pill are assembled from the simpler widgets. The functions return
 * a reference to the new object or its main component, so a caller can go on adjusting it.
 */
#include "game/scenes/menu/menu_widgets.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "game/audio/play_sound.h"

namespace game::menu_scene {

using engine::GameObject;
using engine::Scene;
namespace ui = engine::ui;

GameObject& node(Scene& scene, const std::string& name, GameObject& parent, const Place& at) {
  GameObject& object = scene.create(name, &parent);
  ui::rect_transform(object).place(at.anchor, at.position, at.size);
  return object;
}

GameObject& fill(Scene& scene, const std::string& name, GameObject& parent) {
  GameObject& object = scene.create(name, &parent);
  ui::rect_transform(object).stretch();
  return object;
}

GameObject& panel(Scene& scene, const std::string& name, GameObject& parent, const Place& at, glm::vec4 color,
                  float radius) {
  GameObject& object = node(scene, name, parent, at);
  auto& image = object.add_component<ui::Image>();
  image.shape = ui::Shape::rounded_rect;
  image.corner_radius = radius;
  image.color = color;
  image.gradient = 0.25f;
  image.set_shadow(0.45f, 8.0f, 18.0f);
  return object;
}

GameObject& dimmer(Scene& scene, const std::string& name, GameObject& parent, float alpha) {
  GameObject& object = fill(scene, name, parent);
  auto& image = object.add_component<ui::Image>();
  image.shape = ui::Shape::rect;
  image.color = ui::rgb(0x07090E, alpha);
  return object;
}

ui::Text& label(Scene& scene, const std::string& name, GameObject& parent, const Place& at, const std::string& text,
                int font_size, const std::string& key, ui::TextAlign align, bool bold) {
  GameObject& object = node(scene, name, parent, at);
  auto& t = object.add_component<ui::Text>();
  t.text = text;
  t.localization_key = key;
  t.font_size = font_size;
  t.alignment = align;
  t.style = bold ? ui::FontStyle::bold : ui::FontStyle::regular;
  t.color = ui::rgb(kWhite);
  t.set_shadow(0.5f, 2.0f, 3.0f);
  return t;
}

ui::Image& icon(Scene& scene, const std::string& name, GameObject& parent, const Place& at, ui::Shape shape,
                glm::vec4 color) {
  GameObject& object = node(scene, name, parent, at);
  auto& image = object.add_component<ui::Image>();
  image.shape = shape;
  image.color = color;
  // Keeps the icon out of hit testing, so a press on it reaches the button face underneath.
  image.raycast_target = false;
  return image;
}

ui::Button& button(Scene& scene, const std::string& name, GameObject& parent, const Place& at, const ButtonLook& look) {
  GameObject& object = node(scene, name, parent, at);
  auto& face = object.add_component<ui::Image>();
  face.shape = ui::Shape::rounded_rect;
  // Corners take 30% of the height up to 24: a height of 64 gives 19.2, a height of 96 stops at
  // 24.
  face.corner_radius = std::min(24.0f, at.size.y * 0.3f);
  face.color = ui::rgb(look.color);
  face.gradient = 0.3f;
  face.outline_width = 2.0f;
  face.outline_color = glm::vec4(1.0f, 1.0f, 1.0f, 0.18f);
  face.set_shadow(0.4f, 5.0f, 10.0f);
  auto& control = object.add_component<ui::Button>();
  control.pressed_tint = glm::vec4(0.78f, 0.78f, 0.78f, 1.0f);
  // Every press ticks, when effects are on.
  control.add_on_press([] {
    // The instance is tested at press time, so the button also works while no PlaySound exists.
    if (PlaySound::instance) PlaySound::PlayEffect(PlaySound::audioEffect, PlaySound::instance->spinningSound, 0.5f);
  });

  // Shape::count stands for "no icon" here.
  const bool has_icon = look.icon != ui::Shape::count;
  const bool has_word = !look.word.empty();
  const float icon_size = std::min(at.size.y * 0.6f, 64.0f);
  if (has_icon) {
    // Beside a word the icon sits 18 units in from the left edge; alone it is centred. On a 420 by
    // 112 button the icon is capped at 64, so x = -210 + 32 + 18 = -160.
    const float x = has_word ? -at.size.x * 0.5f + icon_size * 0.5f + 18.0f : 0.0f;
    icon(scene, "icon", object, {{0.5f, 0.5f}, {x, 0.0f}, {icon_size, icon_size}}, look.icon, ui::rgb(kWhite));
  }
  if (has_word) {
    // The word fills what the icon leaves, with 12 units free on the right. For that same button
    // left is 88, the width 320 and the centre 38, so the text runs from -122 to 198, starting 6
    // past the icon. Without an icon, left is 12 and the text is centred.
    const float left = has_icon ? icon_size + 24.0f : 12.0f;
    const Place text_at{{0.5f, 0.5f}, {(left - 12.0f) * 0.5f, 0.0f}, {at.size.x - left - 12.0f, at.size.y}};
    label(scene, "word", object, text_at, look.word, look.font_size, look.key);
  }
  return control;
}

ui::Text& coin_pill(Scene& scene, const std::string& name, const std::string& text_name, GameObject& parent,
                    const Place& at) {
  // A radius of half the height makes the ends fully round.
  GameObject& pill = panel(scene, name, parent, at, ui::rgb(0x11141C, 0.85f), at.size.y * 0.5f);
  // The coin is inset by 6 on the top, bottom and left: a height of 64 gives a coin of 52 centred
  // 32 from the left edge.
  const float coin = at.size.y - 12.0f;
  icon(scene, "coin", pill, {{0.0f, 0.5f}, {coin * 0.5f + 6.0f, 0.0f}, {coin, coin}}, ui::Shape::coin, ui::rgb(kGold));
  // Returns the text, not the pill, which stays reachable as the text's parent. At 230 by 64 the
  // balance is 154 wide and centred at 26, leaving 6 units after the coin and 12 at the right
  // edge.
  ui::Text& balance = label(scene, text_name, pill, {{0.5f, 0.5f}, {coin * 0.5f, 0.0f}, {at.size.x - coin - 24.0f, at.size.y}},
                            "0", static_cast<int>(at.size.y * 0.5f), "", ui::TextAlign::middle_right);
  balance.color = ui::rgb(kGold);
  return balance;
}

}  // namespace game::menu_scene
