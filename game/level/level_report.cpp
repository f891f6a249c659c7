/*
 * Builds a snapshot of the run from the level controller, the shared state and the store, without
 * changing any of them. Both entry points look up the controller in the same way and take the
 * state name from the same helper, so the short and the full form agree when read at the same
 * moment. A scene without a controller gives an empty result instead of a report with made-up
 * values.
 */
#include "game/level/level_report.h"

#include "game/level/game_play_design.h"
#include "game/level/level_layout.h"
#include "game/state/keys.h"
#include "game/state/shared_state.h"
#include "game/state/store.h"

namespace game {

namespace {

// The object tagged "scripts" is tried first. If there is none, or it does not carry the
// controller, the whole scene is searched, and null comes back only when that fails too.
GamePlayDesign* controller_of(engine::Scene& scene) {
  if (engine::GameObject* scripts = scene.find_with_tag("scripts"))
    if (auto* c = scripts->get_component<GamePlayDesign>()) return c;
  return scene.find_component<GamePlayDesign>();
}

// An unset reference becomes JSON null, which keeps it distinct from a text that is present but
// empty.
nlohmann::json text_or_null(const engine::Ref<engine::ui::Text>& text) {
  return text ? nlohmann::json(text->text) : nlohmann::json(nullptr);
}

// The first match wins, so the order is the rule. Panels come before the flags: a crashed run with
// the continue offer open reads "continue", and a finished one reads "finishing" only until the
// complete panel is up.
std::string state_of(const GamePlayDesign& c) {
  if (is_shown(c.LevelCompletePanel)) return "complete";
  if (is_shown(c.LevelFailPanel)) return "failed";
  if (is_shown(c.LevelPausePanel)) return "paused";
  if (is_shown(c.SaveMePanel)) return "continue";
  if (state::shared.rider.finish) return "finishing";
  if (state::shared.bike.crash) return "crashed";
  // Zero still counts as countdown; only a negative timer lets the run read "riding".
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
  const engine::Store& store = state::store();

  nlohmann::json panels = nlohmann::json::array();
  const std::pair<const char*, const engine::Ref<engine::GameObject>*> named[] = {
      {"LevelPausePanel", &c.LevelPausePanel}, {"SaveMePanel", &c.SaveMePanel},
      {"LevelFailPanel", &c.LevelFailPanel},   {"LevelCompletePanel", &c.LevelCompletePanel},
      {"NotEnoughText", &c.NotEnoughText},
  };
  // Several panels can be listed at once, while the state names just the topmost in its order.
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
  // Every text gets its key even while the complete panel is hidden, so the object's shape stays
  // the same.
  for (auto& [name, ref] : texts) complete[name] = text_or_null(*ref);

  // "clock" is the text on screen, or null, while "time" is the controller's own number, so the
  // two can be compared.
  return nlohmann::json{
      {"level", state::shared.menu.CurrentLevel},
      {"mode", mode_of_level(state::shared.menu.CurrentLevel)},
      {"bike", state::shared.menu.CurrentBike},
      {"state", state_of(c)},
      {"countdown", c.StartTimer},
      {"clock", text_or_null(c.GameTimerText)},
      {"time", c.GameStartTimer},
      {"timeS", state::shared.level.timeS},
      {"finish", state::shared.rider.finish},
      {"crash", state::shared.bike.crash},
      {"stars", state::shared.rider.Star},
      {"flips", {{"back", state::shared.bike.bFlip}, {"front", state::shared.bike.fFlip}}},
      {"lives", state::shared.menu.Currentlives},
      {"checkpoint", state::shared.level.isCheckPointCollected},
      {"coins", state::keys::get(store, state::keys::coins)},
      {"totalRewardInLevel", state::keys::get(store, state::keys::totalRewardInLevel)},
      {"levels", state::keys::get(store, state::keys::levels)},
      {"panels", panels},
      {"completePanel", complete},
  };
}

}  // namespace game
