#pragma once
// Keeps frames at most 1/max_fps apart. Under Xvfb (and with vsync off) swapping never blocks, so
// without this the loop would spin a core flat out.
#include "engine/core/clock.h"

namespace engine {

class FrameLimiter {
 public:
  /// `clock` is not owned; nullptr uses the steady system clock. max_fps <= 0 disables it.
  explicit FrameLimiter(double max_fps = 60.0, const Clock* clock = nullptr);

  void set_max_fps(double max_fps) { max_fps_ = max_fps; }
  double max_fps() const { return max_fps_; }

  /// Seconds to wait at time `now` so that this frame ends on schedule; also books the frame.
  /// A frame that ran late resets the schedule instead of rushing the next ones.
  double frame_done(double now);
  /// frame_done() on the clock, then sleeps that long.
  void wait();

 private:
  double max_fps_;
  const Clock* clock_;
  SteadyClock steady_;
  double next_ = -1.0;  ///< when the next frame may end; < 0 before the first frame
};

}  // namespace engine
