// How the road reads on each course given (levels, or 0 for the test track), on every bike, in a
// 16:9 and a 4:3 window 720 pixels tall, in the chase view and the side view: the bike's height on
// screen and how far ahead the riding line is on screen and clear of the controls, against the
// 2 s the bike covers at its top speed. Measured at the start and then every second of a run by
// the player model; the worst moment of the run is printed.
//   view_check [COURSE...]     (levels 1, 5 and 10 when none is given)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "game/state/keys.h"
#include "tools/feel/feel_targets.h"
#include "tools/rider/course_run.h"
#include "tools/view/view_lab.h"

namespace {

struct Worst {
  view::ViewFigures start;
  float least_px = 1e9f, least_clear = 1e9f;
  std::string blocked, under;
  int samples = 0, clear_samples = 0;
  void add(const view::ViewFigures& f, float min_px) {
    ++samples;
    if (f.ok(min_px) || (f.bike_px < min_px && f.blocked_by.empty() && f.bike_under.empty())) ++clear_samples;
    least_px = std::min(least_px, f.bike_px);
    if (!f.blocked_by.empty() && f.clear_m < least_clear) {
      least_clear = f.clear_m;
      blocked = f.blocked_by;
    }
    if (!f.bike_under.empty()) under = f.bike_under;
  }
};

}  // namespace

int main(int argc, char** argv) {
  engine::log::set_echo(false);
  std::vector<int> courses;
  for (int i = 1; i < argc; ++i) courses.push_back(std::atoi(argv[i]));
  if (courses.empty()) courses = {1, 5, 10};
  std::vector<float> two_seconds;
  {
    feel::Rig rig;
    for (int b = 0; b < game::kBikeCount; ++b)
      two_seconds.push_back(2.0f * feel::measure_accel(rig, game::load_bike(b)).top);
  }
  rider::CourseRunner runner;
  std::printf("%-9s %-10s %-4s %-8s | %-24s | %s\n", "view", "course", "bike", "window", "at the start: px, clear/2 s",
              "over a run: least px, road clear in (samples), worst");
  for (const bool side : {false, true}) {
    game::state::keys::set(runner.settings(), game::state::keys::CameraView, side ? 1 : 0);
    for (int course : courses)
      for (int b = 0; b < game::kBikeCount; ++b)
        for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 720)}) {
          const float ahead = two_seconds[static_cast<std::size_t>(b)];
          const float min_px = size.x == 1280 ? 110.0f : 0.0f;
          Worst w;
          engine::Scene* scene = runner.stand(course, b);
          if (!scene) return 2;
          view::set_window(*scene, size.x, size.y);
          runner.frames(1);  // the lens takes the window's shape
          w.start = view::measure_view(*scene, ahead);
          double next = 1.0;
          runner.run(course, b, 1, {}, [&](engine::Scene& s, double t) {
            if (t < next) return;
            next += 1.0;
            view::set_window(s, size.x, size.y);
            w.add(view::measure_view(s, ahead), min_px);
          });
          std::printf("%-9s %-10s %-4d %4dx%-4d| %4.0f px %3.0f/%2.0f m %-8s | %4.0f px %3d/%-3d %s%s\n",
                      side ? "side" : "chase", rider::course_name(course).c_str(), b, size.x, size.y, w.start.bike_px,
                      w.start.clear_m, ahead,
                      w.start.blocked_by.empty()
                          ? (w.start.bike_under.empty() ? "clear" : ("bike:" + w.start.bike_under).c_str())
                          : w.start.blocked_by.c_str(),
                      w.least_px, w.clear_samples, w.samples,
                      w.blocked.empty() ? "" : ("road: " + w.blocked + " ").c_str(),
                      w.under.empty() ? "" : ("bike: " + w.under).c_str());
        }
  }
  return 0;
}
