#pragma once
// SideFollow: the side view, the player's other choice of level camera. It looks straight at the
// course plane from a fixed depth, following the target's x and y as CameraFollow2D does, with a
// look-ahead in the direction of travel so more of the road ahead than behind is in the picture.
// It takes its target and its track-piece changes from the SmoothFollow on the same camera (which
// the bike and the track pieces talk to, and which stays switched off while the side view runs):
// that follow's `distance` sets the depth (a piece that pulls the chase camera back pulls this one
// back too) and its `heightDamping` the rate at which the height follows.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class SideFollow : public engine::Component {
 public:
  float depth_per_distance = 1.9f;  ///< depth from the course plane per metre of the follow's distance
  float lead_seconds = 0.8f;        ///< the look-ahead: this much of the travel ahead
  /// The look-ahead stops where the target is this share of the half-width from the middle, so at
  /// speed the bike rides near the picture's trailing edge with the road ahead over the rest.
  float max_lead_share = 0.55f;
  float lead_damping = 1.5f;    ///< per second: how soon the look-ahead follows a change of speed
  float lift = 0.6f;            ///< the camera stays this far above the target, metres
  float field_of_view = 40.0f;  ///< vertical, degrees

  void late_update() override;

 private:
  bool seen_ = false;
  glm::vec3 last_{0.0f};
  float lead_ = 0.0f;
};

}  // namespace game
