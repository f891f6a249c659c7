#include "tools/rider/pace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rider {
namespace {

constexpr float kNoLimit = std::numeric_limits<float>::infinity();
constexpr float kWaitBack = 2.5f;       ///< where to wait before a gap: this far short of its edge
constexpr float kStill = 0.6f;          ///< slower than this relative to the deck is holding still
constexpr float kArriveSpare = 0.05f;   ///< a lift must be over this long before the bike is at its end
constexpr double kLastOfTheRise = 0.3;  ///< the share of a piece's motion into the line still to come
                                        ///< when the bike may be on it

// The fastest the bike may go `d` metres short of where it must stand still.
float stopping_speed(float d, float braking) { return d <= 0.0f ? 0.0f : std::sqrt(2.0f * braking * d); }

struct Limit {
  float speed = kNoLimit;  ///< the most the bike may go, relative to `frame`
  float frame = 0.0f;      ///< the speed of what the limit is measured against
  bool hold = false;       ///< stand still on the brake
};

// On a carrier, before a carrier, or before a piece still coming into the line.
Limit limit_for(const Mover& m, glm::vec2 at, float v, const StopJudgement& judge) {
  Limit out;
  if (m.carrier) {
    if (m.at_end) return out;             // lined up (or gone without the bike): nothing to wait for
    if (at.x > m.far + 1.0f) return out;  // passed
    const bool on = m.under_bike || (m.started && !m.at_start && at.x >= m.near - 1.0f && at.x <= m.far + 1.0f &&
                                     std::abs(at.y - m.top) < 4.0f);
    // A quick lift, boarded or waiting, is over before the bike gets to the deck's far end: ride
    // straight through.
    // Carried as the ship's child, the bike's own speed is its speed on the deck.
    const float deck_speed = m.holds_bike ? 0.0f : m.velocity.x;
    const float closing = v - deck_speed;
    if ((on || m.at_start) && closing > kStill) {
      const double over_in = m.left_s + (m.started ? 0.0 : std::max(0.0f, m.volume_x - at.x) / closing);
      if ((m.far - at.x) / closing > over_in + kArriveSpare) return out;
    }
    if (on) {
      // Carried: come to rest short of the deck's far end, then hold still until it lines up.
      out.frame = deck_speed;
      const float d = m.far - judge.room - at.x;
      out.speed = stopping_speed(d, judge.braking);
      out.hold = d <= 0.3f || (std::abs(v - out.frame) < kStill && d < 1.5f);
      return out;
    }
    if (m.at_start) {
      // Waiting for the bike: ride on slowly enough to stop on the deck.
      out.speed = stopping_speed(m.far - judge.room - at.x, judge.braking);
      return out;
    }
    // Away from where it is boarded: wait before the gap until it comes back. A bike already over
    // its deck (in the air off a jump onto it) is past waiting.
    if (at.x > m.start_near - 0.5f) return out;
    const float d = m.start_near - kWaitBack - at.x;
    out.speed = stopping_speed(d, judge.braking);
    out.hold = d <= 0.0f;
    return out;
  }
  // Coming into the line: will it be in place before the bike is on it?
  if (m.at_end || at.x > m.end_far) return out;
  const float ahead = m.end_near - at.x;
  if (ahead < -1.0f) return out;  // already on it
  const float pace = std::max(v, 1.0f);
  const double ready_in = m.left_s + (m.started ? 0.0 : std::max(0.0f, m.volume_x - at.x) / pace);
  // Most of the way up is enough: the bike rides over stairs still rising out of the floor.
  if (ahead / pace > ready_in - kLastOfTheRise * m.motion_s) return out;
  const float d = ahead - kWaitBack;
  out.speed = stopping_speed(d, judge.braking);
  out.hold = d <= 0.0f;
  return out;
}

}  // namespace

Pace choose_pace(glm::vec2 position, glm::vec2 velocity, const std::vector<Mover>& movers, const StopJudgement& judge) {
  Pace pace = Pace::flat_out;
  for (const Mover& m : movers) {
    const Limit l = limit_for(m, position, velocity.x, judge);
    const float v = velocity.x - l.frame;
    Pace p = Pace::flat_out;
    if (l.hold || v > l.speed + 0.3f) p = Pace::brake;
    else if (v > l.speed - 0.7f) p = Pace::coast;
    pace = std::max(pace, p);
  }
  return pace;
}

}  // namespace rider
