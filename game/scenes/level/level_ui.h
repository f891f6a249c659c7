#pragma once
// The level scene's interface parts: panels, buttons, labels, icons and stat rows in the game's
// look (dark rounded panels with a soft shadow, bright rounded buttons with an icon and a word,
// bold tabular numbers). All sizes are canvas units at the 1280×720 reference.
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

namespace game::level_ui {

// The palette is the game's one interface palette.
using namespace game::ui_palette;

/// Where an element sits in its parent: anchor (0..1), offset of its pivot, size, pivot.
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 pivot{0.5f};
};

/// An empty UI element.
engine::GameObject& node(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& place);
/// A rectangle stretched over its whole parent.
engine::GameObject& fill(engine::Scene& scene, engine::GameObject& parent, std::string name);
/// A screen-sized canvas drawn at `sort_order`.
engine::GameObject& canvas(engine::Scene& scene, std::string name, int sort_order);

/// A tinted sprite.
engine::ui::Image& image(engine::Scene& scene, engine::GameObject& parent, std::string name, engine::ui::Shape shape,
                         unsigned color, const Place& place, float alpha = 1.0f);
/// A line of text; numbers use the bold face. Texts with a localization key show the current
/// language's term, with `text` as the fallback.
engine::ui::Text& label(engine::Scene& scene, engine::GameObject& parent, std::string name, std::string text,
                        int font_size, const Place& place, unsigned color = kWhite, bool bold = true,
                        engine::ui::TextAlign align = engine::ui::TextAlign::middle_center);

/// A dark rounded panel with a soft drop shadow, a light sheen along its top and a title in bold
/// capitals. Its children go on top.
engine::GameObject& panel(engine::Scene& scene, engine::GameObject& parent, std::string name, std::string title,
                          const Place& place, std::string title_key = {});
/// A screen-covering dim layer (panels sit on it so the course behind reads as paused).
engine::GameObject& dimmer(engine::Scene& scene, engine::GameObject& parent, std::string name, float alpha = 0.55f);

/// A rounded button with an icon and a word (localized by `word_key` when given). The object is
/// named `name`, which is what tests and the runner click.
engine::ui::Button& button(engine::Scene& scene, engine::GameObject& parent, std::string name, std::string word,
                           engine::ui::Shape icon, unsigned color, const Place& place, std::string word_key = {});
/// A round icon-only button (HUD controls).
engine::ui::Button& round_button(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                 engine::ui::Shape icon, unsigned color, const Place& place, float alpha = 0.55f);

/// A stat row of the complete panel: a caption on the left, then an optional count and the value
/// on the right. Returns the value text; `count` receives the count text when asked for.
engine::ui::Text& stat_row(engine::Scene& scene, engine::GameObject& parent, std::string caption,
                           std::string caption_key, std::string value_name, float y,
                           engine::ui::Text** count = nullptr, std::string count_name = {});

}  // namespace game::level_ui
