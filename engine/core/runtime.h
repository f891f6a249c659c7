#pragma once
// Runtime: the clock, time, scene manager, services and the frame loop. One frame runs:
//   begin (scene loads due) → input hook → posted events → starts →
//   fixed steps (fixed_update, systems' fixed_step, flush) → starts → update →
//   invokes and sequences → late_update → systems' frame_end → flush → end (pending loads).
// Rendering is the caller's, after frame(). There is one current Runtime per process at a time.
//
// While something holds the game (a full-screen ad on show) the game stands still: game time,
// fixed steps, game-time invokes and waits and real-time waits stop, whatever the time scale;
// frames, input, posted events, every update and unscaled time go on, so the interface works.
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

class Runtime {
 public:
  /// Uses `clock` (not owned) when given, else the system's steady clock.
  explicit Runtime(Clock* clock = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();
  static Runtime* current_or_null();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Clock& clock() const { return *clock_; }
  /// Seconds on the real clock since this runtime was made.
  double realtime() const { return clock_->now() - start_; }
  SceneManager& scenes() { return scenes_; }
  Scene* active_scene() const { return scenes_.active(); }
  bool in_frame() const { return in_frame_; }

  /// Runs one frame of `real_dt` seconds (scaled by the time scale for game time).
  void frame(double real_dt);
  /// Called first in every frame: the platform or the script runner samples input here.
  void set_input_hook(std::function<void()> hook) { input_hook_ = std::move(hook); }

  /// Queues `event` to run on the main thread at the start of the next frame. Safe from any thread.
  void post(std::function<void()> event);

  /// Whether the game's window has the keyboard focus (always true headless unless told).
  void set_focused(bool focused) {
    if (focused_ && !focused) ++focus_losses_;
    focused_ = focused;
  }
  bool focused() const { return focused_; }
  /// How often the focus was lost since start: a script compares it with the count it last saw.
  unsigned focus_losses() const { return focus_losses_; }

  /// Holds the game still for as long as the returned token lives (from the next frame on).
  /// Dropping the token lets it run again; the runtime may go first.
  [[nodiscard]] std::shared_ptr<void> hold_game();
  /// True while a hold token lives.
  bool game_held() const;

  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  /// Services (store, input, audio, ads ...) registered by the app, found by type.
  template <class T>
  T& set_service(std::shared_ptr<T> service) {
    T& ref = *service;
    for (auto& [type, s] : services_)
      if (type == std::type_index(typeid(T))) {
        s = std::move(service);
        return ref;
      }
    services_.emplace_back(typeid(T), std::move(service));
    return ref;
  }
  template <class T>
  T* service() const {
    for (auto& [type, s] : services_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
  }

 private:
  std::unique_ptr<Clock> owned_clock_;
  Clock* clock_;
  double start_;
  Time time_;
  double accumulator_ = 0.0;
  std::vector<std::weak_ptr<void>> holds_;
  double held_realtime_ = 0.0;  // real seconds spent held, up to the last frame's start
  double last_realtime_ = 0.0;
  SceneManager scenes_;
  std::function<void()> input_hook_;
  bool focused_ = true;
  unsigned focus_losses_ = 0;
  std::mutex posted_mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
  bool in_frame_ = false;
  bool quit_requested_ = false;
  Runtime* previous_;
};

}  // namespace engine
