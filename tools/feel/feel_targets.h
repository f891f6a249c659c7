#pragma once
// The six feel targets, each measured on a feel course with the player's keys only:
//   1 a lean held 1 s standing still rocks the bike and lets it come back;
//   2 off a 17° kicker of 2 m flat out, no lean lands, and a back lean held through the air
//     makes a back flip that letting go and a forward tap can land;
//   3 in the air, a lean tap of 0.15 s to 0.6 s lands, forward and back;
//   4 a wheelie held 5 s by feathering the back lean, and no loop over the front wheel from a
//     hard forward lean on the flat;
//   5 a 3 m drop at speed lands and rides on; a landing on the head crashes;
//   6 90 % of top speed in 2 to 4 s.
#include <string>
#include <vector>

#include "game/bike/bike_def.h"
#include "tools/feel/feel_rig.h"

namespace feel {

/// When set, every jump prints a line (take-off, landing, outcome) to stderr.
extern bool verbose;

struct LeanStill {
  float back_max_deg = 0, back_end_deg = 0;  ///< furthest nose-up, and where it settles
  float fwd_min_deg = 0, fwd_end_deg = 0;    ///< furthest nose-down, and where it settles
  bool back_crash = false, fwd_crash = false;
  bool pass() const;
};

/// How a jump went: where the bike pointed at take-off and at the first touch, and whether it
/// rode on (upright, on the ground, moving, the rider never touching the ground).
struct Jump {
  float takeoff_deg = 0, landing_deg = 0, air_s = 0;
  bool crash = false, rides_on = false;
};

struct Kicker {
  Jump plain;                  ///< flat out, no lean
  bool flips = false;          ///< a back lean held from the lip counted a back flip
  std::vector<float> catches;  ///< forward taps after the flip (s) that land it
  bool pass() const { return plain.rides_on && flips && !catches.empty(); }
};

/// The taps (s) that land, from a grid of tap lengths, started 0.2 s after take-off.
struct Taps {
  std::vector<float> fwd, back;  ///< landing tap lengths
  bool pass() const;
  static bool covers(const std::vector<float>& landed, float from, float to);
};

struct Wheelie {
  float held_s = 0, highest_deg = 0;  ///< the best feathered wheelie
  float nose_min_deg = 0;             ///< the lowest pitch under a hard forward lean at speed
  bool nose_crash = false;
  bool pass() const { return held_s >= 5.0f && highest_deg < 80.0f && !nose_crash && nose_min_deg > -75.0f; }
};

struct Drop {
  Jump plain;
  bool head_crash = false;
  bool pass() const { return plain.rides_on && head_crash; }
};

struct Accel {
  float top = 0, t90 = 0;  ///< m/s, and seconds to 90 % of it
  bool pass() const { return t90 >= 2.0f && t90 <= 4.0f; }
};

struct FeelReport {
  LeanStill lean;
  Kicker kicker;
  Taps taps;
  Wheelie wheelie;
  Drop drop;
  Accel accel;
};

LeanStill measure_lean_still(Rig& rig, const game::BikeDef& bike);
Kicker measure_kicker(Rig& rig, const game::BikeDef& bike);
/// Flat out off the kicker with no lean.
Jump measure_kicker_plain(Rig& rig, const game::BikeDef& bike);
Taps measure_taps(Rig& rig, const game::BikeDef& bike, const std::vector<float>& lengths);
Wheelie measure_wheelie(Rig& rig, const game::BikeDef& bike);
Drop measure_drop(Rig& rig, const game::BikeDef& bike);
Accel measure_accel(Rig& rig, const game::BikeDef& bike);
FeelReport measure_all(Rig& rig, const game::BikeDef& bike);

/// One air tap: flat out off the kicker, `key` held for `length` s from 0.2 s after take-off.
Jump kicker_tap(Rig& rig, const game::BikeDef& bike, const char* key, float length);

/// The tap grid of the bench: 0.05 s to 1 s.
std::vector<float> tap_grid();

}  // namespace feel
