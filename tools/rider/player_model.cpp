#include "tools/rider/player_model.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/bike_tags.h"
#include "game/bike/motorcycle_controller.h"

namespace rider {
namespace {

namespace names = game::bike_names;
constexpr float kGravity = 9.81f;
constexpr float kRideHeight = 0.7f;  ///< frame centre over the ground on its wheels, about

float ground_at(const std::vector<glm::vec2>& g, float x) {
  if (g.empty()) return 0.0f;
  if (x <= g.front().x) return g.front().y;
  for (std::size_t i = 1; i < g.size(); ++i)
    if (x <= g[i].x) {
      const float t = (x - g[i - 1].x) / std::max(1e-4f, g[i].x - g[i - 1].x);
      return g[i - 1].y + t * (g[i].y - g[i - 1].y);
    }
  return g.back().y;
}

float slope_deg(const std::vector<glm::vec2>& g, float x) {
  return glm::degrees(std::atan2(ground_at(g, x + 0.7f) - ground_at(g, x - 0.7f), 1.4f));
}

}  // namespace

bool look(engine::Scene& scene, double t, Sight& out, float ahead_m) {
  engine::GameObject* root = scene.find_with_tag(names::kRootTag);
  auto* bike = root ? root->get_component<game::Motorcycle_Controller>() : nullptr;
  if (!bike || !bike->body) return false;
  const engine::Rigidbody& frame = *bike->body;
  out.t = t;
  out.position = glm::vec2(frame.position());
  out.velocity = glm::vec2(frame.velocity());
  const float z = frame.game_object().transform().euler_angles().z;
  out.pitch_deg = z > 180.0f ? z - 360.0f : z;
  out.spin_deg = glm::degrees(frame.angular_velocity().z);
  out.airborne = bike->inAir;
  // What the bike stands on, and the pieces that move.
  const engine::LayerMask skip = engine::Physics::mask({names::kMotorcycleLayer, names::kRagdollLayer});
  engine::RaycastHit under;
  const engine::GameObject* below = nullptr;
  if (engine::Physics::raycast(scene, glm::vec3(out.position, 0.0f), {0.0f, -1.0f, 0.0f}, under, 2.5f, ~skip,
                               /*hit_triggers=*/false)) {
    if (engine::Rigidbody* b = under.rigidbody.get()) below = &b->game_object();
    else if (engine::Collider* c = under.collider.get()) below = &c->game_object();
  }
  out.movers = see_movers(scene, out.position.x, below, root);
  // The course under and ahead of the bike: what stands there, not the bike itself.
  out.ground.clear();
  for (float dx = -3.0f; dx <= ahead_m; dx += 0.5f) {
    const glm::vec3 from(out.position.x + dx, out.position.y + 12.0f, 0.0f);
    engine::RaycastHit hit;
    if (engine::Physics::raycast(scene, from, {0.0f, -1.0f, 0.0f}, hit, 40.0f, ~skip, /*hit_triggers=*/false))
      out.ground.push_back(glm::vec2(hit.point));
    else out.ground.push_back({from.x, out.position.y - 30.0f});  // a pit: nothing to land on
  }
  return true;
}

HumanRider::HumanRider(std::uint32_t seed, Limits limits)
    : limits_(limits), random_(seed), pace_random_(seed ^ 0x9E3779B9u) {}

float HumanRider::judged(float value) {
  std::uniform_real_distribution<float> off(-static_cast<float>(limits_.misjudge),
                                            static_cast<float>(limits_.misjudge));
  return value * (1.0f + off(random_));
}

float HumanRider::judged_pace(float value) {
  std::uniform_real_distribution<float> off(-static_cast<float>(limits_.misjudge),
                                            static_cast<float>(limits_.misjudge));
  return value * (1.0f + off(pace_random_));
}

HumanRider::Lean HumanRider::choose(const Sight& s) {
  // Where the bike's nose is heading, read a little ahead (and misread by the player's error).
  const float look_s = judged(s.airborne ? 0.35f : 0.25f) + static_cast<float>(limits_.reaction_s);
  const float heading = s.pitch_deg + s.spin_deg * look_s;
  if (!s.airborne) {
    // On the wheels: keep the front down on a rising nose, the back down on a diving one.
    const float e = heading - slope_deg(s.ground, s.position.x);
    if (e > 14.0f) return Lean::forward;
    if (e < -18.0f) return Lean::back;
    return Lean::none;
  }
  // In the air: match the slope where the bike will come down.
  float x = s.position.x, target = 0.0f;
  for (float t = 0.0f; t < 4.0f; t += 1.0f / 30.0f) {
    x = s.position.x + s.velocity.x * t;
    const float y = s.position.y + s.velocity.y * t - 0.5f * kGravity * t * t;
    if (y - kRideHeight <= ground_at(s.ground, x)) break;
  }
  target = slope_deg(s.ground, x);
  const float e = heading - target;
  if (e > 10.0f) return Lean::forward;
  if (e < -10.0f) return Lean::back;
  return Lean::none;
}

void HumanRider::set(engine::Input& input, const char* key, bool down) {
  if (down && !input.get_key(key)) input.key_down(key);
  else if (!down && input.get_key(key)) input.key_up(key);
}

void HumanRider::ride(const Sight& now, engine::Input& input) {
  seen_.push_back(now);
  while (seen_.size() > 1 && seen_[1].t <= now.t - limits_.reaction_s + 1e-6) seen_.pop_front();
  if (now.t - seen_.front().t + 1e-6 < limits_.reaction_s) {  // nothing seen long enough ago yet
    set(input, "up", true);
    return;
  }
  const Sight& seen = seen_.front();
  // Flat out, the way the courses are made to be ridden, but for the moving pieces in sight.
  const Pace pace =
      seen.movers.empty() ? Pace::flat_out : choose_pace(seen.position, seen.velocity, seen.movers, judge_);
  if (pace != pace_ && now.t - pace_changed_at_ >= pace_hold_s_) {
    pace_ = pace;
    pace_changed_at_ = now.t;
    pace_hold_s_ =
        std::max(limits_.min_hold_s, static_cast<double>(judged_pace(static_cast<float>(limits_.min_hold_s))));
    // How hard it can brake and how much room it leaves, misjudged afresh at every change.
    judge_ = StopJudgement{judged_pace(2.5f), judged_pace(2.4f)};
  }
  set(input, "up", pace_ == Pace::flat_out);
  set(input, "down", pace_ == Pace::brake);
  // On the brake with the wheels down it sits still and lets the bike settle on its wheels.
  Lean want = choose(seen);
  if (pace_ == Pace::brake && !seen.airborne) want = Lean::none;
  if (want != lean_ && now.t - changed_at_ >= hold_s_) {
    lean_ = want;
    changed_at_ = now.t;
    hold_s_ = std::max(limits_.min_hold_s, static_cast<double>(judged(static_cast<float>(limits_.min_hold_s) * 1.25f)));
  }
  set(input, "left", lean_ == Lean::back);
  set(input, "right", lean_ == Lean::forward);
}

void HumanRider::let_go(engine::Input& input) {
  for (const char* k : {"up", "down", "left", "right"}) set(input, k, false);
  lean_ = Lean::none;
  pace_ = Pace::flat_out;
}

}  // namespace rider
