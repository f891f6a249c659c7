#pragma once
// The bike's state as JSON for the headless runner's report.
#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace game {

/// position, speed (m/s of the frame), angle (frame's z rotation, degrees in [0, 360)), onGround,
/// inAir, crash, crashed, isControllable, score, bFlip, fFlip and nitro (gauge fill) of the first
/// active bike in `scene`; null when the scene has none.
nlohmann::json bike_report(const engine::Scene& scene);

}  // namespace game
