#pragma once
// Scenery that waves, sways or ripples only needs its pose written while a camera could show
// it. This sits on such a prop, beside the clip player that moves it, and keeps that player
// posing while the prop lies inside (or near) the view of any camera of the scene; the clip's
// clock runs on meanwhile, so whenever it is seen it stands exactly as it would have. The prop
// must stay where it is built.
#include <glm/glm.hpp>

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PoseWhileSeen : public engine::Component {
 public:
  engine::Ref<engine::anim::ClipPlayer> player;
  /// Metres beyond the prop's drawn bounds that count as seen (what a camera moves in a frame,
  /// with room to spare).
  float margin = 8.0f;

  void start() override;
  // Late, after the cameras have moved for the frame, so the pose written is the one drawn.
  void late_update() override;

 private:
  glm::vec3 centre_{0.0f};
  float radius_ = 0.0f;
};

}  // namespace game
