#pragma once
// A rider with a person's limits, for measuring how hard a course is. It sees what a player sees
// (the bike's attitude and motion, and the course ahead on screen), but 0.2 s late; it keeps each
// press or release of a key at least 0.15 s; and it misjudges its timings (how long to hold, how
// far ahead it reads the bike's turn, how hard it can brake) by up to ±20 %, drawn from its seed.
// It plays only through the keys a player has: throttle (up), brake (down) and the two leans
// (left back, right forward). It rides flat out except for the moving pieces it sees (pace.h).
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "tools/rider/movers.h"
#include "tools/rider/pace.h"

namespace rider {

struct Limits {
  double reaction_s = 0.2;   ///< what it acts on is this old
  double min_hold_s = 0.15;  ///< shortest press or release
  double misjudge = 0.2;     ///< timings off by up to this share, either way
};

/// One look at the screen.
struct Sight {
  double t = 0.0;
  glm::vec2 position{0.0f}, velocity{0.0f};  ///< the frame's centre, m and m/s
  float pitch_deg = 0.0f, spin_deg = 0.0f;   ///< nose up positive
  bool airborne = false;
  std::vector<glm::vec2> ground;  ///< the surface ahead, left to right
  std::vector<Mover> movers;      ///< the moving pieces about, nearest first
};

/// Looks at the bike in `scene` (the object tagged "OurPlayer") and the course from just behind
/// it to `ahead_m` in front. False when there is no bike.
bool look(engine::Scene& scene, double t, Sight& out, float ahead_m = 45.0f);

class HumanRider {
 public:
  HumanRider(std::uint32_t seed, Limits limits = {});
  /// Takes the current look, decides on what it saw `reaction_s` ago, and holds or lets go of
  /// the keys on `input` for the coming frame.
  void ride(const Sight& now, engine::Input& input);
  /// Lets go of every key.
  void let_go(engine::Input& input);

 private:
  enum class Lean { none, back, forward };
  Lean choose(const Sight& seen);
  float judged(float value);
  float judged_pace(float value);
  void set(engine::Input& input, const char* key, bool down);

  Limits limits_;
  std::mt19937 random_;
  std::mt19937 pace_random_;  // its own draws, so a course without moving pieces rides as before
  std::deque<Sight> seen_;
  Lean lean_ = Lean::none;
  double changed_at_ = -1e9, hold_s_ = 0.0;
  Pace pace_ = Pace::flat_out;
  StopJudgement judge_;
  double pace_changed_at_ = -1e9, pace_hold_s_ = 0.0;
};

}  // namespace rider
