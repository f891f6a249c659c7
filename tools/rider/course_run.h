#pragma once
// Rides the player model over a course many times, one seed a run, and counts the finishes: the
// course's difficulty figure. A course is a level (1..25), the test track (0), where the finish
// is the end of the bumps, or a layout of its own (the gallery, a test's small course) ridden in
// the level scene. Each run starts the course afresh and stops at the finish, at the first crash,
// continue offer or fail, or after two minutes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "game/level/level_layout.h"
#include "tools/rider/player_model.h"

namespace rider {

inline constexpr int kTestTrack = 0;

struct RunResult {
  bool finished = false;
  double seconds = 0.0;  ///< riding time to the finish or to the end of the run
  float reached_x = 0.0f;
  std::string end;  ///< "finish", "crash", "continue" (water), "failed", "timeout", "no bike"
};

struct Odds {
  std::vector<RunResult> runs;
  int finishes() const;
  double rate() const {
    return runs.empty() ? 0.0 : static_cast<double>(finishes()) / static_cast<double>(runs.size());
  }
};

/// "test track" or "level N".
std::string course_name(int course);

/// What a run rides: a course number, or a layout of its own when `layout` is set.
struct Course {
  int number = 1;
  const game::LevelLayout* layout = nullptr;
  Course(int n) : number(n) {}                                         // NOLINT: a level number reads as a course
  Course(const game::LevelLayout& l) : number(l.level), layout(&l) {}  // NOLINT
};

class CourseRunner {
 public:
  CourseRunner();
  ~CourseRunner();
  CourseRunner(const CourseRunner&) = delete;
  CourseRunner& operator=(const CourseRunner&) = delete;

  /// Called each frame of a run with the scene and the riding time so far (for watching a run).
  using Watch = std::function<void(engine::Scene&, double)>;
  /// One run of `course` on `bike` by the rider of `seed`.
  RunResult run(const Course& course, int bike, std::uint32_t seed, const Limits& limits = {}, const Watch& watch = {});
  /// Starts `course` on `bike` and stops when the run is about to begin (the countdown over, the
  /// camera settled on the bike at the start): the scene, or nullptr when it cannot start.
  engine::Scene* stand(const Course& course, int bike);
  /// Runs `n` more frames of the course stood on or ridden last, with no one on the keys.
  void frames(int n);
  /// The settings store the runs read (in memory, empty at first).
  engine::Store& settings();
  /// Runs with seeds first_seed .. first_seed + seeds - 1.
  Odds odds(const Course& course, int bike, int seeds, const Limits& limits = {}, std::uint32_t first_seed = 1);

 private:
  struct World;
  std::unique_ptr<World> world_;
};

}  // namespace rider
