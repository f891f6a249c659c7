#pragma once
// The run in the level scene as JSON, for the headless runner's "level" section.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace game {

/// The run's state: level, mode, bike, state ("countdown", "riding", "crashed", "continue",
/// "failed", "paused", "finishing", "complete"), countdown, the clock as shown and `timeS`,
/// finish, crash, stars, flips, lives, coins, the panels shown and the complete panel's texts.
/// Nothing when `scene` has no level controller.
std::optional<nlohmann::json> read_level_run(engine::Scene& scene);

/// The state name alone ("" without a level controller).
std::string level_run_state(engine::Scene& scene);

}  // namespace game
