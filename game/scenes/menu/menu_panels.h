#pragma once
// The pieces of the menu scene's interface, built one screen at a time into the canvas and
// written into the controller's fields.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/menu/main_menu.h"
#include "game/scenes/menu/menu_world.h"
#include "game/ui/kit.h"

namespace game::menu_scene {

struct MenuBuild {
  engine::Scene& scene;
  MainMenu& menu;
  engine::GameObject& canvas;
  MenuWorld world;
  ui_kit::Kit ui;                            ///< in the menu's look
  engine::GameObject* rateDialog = nullptr;  ///< the rate dialog's screen (no script holds it)

  /// The button sends its name to the menu's dispatcher.
  engine::ui::Button& dispatch(engine::ui::Button& button) const;
  /// The button runs `operation` on the menu controller.
  engine::ui::Button& call(engine::ui::Button& button, std::function<void(MainMenu&)> operation) const;
};

/// Scene wiring: on click, shows and hides the given objects (after the button's other callbacks
/// that were added before).
void switch_on_click(engine::ui::Button& button, std::initializer_list<engine::GameObject*> show,
                     std::initializer_list<engine::GameObject*> hide);

/// The hint texts shown on the main panel, in English; entry i is the term "hints.<i + 1>".
const std::vector<std::string>& menu_hints();

void build_main_panel(MenuBuild& build);
void build_settings_panel(MenuBuild& build);
void build_garage_panel(MenuBuild& build);
void build_mode_panel(MenuBuild& build);
void build_level_panel(MenuBuild& build);
void build_dialogs(MenuBuild& build);
void build_spin_panel(MenuBuild& build);
void build_rate_dialog(MenuBuild& build);
/// The consent dialog, over every other screen: built last.
void build_consent(MenuBuild& build);

}  // namespace game::menu_scene
