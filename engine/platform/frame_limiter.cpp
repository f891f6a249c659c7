#include "engine/platform/frame_limiter.h"

#include <chrono>
#include <thread>

namespace engine {

FrameLimiter::FrameLimiter(double max_fps, const Clock* clock) : max_fps_(max_fps), clock_(clock) {}

double FrameLimiter::frame_done(double now) {
  if (max_fps_ <= 0.0) {
    next_ = -1.0;
    return 0.0;
  }
  const double period = 1.0 / max_fps_;
  if (next_ < 0.0 || now >= next_) {
    // First frame, or one that ran late: the next one is due a full period from now.
    next_ = now + period;
    return 0.0;
  }
  const double wait = next_ - now;
  next_ += period;
  return wait;
}

void FrameLimiter::wait() {
  const double now = clock_ ? clock_->now() : steady_.now();
  const double seconds = frame_done(now);
  if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
