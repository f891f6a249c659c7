/*
 * Walks the live menu and turns what it finds into one JSON object. read_menu_state looks up the
 * controller, gathers the visible panels, the mode controls and the four level lists, then adds
 * texts, numbers and flags, some from the controller's fields and some from the store. The small
 * helpers turn an empty reference into an empty string, false or 0, so a scene that leaves such a
 * field unset still gets a complete report.
 */
#include "game/menu/menu_report.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_ui.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {
namespace {

using json = nlohmann::json;

std::string text_of(const MainMenu::TextRef& text) { return text ? text->resolved() : std::string(); }

bool interactable(const MainMenu::Object& object) {
  if (!object) return false;
  auto* button = object->get_component<engine::ui::Button>();
  return button && button->interactable();
}

/// Star marks of a level button that show the earned sprite.
int stars_shown(const MainMenu& menu, const MainMenu::Object& button) {
  // Entry 1 of LevelStarSprite is the earned look, so with fewer than two entries there is nothing
  // to compare with and the count is 0.
  if (!button || menu.LevelStarSprite.size() < 2) return 0;
  const SpriteLook& earned = menu.LevelStarSprite[1];
  int shown = 0;
  for (std::size_t s = 0; s < 3; ++s) {
    const MainMenu::Object mark = menu_ui::child(button, {s});
    if (!mark) continue;
    // Only the shape is compared; a mark with the earned shape counts whatever its colour.
    if (auto* image = mark->get_component<engine::ui::Image>(); image && image->shape == earned.shape) ++shown;
  }
  return shown;
}

// Empty references keep their entry, with interactable false and 0 stars, so numbering follows
// list position: with first_level 11, index 2 is reported as level 13.
json level_buttons(const MainMenu& menu, const std::vector<MainMenu::Object>& list, int first_level) {
  json out = json::array();
  for (std::size_t i = 0; i < list.size(); ++i)
    out.push_back({{"level", first_level + static_cast<int>(i)},
                   {"interactable", interactable(list[i])},
                   {"stars", stars_shown(menu, list[i])}});
  return out;
}

}  // namespace

std::optional<json> read_menu_state(engine::Scene& scene) {
  MainMenu* menu = scene.find_component<MainMenu>(true);
  if (!menu) return std::nullopt;

  // The order here is the order of names in the report. Child 10 has to stay equal to
  // kRewardNotice in main_menu_rewards.cpp, the child that rewardFail shows.
  const std::vector<std::pair<const char*, MainMenu::Object>> panels{
      {"NewGamePanel", menu->NewGamePanel},
      {"QuitPanel", menu->QuitPanel},
      {"settingPanel", menu->settingPanel},
      {"LoadingPanel", menu->LoadingPanel},
      {"ModeSelctionPanel", menu->ModeSelctionPanel},
      {"LevelSelctionPanel", menu->LevelSelctionPanel},
      {"garagePanel", menu->garagePanel},
      {"StoreUpgradePanel", menu->StoreUpgradePanel},
      {"languageSelectionPanel", menu->languageSelectionPanel},
      {"congoratDialog", menu->congoratDialog},
      {"dailyBonus", menu->dailyBonus},
      {"rewardNotice", menu_ui::child(menu->NewGamePanel, {10})},
      {"LockedText", menu->LockedText},
  };
  json shown = json::array();
  // A panel whose own flag is on but whose parent is hidden is left out.
  for (const auto& [name, object] : panels)
    if (object && object->active_in_hierarchy()) shown.push_back(name);

  json modes = json::array();
  for (const auto& mode : menu->modesImages) modes.push_back(interactable(mode));
  // Unlike modes, which has one flag per mode image, this holds just the indices of the lists on
  // show.
  json mode_lists = json::array();
  for (std::size_t m = 0; m < menu->modes.size(); ++m)
    if (menu->modes[m] && menu->modes[m]->active_in_hierarchy()) mode_lists.push_back(static_cast<int>(m));

  const engine::Store& store = state::store();
  int confetti = 0;
  if (menu->MCamera) confetti = static_cast<int>(menu->MCamera->child_count());

  // Pairs that begin with a string make the library build an object. The four level lists do not
  // have that form, so "levels" stays an array indexed by mode, 0 to 3.
  return json{
      {"panels", shown},
      {"coins", text_of(menu->coinsText)},
      {"coins_bikes", text_of(menu->coinsText_bikes)},
      {"coins_levels", text_of(menu->coinsText_levels)},
      {"lives", text_of(menu->LivesText)},
      {"hint", text_of(menu->hintsText)},
      {"congratulation", text_of(menu->congoratText)},
      {"confetti", confetti},
      {"bikeIndex", menu->bikeIndex},
      {"CurrentBike", MainMenu::CurrentBike},
      {"CurrentLevel", MainMenu::CurrentLevel},
      {"Currentlives", MainMenu::Currentlives},
      {"ReusableLives", MainMenu::ReusableLives},
      {"mode", state::keys::get(store, state::keys::ModeID)},
      {"mode_lists", mode_lists},
      {"modes", modes},
      {"levels",
       {level_buttons(*menu, menu->WareHouseLevels, first_level_of_mode(0)),
        level_buttons(*menu, menu->MiamiLevels, first_level_of_mode(1)),
        level_buttons(*menu, menu->MegaCityLevels, first_level_of_mode(2)),
        level_buttons(*menu, menu->RockyMountainLevels, first_level_of_mode(3))}},
      {"language", state::keys::get(store, state::keys::currentLanguage)},
      {"music_on", menu->isMusic},
      {"tilt", MainMenu::isAcceleormeter},
  };
}

}  // namespace game
