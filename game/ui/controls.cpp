// The kit's value controls: the slider and the on/off switch.
#include "engine/ui/rect_transform.h"
#include "game/ui/kit.h"
#include "game/ui/switch_look.h"

namespace game::ui_kit {

using engine::GameObject;
namespace ui = engine::ui;

// Builds the parts first, then wires them into a Slider on the outer object. For a size of 300 by
// 40 the handle is 40 across, and the track and fill are 300 by 14.4 with a radius of 7.2, half
// their height, which makes their ends round.
ui::Slider& Kit::slider(GameObject& parent, std::string name, const SliderDef& def) const {
  // The whole rect takes presses; the track runs along its middle, clear of the handle's ends.
  GameObject& o = node(parent, std::move(name), def.place);
  // Fully transparent, this image is there to catch presses; the track, fill and handle let taps
  // through to it.
  auto& hit = o.add_component<ui::Image>();
  hit.color = glm::vec4(0.0f);
  const glm::vec2 size = def.place.size;
  const float handle = size.y;
  GameObject& track = plate(o, "track",
                            {.place = {{0.5f, 0.5f}, {}, {size.x, size.y * 0.36f}},
                             .color = {0x0B0D12, 0.85f},
                             .radius = size.y * 0.18f,
                             .blocks_taps = false});
  ui::Image& fill = *plate(track, "fill",
                           {.place = {{0.5f, 0.5f}, {}, {size.x, size.y * 0.36f}},
                            .color = def.color,
                            .radius = size.y * 0.18f,
                            .blocks_taps = false})
                         .get_component<ui::Image>();
  // The fill is as long as the track, and the horizontal method shows just a share of it, so its
  // rect need not be resized as the value changes.
  fill.fill_method = ui::FillMethod::horizontal;
  // The handle is a child of the outer object and is made after the track, so it lies over both
  // track and fill.
  GameObject& knob = plate(o, "handle",
                           {.place = {{0.0f, 0.5f}, {}, {handle, handle}},
                            .color = kWhite,
                            .shape = ui::Shape::circle,
                            .relief = {.gradient = 0.2f, .shadow = {0.4f, 3.0f, 6.0f}},
                            .blocks_taps = false});
  auto& s = o.add_component<ui::Slider>();
  s.target_graphic = &hit;
  s.min_value = def.min_value;
  s.max_value = def.max_value;
  s.whole_numbers = def.whole_numbers;
  s.fill = &fill;
  s.handle_rect = ui::rect_transform(knob);
  s.pressed_drop = 0.0f;
  return s;
}

// Builds the pill as if it were on and leaves the real state to SwitchLook. For a size of 120 by
// 52 the knob is 40 across, 6 clear at top and bottom, and centred at x 88.8; the word's box is 60
// wide around x 38.4, so it ends at 68.4, just short of the knob's left edge at 68.8. The height
// must be above 12 or the knob has no size.
ui::Button& Kit::switch_button(GameObject& parent, std::string name, const SwitchDef& def,
                               std::function<bool()> is_on) const {
  const glm::vec2 size = def.place.size;
  GameObject& o = plate(parent, std::move(name),
                        {.place = def.place, .color = kGreen, .radius = size.y * 0.5f, .relief = look_.button});
  GameObject& knob = plate(o, "knob",
                           {.place = {{0.74f, 0.5f}, {}, {size.y - 12.0f, size.y - 12.0f}},
                            .color = kWhite,
                            .shape = ui::Shape::circle,
                            .blocks_taps = false});
  ui::Text& word = label(o, "word",
                         {.place = {{0.32f, 0.5f}, {}, {size.x * 0.5f, size.y}},
                          .text = "ON",
                          .key = "common.on",
                          .font_size = static_cast<int>(size.y * 0.4f)});
  auto& look = o.add_component<SwitchLook>();
  look.is_on = std::move(is_on);
  look.face = o.get_component<ui::Image>();
  look.knob = ui::rect_transform(knob);
  look.word = &word;
  look.on_color = kGreen;
  look.off_color = kGrey;
  // Called once all the fields are set, so a switch that begins off does not first appear with the
  // green face and "ON" given above.
  look.refresh();
  return with_focus(make_button(o), def.focus);
}

}  // namespace game::ui_kit
