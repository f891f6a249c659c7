#pragma once
// The timedemo: a level ridden in a window as fast as the machine draws it. Every frame is one
// fixed 1/60 s of game time on a hand-stepped clock, so the ride is the same whatever the frame
// rate; the throttle is held from the end of the countdown. At the end it prints frames, seconds,
// frames per second and CPU milliseconds per frame (every thread of the process, the GL's too).
#include <iosfwd>

namespace engine {
class Input;
class ManualClock;
struct DesktopOptions;
}  // namespace engine

namespace app {

class Timedemo {
 public:
  /// Frames drawn when --frames is not given: the countdown and about ten seconds of riding.
  static constexpr int kDefaultFrames = 900;
  /// The frame the throttle goes down: the countdown ("3, 2, 1, GO!") is over by then.
  static constexpr int kThrottleFrame = 300;

  Timedemo(engine::ManualClock& clock, engine::Input& input) : clock_(clock), input_(input) {}

  /// Unlimited frame rate, no vsync, `frames` frames, and the clock stepped before each frame.
  void configure(engine::DesktopOptions& desktop, int frames);
  /// Called where the frame's input is applied: holds the throttle once the countdown is over.
  void drive();
  /// The figures of the drawn frames after the first (which compiles and uploads everything).
  void print(std::ostream& out) const;

 private:
  void frame_started();

  engine::ManualClock& clock_;
  engine::Input& input_;
  int frame_ = 0;
  double wall_start_ = 0.0, cpu_start_ = 0.0;
};

}  // namespace app
