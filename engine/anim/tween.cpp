/*
 * Changes an object's position, rotation or scale over time, each change being a component that
 * removes itself at the end. tween_move() and its siblings read the start value and call start(),
 * which cancels a running tween of the same kind; update() then counts the delay, works out the
 * fraction and hands it to apply(). finished_ makes update(), start() and is_tweening() pass over
 * a tween that is done.
 */
#include "engine/anim/tween.h"

#include <cmath>

#include "engine/anim/body_mover.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine::anim {

// Leaves the object at its present pose and does not call on_complete_.
void Tween::cancel() {
  if (finished_) return;
  finished_ = true;
  scene().destroy(*this);
}

void Tween::apply(float fraction) {
  const glm::vec3 value = from + (to - from) * ease(curve, fraction);
  GameObject& object = game_object();
  Transform& t = object.transform();
  const Time& time = runtime().time();
  const double dt = unscaled_time ? time.unscaled_delta_time : time.delta_time;
  switch (kind) {
    case TweenKind::move: apply_local_pose(object, value, t.local_rotation(), dt); break;
    case TweenKind::rotate: apply_local_pose(object, t.local_position(), quat_from_euler(value), dt); break;
    case TweenKind::scale: t.set_local_scale(value); break;
  }
}

void Tween::update() {
  if (finished_) return;
  const Time& time = runtime().time();
  float dt = static_cast<float>(unscaled_time ? time.unscaled_delta_time : time.delta_time);
  if (waited_ < delay) {
    waited_ += dt;
    if (waited_ < delay) return;
    // The excess counts as play time: with a 0.5 s delay and 0.45 s waited, a 0.1 s step carries
    // over 0.05 s.
    dt = waited_ - delay;
  }
  elapsed_ += dt;
  if (duration <= 0.0f) {
    apply(1.0f);
  } else {
    // With 2 s legs and ping_pong_legs = 1, 3.5 s is 1.75 legs: leg 1 runs back, so the fraction
    // is 0.25.
    const float legs = elapsed_ / duration;  // legs played, fractional
    const bool endless = ping_pong_legs < 0;
    const float total = static_cast<float>(1 + (endless ? 0 : ping_pong_legs));
    if (endless || legs < total) {
      const float leg = std::floor(legs);
      const float f = legs - leg;
      // Even legs run from → to, odd legs back again.
      apply(static_cast<long long>(leg) % 2 == 0 ? f : 1.0f - f);
      return;
    }
    // An even number of extra legs ends on a forward leg, at `to`; an odd one ends at `from`.
    apply(ping_pong_legs % 2 == 0 ? 1.0f : 0.0f);
  }
  finished_ = true;
  // Moved out before destroy(), as the member goes with the tween. It is called last, so the
  // handler can start a new tween without this one being cancelled.
  auto done = std::move(on_complete_);
  scene().destroy(*this);
  if (done) done();
}

namespace {
Tween& start(GameObject& object, TweenKind kind, const glm::vec3& from, const glm::vec3& to, float seconds) {
  for (Tween* running : object.get_components<Tween>())
    if (running->kind == kind && !running->finished()) running->cancel();
  Tween& t = object.add_component<Tween>();
  t.kind = kind;
  t.from = from;
  t.to = to;
  t.duration = seconds;
  return t;
}
}  // namespace

Tween& tween_rotate(GameObject& object, const glm::vec3& to_euler, float seconds, RotateMode mode) {
  const glm::vec3 from = object.transform().local_euler_angles();
  glm::vec3 to = to_euler;
  if (mode == RotateMode::shortest) {
    // Each axis turns by the difference brought into [-180, 180).
    for (int axis = 0; axis < 3; ++axis) {
      // From 350 to 10 the difference of -340 wraps to 20, so the target becomes 370. Outside this
      // mode to_euler is used as given: 0 to 720 makes two turns.
      const float turn = std::fmod(to_euler[axis] - from[axis], 360.0f);
      const float wrapped = turn >= 180.0f ? turn - 360.0f : (turn < -180.0f ? turn + 360.0f : turn);
      to[axis] = from[axis] + wrapped;
    }
  }
  return start(object, TweenKind::rotate, from, to, seconds);
}

Tween& tween_scale(GameObject& object, const glm::vec3& to, float seconds) {
  return start(object, TweenKind::scale, object.transform().local_scale(), to, seconds);
}

Tween& tween_move(GameObject& object, const glm::vec3& to, float seconds) {
  return start(object, TweenKind::move, object.transform().local_position(), to, seconds);
}

void cancel_tweens(GameObject& object) {
  for (Tween* t : object.get_components<Tween>()) t->cancel();
}

// A tween still waiting out its delay counts too.
bool is_tweening(const GameObject& object) {
  for (Tween* t : object.get_components<Tween>())
    if (!t->finished()) return true;
  return false;
}

}  // namespace engine::anim
