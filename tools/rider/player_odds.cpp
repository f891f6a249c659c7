// How often a rider with a person's limits finishes a course: 50 seeded runs a course by default.
//   player_odds [--bike B] [--seeds N] [--runs] [--bot] [--trace] COURSE...
// COURSE is a level number (1..25), 0 for the test track, "gallery" for the course of every
// piece, or the path of a course file (.json). --runs prints every run; --bot rides with the
// course rider's limits (no delay, no error) instead of a person's; --trace prints, four times a
// second of every run, where the bike is, the keys held and the moving pieces in sight.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/scenes/gallery/gallery.h"
#include "tools/rider/course_run.h"

namespace {

// A course named on the command line, with the name it is printed under.
struct Named {
  std::string name;
  int number = 0;
  std::optional<game::LevelLayout> layout;
};

std::optional<Named> course_from(const std::string& arg) {
  std::string error;
  if (arg == "gallery") {
    std::optional<game::LevelLayout> layout = game::load_gallery(0);
    if (!layout) return std::nullopt;
    return Named{arg, 0, std::move(layout)};
  }
  if (arg.size() > 5 && arg.ends_with(".json")) {
    std::optional<game::LevelLayout> layout = game::load_level_file(arg, &error);
    if (!layout) std::fprintf(stderr, "player_odds: %s\n", error.c_str());
    if (!layout) return std::nullopt;
    return Named{std::filesystem::path(arg).stem().string(), 0, std::move(layout)};
  }
  char* end = nullptr;
  const long n = std::strtol(arg.c_str(), &end, 10);
  if (arg.empty() || *end || n < 0 || n > game::kLevelCount) return std::nullopt;
  return Named{rider::course_name(static_cast<int>(n)), static_cast<int>(n), std::nullopt};
}

// One line of a run: the bike, the keys held, and each moving piece near it (C: it carries the
// bike, F: it comes into the line), its deck now, where it is in its motion and whether the
// bike stands on it.
void trace(engine::Scene& scene, double t) {
  rider::Sight s;
  if (!rider::look(scene, t, s)) return;
  const engine::Input* input = scene.runtime().service<engine::Input>();
  std::string keys;
  for (const char* k : {"up", "down", "left", "right"})
    if (input && input->get_key(k)) keys += std::string(keys.empty() ? "" : "+") + k;
  std::printf("   %6.2f s  x %7.2f  y %5.2f  v %5.2f  pitch %4.0f  %-12s", t, s.position.x, s.position.y, s.velocity.x,
              s.pitch_deg, keys.empty() ? "-" : keys.c_str());
  for (const rider::Mover& m : s.movers)
    if (m.start_near < s.position.x + 40.0f && std::max(m.far, m.end_far) > s.position.x - 5.0f)
      std::printf("  [%c %.1f..%.1f at %.1f %s%s]", m.carrier ? 'C' : 'F', m.near, m.far, m.top,
                  m.at_end    ? "over"
                  : m.started ? "moving"
                              : "waiting",
                  m.under_bike ? " under bike" : "");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  engine::log::set_echo(false);
  int bike = 0, seeds = 50;
  bool every_run = false, tracing = false;
  rider::Limits limits;
  std::vector<Named> courses;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--bike" && i + 1 < argc) bike = std::atoi(argv[++i]);
    else if (a == "--seeds" && i + 1 < argc) seeds = std::atoi(argv[++i]);
    else if (a == "--runs") every_run = true;
    else if (a == "--trace") tracing = true;
    else if (a == "--bot") limits = rider::Limits{0.0, 0.0, 0.0};
    else if (std::optional<Named> c = course_from(a)) courses.push_back(std::move(*c));
    else return std::fprintf(stderr, "player_odds: no course \"%s\"\n", a.c_str()), 2;
  }
  if (courses.empty() || seeds < 1) {
    std::fprintf(stderr,
                 "usage: player_odds [--bike B] [--seeds N] [--runs] [--bot] [--trace] COURSE... (0: the test track; "
                 "gallery; FILE.json)\n");
    return 2;
  }
  rider::CourseRunner runner;
  std::printf("%-12s %-6s %9s %8s  %s\n", "course", "bike", "finishes", "rate", "how the other runs ended (x where)");
  for (const Named& course : courses) {
    rider::Odds o;
    int frame = 0;
    const rider::CourseRunner::Watch watch = [&frame](engine::Scene& scene, double t) {
      if (frame++ % 15 == 0) trace(scene, t);
    };
    for (int seed = 1; seed <= seeds; ++seed) {
      if (tracing) std::printf("%s, seed %d:\n", course.name.c_str(), seed);
      const rider::Course which = course.layout ? rider::Course(*course.layout) : rider::Course(course.number);
      o.runs.push_back(runner.run(which, bike, static_cast<std::uint32_t>(seed), limits,
                                  tracing ? watch : rider::CourseRunner::Watch{}));
    }
    std::map<std::string, std::vector<int>> ends;
    for (const rider::RunResult& r : o.runs)
      if (!r.finished) ends[r.end].push_back(static_cast<int>(r.reached_x));
    std::string why;
    for (auto& [end, xs] : ends) {
      why += end + " " + std::to_string(xs.size()) + " (";
      for (std::size_t i = 0; i < xs.size() && i < 8; ++i) why += (i ? " " : "") + std::to_string(xs[i]);
      why += xs.size() > 8 ? " ...) " : ") ";
    }
    std::printf("%-12s %-6d %4d/%-4d %7.0f%%  %s\n", course.name.c_str(), bike, o.finishes(),
                static_cast<int>(o.runs.size()), 100.0 * o.rate(), why.c_str());
    if (every_run)
      for (std::size_t i = 0; i < o.runs.size(); ++i)
        std::printf("   seed %-3zu %-8s %6.1f s  x %.0f\n", i + 1, o.runs[i].end.c_str(), o.runs[i].seconds,
                    o.runs[i].reached_x);
  }
  return 0;
}
