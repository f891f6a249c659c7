// The kit's composed parts: panels, buttons, the coin pill and the progress bar.
#include "game/ui/kit.h"

#include "engine/ui/rect_transform.h"

namespace game::ui_kit {

using engine::GameObject;
namespace ui = engine::ui;

// Writes all three key flags from the one enum, so first and back also leave the button navigable.
// It returns the same button so that the builders can end on this call.
ui::Button& Kit::with_focus(ui::Button& b, KeyFocus focus) {
  b.navigable = focus != KeyFocus::none;
  b.default_focus = focus == KeyFocus::first;
  b.back_control = focus == KeyFocus::back;
  return b;
}

// An empty title adds no label, which lets coin_pill use a bare panel as its background. The title
// box is 40 narrower than the panel, so a 400 wide panel gives it 360.
GameObject& Kit::panel(GameObject& parent, std::string name, const PanelDef& def) const {
  GameObject& o = plate(parent, std::move(name),
                        {.place = def.place, .color = def.color, .radius = def.radius, .relief = look_.panel});
  if (!def.title.empty())
    label(o, "title",
          {.place = {{0.5f, 1.0f}, {0.0f, -look_.title_top}, {def.place.size.x - 40.0f, look_.title_height}},
           .text = def.title,
           .key = def.title_key,
           .font_size = look_.title_size});
  return o;
}

// Call this once the plate exists, because the object's Image is looked up here. A look may have
// no press sound, as level_look does, hence the test before adding the handler.
ui::Button& Kit::make_button(GameObject& object) const {
  auto& b = object.add_component<ui::Button>();
  b.target_graphic = object.get_component<ui::Image>();
  b.pressed_tint = {0.78f, 0.78f, 0.78f, 1.0f};
  if (look_.press_sound) b.add_on_press(look_.press_sound);
  return b;
}

// An icon of ui::Shape::count means no icon. With the menu's layout a 300 by 80 button with both
// parts gets a 48 wide icon and a word box 216 wide centred 30 right of the middle, so the word
// runs from 72 to 288.
ui::Button& Kit::button(GameObject& parent, std::string name, const ButtonDef& def) const {
  const bool has_icon = def.icon != ui::Shape::count;
  const bool has_word = !def.word.empty();
  const ButtonLayout at = look_.button_layout(def.place.size, has_icon, has_word, def.font_size);
  GameObject& o = plate(parent, std::move(name),
                        {.place = def.place, .color = def.color, .radius = at.radius, .relief = look_.button});
  if (has_icon) image(o, "icon", {.place = at.icon, .shape = def.icon});
  if (has_word)
    label(o, "word", {.place = at.word, .text = def.word, .key = def.key, .font_size = at.font_size}).min_font_share =
        at.min_font_share;
  return with_focus(make_button(o), def.focus);
}

// Takes its relief and icon size from here instead of the look, and does not read the word, key or
// font_size of def. The look's press sound still arrives through make_button.
ui::Button& Kit::round_button(GameObject& parent, std::string name, const ButtonDef& def) const {
  GameObject& o = plate(parent, std::move(name),
                        {.place = def.place,
                         .color = def.color,
                         .shape = ui::Shape::circle,
                         .relief = {.gradient = 0.3f, .outline = 3.0f, .outline_color = {kWhite, 0.35f}}});
  image(o, "icon",
        {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, def.place.size * 0.5f}, .shape = def.icon, .color = {kWhite, 0.92f}});
  return with_focus(make_button(o), def.focus);
}

// Returns the label so the caller can replace the starting 0. A 200 by 48 pill gets a 36 wide coin
// that ends at 42 and a label that runs from 48 to 188, clear of it.
ui::Text& Kit::coin_pill(GameObject& parent, std::string name, std::string text_name, const Place& place) const {
  const glm::vec2 size = place.size;
  GameObject& pill =
      panel(parent, std::move(name), {.place = place, .color = {0x11141C, 0.85f}, .radius = size.y * 0.5f});
  const float coin = size.y - 12.0f;
  image(pill, "coin",
        {.place = {{0.0f, 0.5f}, {coin * 0.5f + 6.0f, 0.0f}, {coin, coin}}, .shape = ui::Shape::coin, .color = kGold});
  return label(pill, std::move(text_name),
               {.place = {{0.5f, 0.5f}, {coin * 0.5f, 0.0f}, {size.x - coin - 24.0f, size.y}},
                .text = "0",
                .font_size = static_cast<int>(size.y * 0.5f),
                .color = kGold,
                .align = ui::TextAlign::middle_right});
}

ui::Slider& Kit::bar(GameObject& parent, std::string name, const BarDef& def) const {
  const float radius = def.place.size.y * 0.5f;
  GameObject& track = plate(parent, std::move(name),
                            {.place = def.place,
                             .color = def.track,
                             .radius = radius,
                             .relief = {.outline = 2.0f, .outline_color = {kMuted, 0.35f}}});
  GameObject& fill_object = scene_.create("fill", &track);
  ui::rect_transform(fill_object).stretch({3.0f, 3.0f}, {-3.0f, -3.0f});
  auto& fill = fill_object.add_component<ui::Image>();
  fill.shape = ui::Shape::rounded_rect;
  // Taking the inset of 3 off the radius keeps the rounded ends concentric: a bar 20 tall has
  // radius 10 outside and 7 on its 14 tall fill.
  fill.corner_radius = radius - 3.0f;
  fill.color = def.fill.rgba;
  fill.gradient = 0.35f;
  fill.fill_method = ui::FillMethod::horizontal;
  fill.raycast_target = false;
  auto& slider = track.add_component<ui::Slider>();
  slider.fill = &fill;
  slider.set_interactable(false);
  slider.disabled_alpha = 1.0f;  // a report, not a disabled control
  slider.set_value_without_notify(0.0f);
  return slider;
}

}  // namespace game::ui_kit
