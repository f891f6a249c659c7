/*
 * Makes the basic elements that the larger controls are put together from. node and fill create a
 * placed or a stretched child, image and label put a graphic on a node, and plate creates an
 * object and hands it to face for its place and looks. Definitions give each element its own
 * values, while text shadow, wrapping and dimming come from the look. The kit holds scene and look
 * by reference, so both must outlive it.
 */
#include "game/ui/kit.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game::ui_kit {

using engine::GameObject;
namespace ui = engine::ui;

GameObject& Kit::node(GameObject& parent, std::string name, const Place& place) const {
  GameObject& o = scene_.create(std::move(name), &parent);
  ui::rect_transform(o).place(place.anchor, place.position, place.size, place.pivot);
  return o;
}

GameObject& Kit::fill(GameObject& parent, std::string name) const {
  GameObject& o = scene_.create(std::move(name), &parent);
  ui::rect_transform(o).stretch();
  return o;
}

// Created without a parent, so the canvas is a root of the scene.
GameObject& Kit::canvas(std::string name, int sort_order) const {
  GameObject& o = scene_.create(std::move(name));
  o.add_component<ui::Canvas>().sort_order = sort_order;
  return o;
}

ui::Image& Kit::image(GameObject& parent, std::string name, const ImageDef& def) const {
  auto& img = node(parent, std::move(name), def.place).add_component<ui::Image>();
  img.shape = def.shape;
  img.color = def.color.rgba;
  img.raycast_target = false;
  return img;
}

ui::Text& Kit::label(GameObject& parent, std::string name, const LabelDef& def) const {
  auto& t = node(parent, std::move(name), def.place).add_component<ui::Text>();
  t.text = def.text;
  t.localization_key = def.key;
  t.font_size = def.font_size;
  t.style = def.bold ? ui::FontStyle::bold : ui::FontStyle::regular;
  t.color = def.color.rgba;
  t.alignment = def.align;
  t.wrap = look_.wrap_text;
  const Shadow& s = look_.text_shadow;
  // An opacity of 0 means no shadow, whatever the distance and softness say.
  if (s.alpha > 0.0f) t.set_shadow(s.alpha, s.distance, s.softness);
  return t;
}

// Adds a new Image on each call, so give an object its face once.
ui::Image& Kit::face(GameObject& object, const PlateDef& def) const {
  ui::rect_transform(object).place(def.place.anchor, def.place.position, def.place.size, def.place.pivot);
  auto& img = object.add_component<ui::Image>();
  img.shape = def.shape;
  img.corner_radius = def.radius;
  img.color = def.color.rgba;
  img.gradient = def.relief.gradient;
  img.outline_width = def.relief.outline;
  img.outline_color = def.relief.outline_color.rgba;
  const Shadow& s = def.relief.shadow;
  if (s.alpha > 0.0f) img.set_shadow(s.alpha, s.distance, s.softness);
  // When false, a press reaches what lies behind; the slider's parts rely on this to leave presses
  // to its transparent image.
  img.raycast_target = def.blocks_taps;
  return img;
}

GameObject& Kit::plate(GameObject& parent, std::string name, const PlateDef& def) const {
  GameObject& o = scene_.create(std::move(name), &parent);
  face(o, def);
  return o;
}

GameObject& Kit::dimmer(GameObject& parent, std::string name) const {
  return dimmer(parent, std::move(name), look_.dim_alpha);
}

// The given opacity replaces the look's, but the colour is still the look's. The layer stretches
// over its parent, so it covers the screen only if the parent does.
GameObject& Kit::dimmer(GameObject& parent, std::string name, float alpha) const {
  GameObject& o = fill(parent, std::move(name));
  auto& img = o.add_component<ui::Image>();
  img.shape = ui::Shape::rect;
  img.color = ui::rgb(look_.dim_color, alpha);
  // Blocks taps on whatever is behind while the dialog is up.
  img.raycast_target = true;
  return o;
}

}  // namespace game::ui_kit
