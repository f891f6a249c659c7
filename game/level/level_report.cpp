#include "game/level/level_report.h"

#include "game/level/game_play_design.h"
#include "game/level/level_layout.h"
#include "game/menu/main_menu.h"
#include "game/state/bike_statics.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {

namespace {

GamePlayDesign* controller_of(engine::Scene& scene) {
  if (engine::GameObject* scripts = scene.find_with_tag("scripts"))
    if (auto* c = scripts->get_component<GamePlayDesign>()) return c;
  return scene.find_component<GamePlayDesign>();
}

nlohmann::json text_or_null(const engine::Ref<engine::ui::Text>& text) {
  return text ? nlohmann::json(text->text) : nlohmann::json(nullptr);
}

std::string state_of(const GamePlayDesign& c) {
  using Bike = state::Motorcycle_ControllerStatics;
  if (is_shown(c.LevelCompletePanel)) return "complete";
  if (is_shown(c.LevelFailPanel)) return "failed";
  if (is_shown(c.LevelPausePanel)) return "paused";
  if (is_shown(c.SaveMePanel)) return "continue";
  if (state::BodyTriggerStatics::finish) return "finishing";
  if (Bike::crash) return "crashed";
  if (c.StartTimer >= 0.0f) return "countdown";
  return "riding";
}

}  // namespace

std::string level_run_state(engine::Scene& scene) {
  GamePlayDesign* c = controller_of(scene);
  return c ? state_of(*c) : std::string();
}

std::optional<nlohmann::json> read_level_run(engine::Scene& scene) {
  GamePlayDesign* found = controller_of(scene);
  if (!found) return std::nullopt;
  const GamePlayDesign& c = *found;
  using Bike = state::Motorcycle_ControllerStatics;
  const engine::Store& store = state::store();

  nlohmann::json panels = nlohmann::json::array();
  const std::pair<const char*, const engine::Ref<engine::GameObject>*> named[] = {
      {"LevelPausePanel", &c.LevelPausePanel},
      {"SaveMePanel", &c.SaveMePanel},
      {"LevelFailPanel", &c.LevelFailPanel},
      {"LevelCompletePanel", &c.LevelCompletePanel},
      {"NotEnoughText", &c.NotEnoughText},
  };
  for (auto& [name, ref] : named)
    if (is_shown(*ref)) panels.push_back(name);

  nlohmann::json complete = nlohmann::json::object();
  const std::pair<const char*, const engine::Ref<engine::ui::Text>*> texts[] = {
      {"levelNo", &c.levelNo},       {"LevelCompleteScore", &c.LevelCompleteScore},
      {"BFCount", &c.BFCount},       {"BFScore", &c.BFScore},
      {"FFCount", &c.FFCount},       {"FFScore", &c.FFScore},
      {"timeVlue", &c.timeVlue},     {"timeScore", &c.timeScore},
      {"coinsScore", &c.coinsScore}, {"totalScore", &c.totalScore},
  };
  for (auto& [name, ref] : texts) complete[name] = text_or_null(*ref);

  return nlohmann::json{
      {"level", MainMenu::CurrentLevel},
      {"mode", mode_of_level(MainMenu::CurrentLevel)},
      {"bike", MainMenu::CurrentBike},
      {"state", state_of(c)},
      {"countdown", c.StartTimer},
      {"clock", text_or_null(c.GameTimerText)},
      {"time", c.GameStartTimer},
      {"timeS", GamePlayDesign::timeS},
      {"finish", state::BodyTriggerStatics::finish},
      {"crash", Bike::crash},
      {"stars", state::BodyTriggerStatics::Star},
      {"flips", {{"back", Bike::bFlip}, {"front", Bike::fFlip}}},
      {"lives", MainMenu::Currentlives},
      {"checkpoint", GamePlayDesign::isCheckPointCollected},
      {"coins", state::keys::get(store, state::keys::coins)},
      {"totalRewardInLevel", state::keys::get(store, state::keys::totalRewardInLevel)},
      {"levels", state::keys::get(store, state::keys::levels)},
      {"panels", panels},
      {"completePanel", complete},
  };
}

}  // namespace game
