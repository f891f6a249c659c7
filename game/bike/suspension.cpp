#include "game/bike/suspension.h"

#include <cmath>

namespace game {

float bike_mass(const BikeDef& def) {
  return def.frame_mass + 2.0f * (def.fork_mass + def.wheel_mass) + def.rider_mass;
}

engine::JointSpring fork_spring(const BikeDef& def, float fork_mass, float share) {
  // The slider's spring is rated for the reduced mass of frame and fork; stiffness goes with the
  // mass at a given frequency, so the frequency goes with its square root (and so does the
  // damping ratio, to keep the same damping force).
  const float reduced = def.frame_mass * fork_mass / (def.frame_mass + fork_mass);
  const float carried = share * bike_mass(def);
  return {def.spring_hz * std::sqrt(carried / reduced), def.spring_damping * std::sqrt(carried / reduced)};
}

}  // namespace game
