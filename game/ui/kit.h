#pragma once
// The game's interface kit: every panel of every scene is built from these parts, in the look
// its scene picks (looks.h). Every verb takes the parent first, then the object's name (which is
// what scripts, tests and the runner find it by), then its definition:
//
//   const ui_kit::Kit ui(scene, ui_kit::level_look());
//   GameObject& card = ui.panel(root, "card", {.place = {{0.5f, 0.5f}, {}, {560.0f, 370.0f}}, .title = "PAUSED"});
//   ui.button(card, "LevelResume", {.place = ..., .icon = Shape::play, .word = "RESUME"});
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/defs.h"

namespace game::ui_kit {

class Kit {
 public:
  Kit(engine::Scene& scene, const Look& look) : scene_(scene), look_(look) {}

  engine::Scene& scene() const { return scene_; }
  const Look& look() const { return look_; }

  /// An empty element at `place`.
  engine::GameObject& node(engine::GameObject& parent, std::string name, const Place& place) const;
  /// An empty element stretched over its whole parent.
  engine::GameObject& fill(engine::GameObject& parent, std::string name) const;
  /// A screen-sized root canvas drawn at `sort_order` (higher on top).
  engine::GameObject& canvas(std::string name, int sort_order) const;

  /// A tinted sprite.
  engine::ui::Image& image(engine::GameObject& parent, std::string name, const ImageDef& def) const;
  /// A line of text in the look's type.
  engine::ui::Text& label(engine::GameObject& parent, std::string name, const LabelDef& def) const;
  /// A plate; its children go on top of it.
  engine::GameObject& plate(engine::GameObject& parent, std::string name, const PlateDef& def) const;
  /// Places an existing object at the def's place and gives it the plate's face.
  engine::ui::Image& face(engine::GameObject& object, const PlateDef& def) const;
  /// A screen-covering layer in the look's dim colour that takes every tap behind a dialog.
  engine::GameObject& dimmer(engine::GameObject& parent, std::string name) const;
  engine::GameObject& dimmer(engine::GameObject& parent, std::string name, float alpha) const;

  /// A panel in the look's relief, titled when the def has a title (child 0, "title").
  engine::GameObject& panel(engine::GameObject& parent, std::string name, const PanelDef& def) const;
  /// A button: its icon is child "icon", its word child "word"; pressed it goes darker and lower.
  engine::ui::Button& button(engine::GameObject& parent, std::string name, const ButtonDef& def) const;
  /// A round icon-only control (the HUD's); the def's colour carries its see-through opacity.
  engine::ui::Button& round_button(engine::GameObject& parent, std::string name, const ButtonDef& def) const;
  /// A slider; its parts are the children "track", "fill" (of the track) and "handle".
  engine::ui::Slider& slider(engine::GameObject& parent, std::string name, const SliderDef& def) const;
  /// An on/off switch showing `is_on` every frame (its state lives elsewhere: a setting, the
  /// window); pressing it runs what its name says through its callbacks.
  engine::ui::Button& switch_button(engine::GameObject& parent, std::string name, const SwitchDef& def,
                                    std::function<bool()> is_on) const;
  /// A progress bar: its fill is child "fill"; set the returned slider's value to move it.
  engine::ui::Slider& bar(engine::GameObject& parent, std::string name, const BarDef& def) const;
  /// A pill with a gold coin and a balance: returns the balance text, named `text_name`.
  engine::ui::Text& coin_pill(engine::GameObject& parent, std::string name, std::string text_name,
                              const Place& place) const;

 private:
  engine::ui::Button& make_button(engine::GameObject& object) const;
  static engine::ui::Button& with_focus(engine::ui::Button& button, KeyFocus focus);

  engine::Scene& scene_;
  const Look& look_;
};

}  // namespace game::ui_kit
