#pragma once
// The level's fixed rules as plain functions: which floor piece a level shows, how the clock
// reads, what a finish pays and how many lives a restart gives. The scripts apply them; tests
// read them as tables.
#include <optional>
#include <string>

namespace game::rules {

/// What the floor table does for a level: leave all five pieces as the scene has them, or show
/// at most one (`shown`, 0..4; -1 for none) and hide the rest.
struct FloorChoice {
  bool untouched = false;
  int shown = -1;
};
FloorChoice floor_for_level(int level);

/// The race clock "MM:SS" (each at least two digits) for `seconds` of race time.
std::string clock_text(int minutes, int seconds);

/// Coins a finish pays and the figures the complete panel shows.
struct FinishReward {
  int level_bonus = 0;  ///< level × 50
  int back_flips = 0, front_flips = 0;
  int back_flip_bonus = 0, front_flip_bonus = 0;  ///< flips × 10
  int seconds = 0;                                ///< whole seconds of race time
  int time_bonus = 0;                             ///< 100 within 120 s, else 50
  int total = 0;                                  ///< what is credited
};
/// The reward of finishing `level` after `time_s` seconds with these flips.
FinishReward finish_reward(int level, int back_flips, int front_flips, float time_s);
/// Seconds within which the finish earns the larger time bonus.
inline constexpr float kFastFinishSeconds = 120.0f;

/// The lives a restart gives a run on bike `bike`: 2, 4 for bike 1, else 8.
int restart_lives(int bike);

/// "levels" after completing `level` with `stored` in it: the highest level completed, never
/// beyond 35.
int levels_after_finish(int stored, int level);

}  // namespace game::rules
