#pragma once
// The bike's state as JSON for the headless runner's report.
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace game {

/// position [x, y], speed (m/s of the frame), angle (frame's z rotation, degrees in [0, 360)),
/// onGround, inAir, crash, crashed, isControllable, score, bFlip, fFlip, flip, nitro (gauge fill),
/// isNos and pitch of the first active bike in `scene`; nothing when the scene has none.
std::optional<nlohmann::json> read_bike_report(engine::Scene& scene);

}  // namespace game
