#pragma once
// Spectators: tiers of low-poly people facing the track, each with a head, a body and both arms
// up, the arms waving out of step with their neighbours'. The finish has a stand of them, and one
// level has a crowd at the start too.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/level/level_layout.h"

namespace game {

/// The level whose start has a crowd (its cheering plays through the countdown).
inline constexpr int kStartCrowdLevel = 3;

struct CrowdDef {
  int tiers = 3;
  int per_tier = 10;
  float spacing = 1.1f;    ///< metres between neighbours
  float tier_rise = 0.8f;  ///< each tier this much higher...
  float tier_step = 1.4f;  ///< ...and this much further back
  float footing = 0.0f;    ///< how far the stand's legs reach below its first tier
  int seed = 0;            ///< picks shirts and skin tones
};

/// A stand of `def` under `parent` at local `at` (the front of its first tier, left end). Its
/// animator makes the arms wave from the start.
engine::GameObject& build_crowd(engine::Scene& scene, engine::GameObject& parent, const std::string& name, glm::vec3 at,
                                const CrowdDef& def);

/// Where along the course the start crowd stands (x from, x to), for the props to keep clear.
glm::vec2 start_crowd_span(const LevelLayout& layout);
/// The start crowd of `layout` when its level has one.
void build_start_crowd(engine::Scene& scene, engine::GameObject& root, const LevelLayout& layout);

}  // namespace game
