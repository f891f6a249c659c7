#pragma once
// Scenery that waves, spins or ripples only needs its pose written while a camera could show it.
// PoseWhileSeen sits beside such a clip player, on the same object, and lets it pose only while
// what the object draws lies inside (or near) the view of an enabled camera of the scene. The
// clip's clock, events and rules run on meanwhile, so whenever it is seen it stands exactly as it
// would have. One test a frame serves them all: at the scene's frame end, after every camera has
// moved for the frame and before the frame is drawn.
//
// What the object draws is measured in the world when it is first tested after being shown, so
// the object must stay where it is while shown; its parts may move about within the margin.
// Only for poses nothing else reads: a clip that moves a body, a collider or a trigger must
// keep posing every frame, so this never goes beside one.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Frustum;
}

namespace engine::anim {

class PoseWhileSeen final : public Component {
 public:
  PoseWhileSeen() = default;
  PoseWhileSeen(const PoseWhileSeen& other);

  /// Metres beyond the drawn bounds that still count as seen: room for what the clip moves its
  /// parts beyond the bounds they had when measured.
  float margin = 8.0f;

  /// Whether a camera could see it at the last frame's end (true until first tested).
  bool seen() const { return seen_; }

  /// Lets the player pose while one of `views` may see the object, holds it back otherwise: the
  /// frame end's test.
  void look(const std::vector<Frustum>& views);

  /// Joins the frame's test, to be measured at its next one.
  void on_enable() override;
  /// Leaves the frame's test; the player poses every frame again.
  void on_disable() override;

 private:
  void measure();

  Ref<ClipPlayer> player_;
  // A sphere round everything the object and its children draw, in the world.
  glm::vec3 centre_{0.0f};
  float radius_ = 0.0f;
  bool measured_ = false;
  bool seen_ = true;
  std::size_t slot_ = static_cast<std::size_t>(-1);  // in the scene's list of them
};

}  // namespace engine::anim
