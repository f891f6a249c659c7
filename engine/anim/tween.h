#pragma once
// Tweens: move, rotate or scale an object from where it is to a target over a duration, with an
// easing curve, once or back and forth. A tween is a component on the object it moves; it runs on
// game time (stops while the time scale is 0) unless told otherwise and removes itself when done.
// A new tween of the same kind on an object replaces the one running.
#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/easing.h"
#include "engine/core/component.h"

namespace engine::anim {

enum class TweenKind { move, rotate, scale };
/// How a rotation reaches its target angles: through every degree between the two numbers
/// (exact, so 0 to 720 is two turns), or the short way round on each axis (shortest, so 0 to 350
/// is −10 degrees). Either way the object ends at the target's orientation.
enum class RotateMode { exact, shortest };

class Tween : public Component {
 public:
  TweenKind kind = TweenKind::move;
  /// Local position, local Euler angles (degrees) or local scale at the start and the end.
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float duration = 1.0f;
  Ease curve = Ease::linear;
  /// 0: play once. -1: back and forth for ever. n > 0: n legs back and forth after the first.
  int ping_pong_legs = 0;
  bool unscaled_time = false;
  float delay = 0.0f;

  Tween& set_ease(Ease e) {
    curve = e;
    return *this;
  }
  /// Back and forth: `legs` more legs after the first, -1 for ever.
  Tween& set_ping_pong(int legs = -1) {
    ping_pong_legs = legs;
    return *this;
  }
  Tween& set_delay(float seconds) {
    delay = seconds;
    return *this;
  }
  Tween& set_unscaled(bool unscaled = true) {
    unscaled_time = unscaled;
    return *this;
  }
  /// Runs once when the tween ends (never for an endless ping-pong).
  Tween& set_on_complete(std::function<void()> fn) {
    on_complete_ = std::move(fn);
    return *this;
  }

  /// Seconds played so far (after the delay).
  float elapsed() const { return elapsed_; }
  bool finished() const { return finished_; }
  /// Stops where it is and removes the tween; no completion call.
  void cancel();

  void update() override;

 private:
  void apply(float fraction);
  std::function<void()> on_complete_;
  float elapsed_ = 0.0f;
  float waited_ = 0.0f;
  bool finished_ = false;
};

/// Rotates `object` from its local Euler angles to `to_euler` (degrees) over `seconds`.
Tween& tween_rotate(GameObject& object, const glm::vec3& to_euler, float seconds, RotateMode mode = RotateMode::exact);
/// Scales `object` from its local scale to `to` over `seconds`.
Tween& tween_scale(GameObject& object, const glm::vec3& to, float seconds);
/// Moves `object` from its local position to `to` (local) over `seconds`.
Tween& tween_move(GameObject& object, const glm::vec3& to, float seconds);
/// Cancels every tween on `object`.
void cancel_tweens(GameObject& object);
/// True while a tween runs on `object`.
bool is_tweening(const GameObject& object);

}  // namespace engine::anim
