// The finish routine, 0.7 s after the rider crosses the line: the level's progress, the reward
// and the figures of the complete panel.
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/body_trigger.h"
#include "game/level/game_play_design.h"
#include "game/level/level_rules.h"
#include "game/state/keys.h"
#include "game/state/shared_state.h"
#include "game/state/store.h"

namespace game {

namespace {

void write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

void BodyTrigger::enableFinishDialog() {
  // The bike no longer brakes for itself once it is out of control: lock the rear wheel. The
  // bike is looked up through the parents, so a bike riding on a ship is found as well.
  if (auto* bike = game_object().get_component_in_parent<Motorcycle_Controller>())
    if (bike->rearWheel) bike->rearWheel->set_freeze_rotation(true);

  const int level = state::shared.menu.CurrentLevel;
  engine::Store& store = state::store();
  // The level's progress, its stars and its coins reach the file together or not at all.
  engine::Store::Transaction finish(store);
  state::keys::set(store, state::keys::levels,
                   rules::levels_after_finish(state::keys::get(store, state::keys::levels), level));

  GamePlayDesign* controller = nullptr;
  if (engine::GameObject* scripts = scene().find_with_tag("scripts"))
    controller = scripts->get_component<GamePlayDesign>();
  if (controller) controller->LevelComplete();

  const rules::FinishReward r =
      rules::finish_reward(level, state::shared.bike.bFlip, state::shared.bike.fFlip, state::shared.level.timeS);
  state::keys::set(store, state::keys::coins, state::keys::get(store, state::keys::coins) + r.total);
  state::keys::set(store, state::keys::totalRewardInLevel, r.total);

  if (!controller) return;
  GamePlayDesign& c = *controller;
  write(c.levelNo, std::to_string(level));
  write(c.LevelCompleteScore, std::to_string(r.level_bonus));
  write(c.BFCount, std::to_string(r.back_flips));
  write(c.BFScore, std::to_string(r.back_flip_bonus));
  write(c.FFCount, std::to_string(r.front_flips));
  write(c.FFScore, std::to_string(r.front_flip_bonus));
  write(c.timeVlue, std::to_string(r.seconds) + "s");
  // The panel shows the time bonus that was credited, so its figures add up to the total.
  write(c.timeScore, std::to_string(r.time_bonus));
  write(c.coinsScore, std::to_string(Star));
  write(c.totalScore, std::to_string(r.total));
}

}  // namespace game
