#include "app/play/timedemo.h"

#include <time.h>

#include <cstdio>
#include <ostream>

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_loop.h"

namespace app {

namespace {
double seconds_of(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

void Timedemo::configure(engine::DesktopOptions& desktop, int frames) {
  desktop.window.vsync = false;
  desktop.window.max_fps = 0.0;
  desktop.max_frames = frames;
  desktop.always_redraw = true;  // every frame drawn whole, changed or not
  desktop.before_frame = [this] { frame_started(); };
}

void Timedemo::frame_started() {
  // The clock's step is the whole frame time: the ride does not depend on the drawing speed.
  clock_.advance(engine::Time::fixed_delta_time);
  if (++frame_ == 2) {
    wall_start_ = seconds_of(CLOCK_MONOTONIC);
    cpu_start_ = seconds_of(CLOCK_PROCESS_CPUTIME_ID);
  }
}

void Timedemo::drive() {
  if (frame_ == kThrottleFrame) input_.key_down("Up");
}

void Timedemo::print(std::ostream& out) const {
  // From the start of frame 2 to the end of the loop: every frame but the first.
  const double wall = seconds_of(CLOCK_MONOTONIC) - wall_start_;
  const double cpu = seconds_of(CLOCK_PROCESS_CPUTIME_ID) - cpu_start_;
  const int frames = frame_ - 1;
  if (frames <= 0 || wall <= 0.0) {
    out << "timedemo: too few frames to measure\n";
    return;
  }
  char line[200];
  std::snprintf(line, sizeof line, "timedemo: %d frames, %.2f s, %.1f fps, %.1f ms CPU per frame\n", frames, wall,
                frames / wall, 1000.0 * cpu / frames);
  out << line;
}

}  // namespace app
