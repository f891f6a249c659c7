/*
 * Each rule here depends on its arguments alone and touches no game state.
 */
#include "game/level/level_rules.h"

#include <cstdio>

namespace game::rules {

// The tests run upwards, so each line starts where the one before ended: level 16 fails the first
// two and shows piece 4.
FloorChoice floor_for_level(int level) {
  if (level <= 10) return {false, -1};
  if (level <= 15) return {false, 2};
  if (level <= 21) return {false, 4};
  if (level == 22) return {true, -1};
  if (level <= 31) return {false, 1};
  if (level <= 35) return {false, 2};
  return {true, -1};
}

std::string clock_text(int minutes, int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

// Level 3 with 2 back flips, 1 front flip and 95.7 s pays 150 + 30 + 100 = 280. The bonus tests
// the uncut time, so 120.4 s shows as 120 but earns 50.
FinishReward finish_reward(int level, int back_flips, int front_flips, float time_s) {
  FinishReward r;
  r.level_bonus = level * 50;
  r.back_flips = back_flips;
  r.front_flips = front_flips;
  r.back_flip_bonus = back_flips * 10;
  r.front_flip_bonus = front_flips * 10;
  r.seconds = static_cast<int>(time_s);
  r.time_bonus = time_s <= kFastFinishSeconds ? 100 : 50;
  r.total = r.level_bonus + (back_flips + front_flips) * 10 + r.time_bonus;
  return r;
}

int restart_lives(int bike) {
  if (bike == 0) return 2;
  if (bike == 1) return 4;
  return 8;
}

int levels_after_finish(int stored, int level) { return level >= stored && stored <= 34 ? level : stored; }

}  // namespace game::rules
