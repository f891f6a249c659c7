/*
 * Connects buttons to the menu controller and to scene objects through callbacks, and holds the
 * hint texts. The callbacks keep engine::Ref handles and test them at click time, so an empty
 * handle is skipped instead of being dereferenced.
 */
#include "game/scenes/menu/menu_panels.h"

#include <vector>

namespace game::menu_scene {

// The name handed to MainMenuButtons selects the action, so renaming a dispatched button's object
// also changes what its click asks for.
engine::ui::Button& MenuBuild::dispatch(engine::ui::Button& button) const {
  engine::Ref<MainMenu> controller(&menu);
  button.bind_dispatcher([controller](const std::string& name) {
    if (MainMenu* m = controller.get()) m->MainMenuButtons(name);
  });
  return button;
}

engine::ui::Button& MenuBuild::call(engine::ui::Button& button, std::function<void(MainMenu&)> operation) const {
  engine::Ref<MainMenu> controller(&menu);
  button.add_on_click([controller, operation] {
    if (MainMenu* m = controller.get()) operation(*m);
  });
  return button;
}

void switch_on_click(engine::ui::Button& button, std::initializer_list<engine::GameObject*> show,
                     std::initializer_list<engine::GameObject*> hide) {
  // Copied into vectors because an initializer_list's backing array does not outlive the call,
  // while the click callback does.
  std::vector<engine::Ref<engine::GameObject>> shown(show.begin(), show.end());
  std::vector<engine::Ref<engine::GameObject>> hidden(hide.begin(), hide.end());
  button.add_on_click([shown, hidden] {
    // Hiding comes first, so an object named in both lists ends up active.
    for (const auto& o : hidden)
      if (o) o->set_active(false);
    for (const auto& o : shown)
      if (o) o->set_active(true);
  });
}

const std::vector<std::string>& menu_hints() {
  // Built on the first call and shared afterwards. A hint inserted in the middle shifts the
  // localization term of each one after it.
  static const std::vector<std::string> hints{
      "Lean back in the air to flip backwards, lean forward to flip forwards.",
      "Every flip fills half of the nitro gauge.",
      "Pass a signal post to save a checkpoint: a continue starts you there.",
      "Finish faster for a bigger time bonus.",
      "Pick up all three stars on a course for a perfect score.",
      "Better bikes give you more lives for every run.",
      "Switch between buttons and tilt steering in the settings.",
      "Brake before a ramp's edge to land on both wheels.",
      "Watch out for landmines and deep water.",
      "Spin the lucky wheel for free coins.",
  };
  return hints;
}

}  // namespace game::menu_scene
