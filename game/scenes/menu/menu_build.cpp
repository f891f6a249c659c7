#include "game/scenes/menu/menu_panels.h"

#include <vector>

namespace game::menu_scene {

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
  std::vector<engine::Ref<engine::GameObject>> shown(show.begin(), show.end());
  std::vector<engine::Ref<engine::GameObject>> hidden(hide.begin(), hide.end());
  button.add_on_click([shown, hidden] {
    for (const auto& o : hidden)
      if (o) o->set_active(false);
    for (const auto& o : shown)
      if (o) o->set_active(true);
  });
}

const std::vector<std::string>& menu_hints() {
  static const std::vector<std::string> hints{
      "Lean back on the left button to wheelie over bumps; lean forward to land on both wheels.",
      "A full back flip scores 100 and a front flip 150, and each one sets the nitro gauge to half.",
      "Pick up all three stars on a course to earn its three-star mark in the level list.",
      "Ride through a signal post: a revive after a crash brings you back there with your stars.",
      "Finish level 4 to get the V-AVOZI 200CC for free, with two more lives for every run.",
      "Faster finishes pay more: a course done within two minutes earns a 100 coin time bonus.",
      "Prefer tilting? Switch the steering to tilt in Settings and lean your device to balance.",
      "Watch a video from the main screen for 100 free coins towards a new bike.",
  };
  return hints;
}

}  // namespace game::menu_scene
