/*
 * Measures a bike against the feel targets by riding it with key presses alone, apart from the
 * head landing, where the bike is turned over by hand. Each measurement starts its own rides
 * through the rig and fills one result struct, whose pass() holds the limits. The kicker, tap and
 * drop figures share ride_jump(), which takes a plan of what the rider does before and after
 * take-off. The flip count is read from the controller's static bFlip, so it must be read before
 * the next ride.
 */
#include "tools/feel/feel_targets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace feel {

bool verbose = false;

namespace {

constexpr float kDt = static_cast<float>(kFrame);

// What the rider does around a jump: on the way to the edge, and each frame from take-off on
// (t: seconds since take-off).
struct JumpPlan {
  // Both steps default to doing nothing, so an empty plan is a jump with throttle only.
  std::function<void(Rig&)> approach = [](Rig&) {};
  std::function<void(Rig&, float)> air = [](Rig&, float) {};
};

// Flat out off the kicker's lip or the drop's edge, then three seconds of riding on.
Jump ride_jump(Rig& rig, const game::BikeDef& bike, Course course, const JumpPlan& plan) {
  // If no wheel touches down, the landing angle and air time keep their zeros.
  Jump out;
  rig.ride(course, bike);
  // The bike is built 2 cm above its ride height and gets this time to come down before the
  // throttle opens.
  rig.seconds(0.3);
  rig.key("up", true);
  // The kicker's flat top runs 0.3 m past the lip, so a rear axle 0.35 m past the edge has only
  // the lower ground beneath it, on both courses.
  const float edge = course == Course::kicker ? kLayout.kicker_lip_x() : kLayout.drop_edge_x;
  // Off once the rear tyre is past the edge.
  while (rig.time() < 20.0 && rig.bike().rearWheel->position().x < edge + 0.35f) {
    // The plan sets its keys before the frame is stepped, so they count in that same frame. The 20
    // s limit ends the wait for a bike that never reaches the edge.
    plan.approach(rig);
    rig.frames(1);
  }
  out.takeoff_deg = rig.pitch_deg();
  float t = 0.0f, landed_at = -1.0f;
  while (t < 8.0f && !rig.rider_hit()) {
    plan.air(rig, t);

    rig.frames(1);
    t += kDt;
    // The first tenth of a second is ignored, so a wheel still close to the edge is not taken for
    // a landing. Only the first touch is recorded; later bounces leave the angle and air time
    // alone.
    if (landed_at < 0.0f && t > 0.1f && rig.any_wheel_down()) {
      landed_at = t;
      out.landing_deg = rig.pitch_deg();
      out.air_s = t;
    }
    // A landing at 1.5 s is thus judged just after 4.5 s, once the bounce has had time to turn
    // into a crash or a steady ride.
    if (landed_at >= 0.0f && t > landed_at + 3.0f) break;
  }
  out.crash = rig.rider_hit();
  // Riding on is judged at the end of the run, not at the touch: within 20° of level, faster than
  // 3 m/s forward and on the ground.
  out.rides_on = !out.crash && landed_at >= 0.0f && std::fabs(rig.pitch_deg()) < 20.0f && rig.velocity().x > 3.0f &&
                 rig.bike().onGround;
  rig.release_all();
  if (verbose)
    std::fprintf(stderr, "    jump: take-off %+.0f, lands %+.0f after %.2f s, %s, end pitch %+.0f\n", out.takeoff_deg,
                 out.landing_deg, out.air_s,
                 out.crash      ? "crash"
                 : out.rides_on ? "rides on"
                                : "no",
                 rig.pitch_deg());
  return out;
}

// A tap of `key` for `length` s, starting `at` s into the flight.
std::function<void(Rig&, float)> tap(const char* key, float at, float length) {
  // The values are captured by copy because the function is called long after tap() returns. The
  // pointer must still be valid then, as a string literal is. A tap at 0.2 for 0.15 s is down from
  // 0.2 up to, but not at, 0.35, and lets go by itself.
  return [=](Rig& rig, float t) { rig.key(key, t >= at && t < at + length); };
}

// A player feathering the back lean: sees pitch and turn rate 0.2 s late, judges where the
// pitch is going `look` s ahead, and holds each press or release at least 0.15 s.
float feathered_wheelie(Rig& rig, const game::BikeDef& bike, float target_deg, float look, float& highest) {
  // At 60 frames a second, 12 frames are the 0.2 s of lateness and the 9 below are the 0.15 s of
  // hold.
  constexpr std::size_t kLate = 12;
  constexpr int kHold = 9;
  rig.ride(Course::flat, bike);
  rig.seconds(0.5);
  rig.key("up", true);
  rig.seconds(2.5);
  std::deque<glm::vec2> seen;
  float held = 0.0f;
  bool pressed = false;
  // Starts as if a hold had just run out, so the first press need not wait.
  int since = kHold;
  highest = 0.0f;
  for (int i = 0; i < 7 * 60; ++i) {
    seen.push_back({rig.pitch_deg(), rig.spin_deg()});
    // At most 13 samples are kept, which makes the front one 12 frames old.
    if (seen.size() > kLate + 1) seen.pop_front();
    // Until enough samples exist the rider sees level and still. That is below the targets in use,
    // so the lean goes in from the first frame.
    const glm::vec2 late = seen.size() > kLate ? seen.front() : glm::vec2(0.0f);
    // Seen at 10° and turning 20° a second, a look of 0.3 s expects 16°: the key is let go for a
    // target of 15° and pressed for one of 20°.
    const bool want = late.x + late.y * look < target_deg;
    if (want != pressed && since >= kHold) {
      pressed = want;
      since = 0;
    }
    ++since;
    rig.key("left", pressed);
    rig.frames(1);
    highest = std::max(highest, rig.pitch_deg());
    const glm::vec3 front = rig.bike().frontWheel->position(), rear = rig.bike().rearWheel->position();
    // Time counts while the front axle is over 5 cm higher than the rear and the nose over 4° up.
    // Before the wheel first lifts the loop just waits; after that the first frame that fails the
    // test ends the attempt.
    if (front.y - rear.y > 0.05f && rig.pitch_deg() > 4.0f) held += kDt;
    else if (held > 0.0f) break;
    if (rig.rider_hit() || highest > 90.0f) break;
  }
  rig.release_all();
  return held;
}

}  // namespace

bool LeanStill::pass() const {
  return !back_crash && !fwd_crash && back_max_deg < 80.0f && fwd_min_deg > -80.0f && std::fabs(back_end_deg) < 5.0f &&
         std::fabs(fwd_end_deg) < 5.0f;
}

bool Taps::covers(const std::vector<float>& landed, float from, float to) {
  // The small slack absorbs rounding from the repeated adding of 0.05. From 0.15 to 0.6 that makes
  // ten lengths, and a single missing one fails the target.
  for (float t = from; t <= to + 1e-3f; t += 0.05f) {
    const bool found = std::any_of(landed.begin(), landed.end(), [t](float l) { return std::fabs(l - t) < 1e-3f; });
    if (!found) return false;
  }
  return true;
}

bool Taps::pass() const { return covers(fwd, 0.15f, 0.6f) && covers(back, 0.15f, 0.6f); }

std::vector<float> tap_grid() {
  std::vector<float> out;
  // Each length is multiplied out from its index rather than summed, so rounding does not build up
  // along the grid.
  for (int i = 1; i <= 20; ++i) out.push_back(0.05f * static_cast<float>(i));
  return out;
}

LeanStill measure_lean_still(Rig& rig, const game::BikeDef& bike) {
  LeanStill out;
  for (const char* key : {"left", "right"}) {
    const bool back = key[0] == 'l';
    rig.ride(Course::flat, bike);
    rig.seconds(1.0);
    float lo = 0.0f, hi = 0.0f;
    // The key is down for the first 60 of 240 frames, which leaves three seconds to settle before
    // the end pitch is read.
    for (int i = 0; i < 4 * 60; ++i) {
      rig.key(key, i < 60);
      rig.frames(1);
      lo = std::min(lo, rig.pitch_deg());
      hi = std::max(hi, rig.pitch_deg());
    }
    (back ? out.back_max_deg : out.fwd_min_deg) = back ? hi : lo;
    (back ? out.back_end_deg : out.fwd_end_deg) = rig.pitch_deg();
    (back ? out.back_crash : out.fwd_crash) = rig.rider_hit();
    rig.release_all();
  }
  return out;
}

Jump kicker_tap(Rig& rig, const game::BikeDef& bike, const char* key, float length) {
  return ride_jump(rig, bike, Course::kicker, {.air = tap(key, 0.2f, length)});
}

Jump measure_kicker_plain(Rig& rig, const game::BikeDef& bike) { return ride_jump(rig, bike, Course::kicker, {}); }

Kicker measure_kicker(Rig& rig, const game::BikeDef& bike) {
  Kicker out;
  out.plain = measure_kicker_plain(rig, bike);
  // Thirteen catches from 0 to 0.60 s. Length 0 never presses forward, so it tests whether letting
  // go is enough.
  for (int i = 0; i <= 12; ++i) {
    const float catch_s = 0.05f * static_cast<float>(i);
    float caught_at = -1.0f;
    JumpPlan plan;
    // The back lean goes in at the foot of the face and stays in: the bike leaves the lip turning.
    plan.approach = [](Rig& r) { r.key("left", r.position().x > kLayout.kicker_foot_x); };
    // Captures by reference, which holds because the plan is used up within this pass of the loop.
    plan.air = [&](Rig& r, float t) {
      // The frame that first shows a flip is where back changes to forward. If that is at 1.10 s
      // and the catch is 0.20, forward is held until 1.30.
      if (caught_at < 0.0f && game::Motorcycle_Controller::bFlip > 0) caught_at = t;
      r.key("left", caught_at < 0.0f);
      r.key("right", caught_at >= 0.0f && t < caught_at + catch_s);
    };
    const Jump j = ride_jump(rig, bike, Course::kicker, plan);
    // A flip counts even when the landing crashes, but a catch needs a landing that rides on with
    // exactly one flip.
    if (game::Motorcycle_Controller::bFlip > 0) out.flips = true;
    if (j.rides_on && game::Motorcycle_Controller::bFlip == 1) out.catches.push_back(catch_s);
  }
  return out;
}

Taps measure_taps(Rig& rig, const game::BikeDef& bike, const std::vector<float>& lengths) {
  Taps out;
  // Two full jumps are ridden per length, so the bench's grid of 20 costs 40 rides.
  for (float l : lengths) {
    if (kicker_tap(rig, bike, "right", l).rides_on) out.fwd.push_back(l);
    if (kicker_tap(rig, bike, "left", l).rides_on) out.back.push_back(l);
  }
  return out;
}

Wheelie measure_wheelie(Rig& rig, const game::BikeDef& bike) {
  Wheelie out;
  for (float target : {15.0f, 20.0f, 25.0f, 30.0f})
    for (float look : {0.3f, 0.5f}) {
      float highest = 0.0f;
      const float held = feathered_wheelie(rig, bike, target, look, highest);
      // The longest of the eight attempts wins and brings its own peak along, so the two figures
      // describe the same wheelie.
      if (held > out.held_s) {
        out.held_s = held;
        out.highest_deg = highest;
      }
    }
  // A hard forward lean at top speed, with the throttle held and with it let go.
  out.nose_min_deg = 0.0f;
  for (bool throttle : {true, false}) {
    rig.ride(Course::flat, bike);
    rig.seconds(0.5);
    rig.key("up", true);
    rig.seconds(4.0);
    rig.key("up", throttle);
    // Forward is held for 90 frames, 1.5 s, and the rest of the four seconds shows whether the
    // bike goes on over. The lowest pitch is kept across both throttle cases.
    for (int i = 0; i < 4 * 60; ++i) {
      rig.key("right", i < 90);
      rig.frames(1);
      out.nose_min_deg = std::min(out.nose_min_deg, rig.pitch_deg());
    }
    out.nose_crash = out.nose_crash || rig.rider_hit();
    rig.release_all();
  }
  return out;
}

Drop measure_drop(Rig& rig, const game::BikeDef& bike) {
  Drop out;
  out.plain = ride_jump(rig, bike, Course::drop, {});
  // Upside down 3 m over the flat: it comes down on the rider's head.
  rig.ride(Course::flat, bike);
  rig.seconds(0.5);
  engine::Transform& root = rig.bike().game_object().transform();
  root.set_position(root.position() + glm::vec3(0.0f, 3.0f + 1.5f, 0.0f));
  // A half turn about z, applied on top of the rotation the bike already has.
  root.set_rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)) * root.rotation());
  for (int i = 0; i < 3 * 60 && !rig.rider_hit(); ++i) rig.frames(1);
  out.head_crash = rig.rider_hit();
  return out;
}

Accel measure_accel(Rig& rig, const game::BikeDef& bike) {
  Accel out;
  rig.ride(Course::flat, bike);
  rig.seconds(0.5);
  rig.key("up", true);
  std::vector<float> vx;
  for (int i = 0; i < 7 * 60; ++i) {
    rig.frames(1);
    vx.push_back(rig.velocity().x);
  }
  rig.release_all();
  float sum = 0.0f;
  // Top speed is the mean of the last 30 frames, half a second, which evens out frame to frame
  // wobble. The run must therefore be at least 30 frames long; here it is 420.
  for (std::size_t i = vx.size() - 30; i < vx.size(); ++i) sum += vx[i];
  out.top = sum / 30.0f;
  std::size_t reach = 0;
  while (reach < vx.size() && vx[reach] < 0.9f * out.top) ++reach;
  // Sample 0 is taken after the first frame, hence the + 1: reaching the mark at index 149 means
  // 150 frames, or 2.5 s from opening the throttle.
  out.t90 = static_cast<float>(reach + 1) * kDt;
  return out;
}

FeelReport measure_all(Rig& rig, const game::BikeDef& bike) {
  FeelReport r;
  r.lean = measure_lean_still(rig, bike);
  r.kicker = measure_kicker(rig, bike);
  r.taps = measure_taps(rig, bike, tap_grid());
  r.wheelie = measure_wheelie(rig, bike);
  r.drop = measure_drop(rig, bike);
  r.accel = measure_accel(rig, bike);
  return r;
}

}  // namespace feel
