#pragma once
// TrackPiece: one prop or hazard of a level file's `pieces` list, as data.
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace game {

/// A prop or hazard on the course, built by the track-piece builder for its `type`. The whole
/// JSON object is kept so each piece reads its own parameters.
struct TrackPiece {
  std::string type;
  glm::vec2 position{0.0f};
  nlohmann::json params;
};

}  // namespace game
