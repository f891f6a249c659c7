#pragma once
// How fast to ride for the moving pieces ahead, the way a player takes them: flat out where
// nothing moves, and over a lift whose motion is over before the bike is at its deck's far end;
// before a piece that carries the bike longer, slow down to stop on its deck with room to spare,
// hold still on the brake while it carries the bike, and ride off once its motion is over and it
// lines up; before a gap that a piece is still swinging or rising into, or a
// carrier that is not where it can be ridden onto, wait on the brake.
#include <vector>

#include <glm/vec2.hpp>

#include "tools/rider/movers.h"

namespace rider {

/// What the rider does with the throttle and the brake.
enum class Pace { flat_out, coast, brake };

/// How the rider judges stopping: the braking it counts on (m/s²) and the room it leaves
/// between the bike and a deck's far end (m).
struct StopJudgement {
  float braking = 2.5f;
  float room = 2.4f;
};

/// The pace for a bike at `position` moving at `velocity` with `movers` in sight.
Pace choose_pace(glm::vec2 position, glm::vec2 velocity, const std::vector<Mover>& movers,
                 const StopJudgement& judge = {});

}  // namespace rider
