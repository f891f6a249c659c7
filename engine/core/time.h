#pragma once
// Frame and game time as the scripts see it.
#include <cstdint>

namespace engine {

struct Time {
  static constexpr double fixed_delta_time = 1.0 / 60.0;
  /// At most this many fixed steps run in one frame; the rest of a long frame is dropped.
  static constexpr int max_fixed_steps_per_frame = 8;

  double time = 0.0;        ///< game time in seconds, scaled
  double delta_time = 0.0;  ///< scaled duration of the current frame
  double unscaled_delta_time = 0.0;
  double fixed_time = 0.0;  ///< game time of the current fixed step
  double realtime = 0.0;    ///< seconds on the real clock since the runtime started
  /// Seconds on the real clock the game has run, the stretches it was held left out; real-time
  /// waits count on it.
  double play_realtime = 0.0;
  double time_scale = 1.0;
  std::uint64_t frame_count = 0;
  std::uint64_t fixed_step_count = 0;
  bool in_fixed_step = false;
  /// The game stands still this frame (Runtime::hold_game): no game time, no fixed step.
  bool held = false;
};

}  // namespace engine
