#pragma once
// Suspension tuning: a bike file gives the natural frequency of the sprung bike on each fork; the
// fork's slider spring is rated between the frame and the fork alone, so it is scaled up to match.
#include "engine/physics/slider_joint.h"
#include "game/bike/bike_def.h"

namespace game {

/// Mass of the whole machine with its rider, kg.
float bike_mass(const BikeDef& def);
/// The spring for a fork of `fork_mass` that carries `share` (0..1) of the bike, so that share
/// bounces at def.spring_hz with def.spring_damping.
engine::JointSpring fork_spring(const BikeDef& def, float fork_mass, float share);

}  // namespace game
