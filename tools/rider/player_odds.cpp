// How often a rider with a person's limits finishes a course: 50 seeded runs a course by default.
//   player_odds [--bike B] [--seeds N] [--runs] COURSE...
// COURSE is a level number (1..25) or 0 for the test track. --runs prints every run.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tools/rider/course_run.h"

int main(int argc, char** argv) {
  engine::log::set_echo(false);
  int bike = 0, seeds = 50;
  bool every_run = false;
  std::vector<int> courses;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--bike" && i + 1 < argc)
      bike = std::atoi(argv[++i]);
    else if (a == "--seeds" && i + 1 < argc)
      seeds = std::atoi(argv[++i]);
    else if (a == "--runs")
      every_run = true;
    else
      courses.push_back(std::atoi(a.c_str()));
  }
  if (courses.empty() || seeds < 1) {
    std::fprintf(stderr, "usage: player_odds [--bike B] [--seeds N] [--runs] COURSE... (0: the test track)\n");
    return 2;
  }
  rider::CourseRunner runner;
  std::printf("%-12s %-6s %9s %8s  %s\n", "course", "bike", "finishes", "rate", "how the other runs ended (x where)");
  for (int course : courses) {
    const rider::Odds o = runner.odds(course, bike, seeds);
    std::map<std::string, std::vector<int>> ends;
    for (const rider::RunResult& r : o.runs)
      if (!r.finished) ends[r.end].push_back(static_cast<int>(r.reached_x));
    std::string why;
    for (auto& [end, xs] : ends) {
      why += end + " " + std::to_string(xs.size()) + " (";
      for (std::size_t i = 0; i < xs.size() && i < 8; ++i) why += (i ? " " : "") + std::to_string(xs[i]);
      why += xs.size() > 8 ? " ...) " : ") ";
    }
    std::printf("%-12s %-6d %4d/%-4d %7.0f%%  %s\n", rider::course_name(course).c_str(), bike, o.finishes(),
                static_cast<int>(o.runs.size()), 100.0 * o.rate(), why.c_str());
    if (every_run)
      for (std::size_t i = 0; i < o.runs.size(); ++i)
        std::printf("   seed %-3zu %-8s %6.1f s  x %.0f\n", i + 1, o.runs[i].end.c_str(), o.runs[i].seconds, o.runs[i].reached_x);
  }
  return 0;
}
