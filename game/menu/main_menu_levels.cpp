// Levels and modes on the menu: the stored progress turned into open level buttons, star marks and
// open modes; choosing a mode and a level; the lives a run starts with.
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/flow/load_level_splash_script.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_ui.h"
#include "game/state/keys.h"
#include "game/state/shared_state.h"
#include "game/state/store.h"

namespace game {
namespace {

namespace keys = state::keys;

constexpr std::array<int, 4> kFirstLevel{1, 11, 16, 21};
constexpr std::array<int, 4> kLevelCount{10, 5, 5, 5};
// The level scene's position in the scene list.
constexpr int kLevelScene = 2;

void set_interactable(const MainMenu::Object& object, bool interactable) {
  if (!object) return;
  if (auto* button = object->get_component<engine::ui::Button>()) button->set_interactable(interactable);
}

void set_highlight(const MainMenu::Object& object, bool on) {
  if (!object) return;
  if (auto* animator = object->get_component<engine::anim::Animator>()) animator->set_enabled(on);
}

}  // namespace

int first_level_of_mode(int mode) { return mode >= 0 && mode < 4 ? kFirstLevel[mode] : 0; }
int levels_in_mode(int mode) { return mode >= 0 && mode < 4 ? kLevelCount[mode] : 0; }

int lives_allowance(int bike_index, bool level_completed) {
  if (bike_index <= 0) return level_completed ? 1 : 2;
  if (bike_index == 1) return level_completed ? 3 : 4;
  return level_completed ? 5 : 8;
}

void MainMenu::derive_progress_and_refresh() {
  keys::derive_mode_progress(state::store());
  levelCheck();
  ModeCheck();
}

void MainMenu::levelCheck() {
  const engine::Store& store = state::store();
  const std::array<const std::vector<Object>*, 4> buttons{&WareHouseLevels, &MiamiLevels, &MegaCityLevels,
                                                          &RockyMountainLevels};
  const SpriteLook earned = LevelStarSprite.size() > 1 ? LevelStarSprite[1] : SpriteLook{};
  for (int mode = 0; mode < 4; ++mode) {
    const std::vector<Object>& list = *buttons[mode];
    const int v = store.get_int(keys::levels_of_mode(mode));
    if (v < 0) continue;
    for (int i = 0; i <= v; ++i) {
      // The scene holds at least a mode's own number of buttons; a stored value past that opens
      // what there is rather than reading beyond the list.
      if (i >= static_cast<int>(list.size())) break;
      const Object& button = list[i];
      set_interactable(button, true);
      set_highlight(button, false);
      if (v < static_cast<int>(list.size())) set_highlight(list[v], true);
      const int stars = store.get_int(keys::star_of_level(kFirstLevel[mode] + i));
      for (int s = 0; s < 3 && s < stars; ++s) {
        const Object mark = menu_ui::child(button, {static_cast<std::size_t>(s)});
        if (!mark) continue;
        if (auto* image = mark->get_component<engine::ui::Image>()) {
          image->shape = earned.shape;
          image->color = earned.color;
        }
      }
    }
  }
}

void MainMenu::ModeCheck() {
  const int unlocked = keys::get(state::store(), keys::ModeUnlocked);
  for (int id = 0; id <= unlocked && id < static_cast<int>(modesImages.size()); ++id)
    set_interactable(modesImages[id], true);
}

void MainMenu::return_to_selection() {
  const engine::Store& store = state::store();
  if (free_bike_pending()) {
    menu_ui::show(ModeSelctionPanel, false);
    menu_ui::show(LevelSelctionPanel, false);
    menu_ui::show(liveMenuCam, false);
    menu_ui::show(liveMenu, false);
    menu_ui::show(BikeCam, true);
    return;
  }
  if (keys::get(store, keys::nextModeUnlocked) == 1) {
    menu_ui::show(ModeSelctionPanel, true);
    return;
  }
  const int mode = keys::get(store, keys::ModeID);
  if (mode >= 0 && mode < static_cast<int>(modes.size())) menu_ui::show(modes[mode], true);
  menu_ui::show(LevelSelctionPanel, true);
}

void MainMenu::modeSelected(int id) {
  if (id >= 0 && id < static_cast<int>(modes.size())) menu_ui::show(modes[id], true);
  menu_ui::show(LevelSelctionPanel, true);
  menu_ui::show(ModeSelctionPanel, false);
  keys::set(state::store(), keys::ModeID, id);
  if (id >= 0 && id < static_cast<int>(LevelChildSelctionPanel.size()))
    menu_ui::show(LevelChildSelctionPanel[id], true);
  engine::services::analytics().NewDesignEvent("Level_Selection_Screen");
}

void MainMenu::modeSelectionBack() { menu_ui::show(NewGamePanel, false); }

void MainMenu::LevelSelection(int levelNum) {
  CurrentLevel = levelNum;
  if (!state::shared.level.isAdmobinMenu) engine::services::ads().show_interstitial(5);
  // The loading panel's own loader runs the load, its bar following the progress ("scene2" is
  // the level scene); shown first, since only an active object runs a sequence.
  menu_ui::show(LoadingPanel, true);
  if (auto* loader = LoadingPanel ? LoadingPanel->get_component<LoadLevel_splashScript>() : nullptr)
    loader->start_loading();
  else runtime().scenes().load_async(kLevelScene);
  Currentlives = lives_allowance(bikeIndex, state::shared.level.isAdmobinMenu) + ReusableLives;
  if (!modes.empty()) menu_ui::show(modes[0], false);
}

}  // namespace game
