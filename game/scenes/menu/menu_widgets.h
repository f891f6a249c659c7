#pragma once
// The menu's interface vocabulary: rounded gradient panels, big icon-and-word buttons, labels,
// icons and the coin and lives pills, all procedural and placed in 1280×720 canvas units.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_palette.h"

namespace game::menu_scene {

// The palette is the game's one interface palette.
using namespace game::ui_palette;

/// Where an element sits in its parent: anchor fraction, offset and size (canvas units).
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

/// An element with only a rect.
engine::GameObject& node(engine::Scene& scene, const std::string& name, engine::GameObject& parent, const Place& at);
/// An element that fills its parent.
engine::GameObject& fill(engine::Scene& scene, const std::string& name, engine::GameObject& parent);
/// A rounded panel: dark translucent by default, with a soft shadow and a slight gradient.
engine::GameObject& panel(engine::Scene& scene, const std::string& name, engine::GameObject& parent, const Place& at,
                          glm::vec4 color = engine::ui::rgb(kPanel, 0.9f), float radius = 24.0f);
/// A full-screen dimmer that catches every touch behind a dialog.
engine::GameObject& dimmer(engine::Scene& scene, const std::string& name, engine::GameObject& parent, float alpha = 0.6f);
/// A line of text. `key` names its localized term ("" for none); `text` is the fallback.
engine::ui::Text& label(engine::Scene& scene, const std::string& name, engine::GameObject& parent, const Place& at,
                        const std::string& text, int font_size, const std::string& key = "",
                        engine::ui::TextAlign align = engine::ui::TextAlign::middle_center, bool bold = true);
/// A procedural icon.
engine::ui::Image& icon(engine::Scene& scene, const std::string& name, engine::GameObject& parent, const Place& at,
                        engine::ui::Shape shape, glm::vec4 color);

struct ButtonLook {
  unsigned color = kGreen;
  engine::ui::Shape icon = engine::ui::Shape::count;  ///< count: no icon
  std::string word;                                  ///< fallback text ("" for an icon-only button)
  std::string key;                                   ///< its localized term
  int font_size = 34;
};
/// A big rounded button with an icon and a word, pressed darker and 4 units lower.
engine::ui::Button& button(engine::Scene& scene, const std::string& name, engine::GameObject& parent, const Place& at,
                           const ButtonLook& look);

/// A gold coin pill showing a balance: returns the balance text (named `text_name`).
engine::ui::Text& coin_pill(engine::Scene& scene, const std::string& name, const std::string& text_name,
                            engine::GameObject& parent, const Place& at);

}  // namespace game::menu_scene
