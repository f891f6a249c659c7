/*
 * Drives the frame loop: it works out the frame's times, runs the input hook and posted events,
 * then takes the active scene through starts, fixed steps and updates. Game time feeds an
 * accumulator that is paid out in fixed steps, while a live hold token sets it to zero. The
 * constructor makes the runtime current and the destructor brings back the previous one, so nested
 * runtimes must end in reverse order.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(Clock* clock)
    : owned_clock_(clock ? nullptr : std::make_unique<SteadyClock>()),
      clock_(clock ? clock : owned_clock_.get()),
      start_(clock_->now()),
      scenes_(*this),
      previous_(g_current) {
  g_current = this;
}

Runtime::~Runtime() {
  g_current = this;  // scene teardown may still ask for the current runtime
  scenes_.unload_all();
  services_.clear();
  g_current = previous_;
}

Runtime& Runtime::current() {
  assert(g_current && "no engine::Runtime exists");
  return *g_current;
}

Runtime* Runtime::current_or_null() { return g_current; }

void Runtime::post(std::function<void()> event) {
  std::lock_guard lock(posted_mutex_);
  posted_.push_back(std::move(event));
}

std::shared_ptr<void> Runtime::hold_game() {
  auto token = std::make_shared<char>(0);
  holds_.push_back(token);
  return token;
}

bool Runtime::game_held() const {
  return std::any_of(holds_.begin(), holds_.end(), [](const std::weak_ptr<void>& h) { return !h.expired(); });
}

void Runtime::frame(double real_dt) {
  in_frame_ = true;
  real_dt = std::max(0.0, real_dt);
  std::erase_if(holds_, [](const std::weak_ptr<void>& h) { return h.expired(); });
  const bool held = !holds_.empty();
  const double now = realtime();
  // The stretch since the last frame counts as held when the game is held at this frame's start,
  // as this frame's game time does.
  if (held) held_realtime_ += now - last_realtime_;
  last_realtime_ = now;
  time_.held = held;
  time_.unscaled_delta_time = real_dt;
  time_.delta_time = held ? 0.0 : real_dt * time_.time_scale;
  time_.realtime = now;
  // With frames at 10 s and 12 s, the second one held, held_realtime_ grows by 2 and this stays at
  // 10.
  time_.play_realtime = now - held_realtime_;
  ++time_.frame_count;

  scenes_.begin_frame();
  if (input_hook_) input_hook_();

  std::vector<std::function<void()>> events;
  {
    // Events run after the lock is dropped, so one that calls post() does not deadlock; what it
    // posts waits for the next frame.
    std::lock_guard lock(posted_mutex_);
    events.swap(posted_);
  }
  for (auto& e : events) e();

  if (Scene* scene = scenes_.active()) {
    scene->run_starts();
    accumulator_ = std::min(accumulator_ + time_.delta_time, Time::fixed_delta_time * Time::max_fixed_steps_per_frame);
    // The small tolerance lets a sum that rounding left just short of a step still count as one.
    while (accumulator_ + 1e-9 >= Time::fixed_delta_time) {
      accumulator_ -= Time::fixed_delta_time;
      time_.fixed_time += Time::fixed_delta_time;
      ++time_.fixed_step_count;
      time_.in_fixed_step = true;
      scene->run_fixed_step(Time::fixed_delta_time);
      time_.in_fixed_step = false;
      // A step may have changed the active scene; the old one then gets no further steps.
      if (scenes_.active() != scene) break;
    }
  }
  time_.time += time_.delta_time;
  if (Scene* scene = scenes_.active()) {
    scene->run_starts();
    scene->run_update();
    scene->run_scheduled();
    scene->run_late_update();
    scene->flush();
  }
  scenes_.end_frame();
  in_frame_ = false;
}

}  // namespace engine
