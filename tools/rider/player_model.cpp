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
  // The course under and ahead of the bike: what stands there, not the bike itself.
  const engine::LayerMask skip = engine::Physics::mask({names::kMotorcycleLayer, names::kRagdollLayer});
  out.ground.clear();
  for (float dx = -3.0f; dx <= ahead_m; dx += 0.5f) {
    const glm::vec3 from(out.position.x + dx, out.position.y + 12.0f, 0.0f);
    engine::RaycastHit hit;
    if (engine::Physics::raycast(scene, from, {0.0f, -1.0f, 0.0f}, hit, 40.0f, ~skip, /*hit_triggers=*/false))
      out.ground.push_back(glm::vec2(hit.point));
    else
      out.ground.push_back({from.x, out.position.y - 30.0f});  // a pit: nothing to land on
  }
  return true;
}

HumanRider::HumanRider(std::uint32_t seed, Limits limits) : limits_(limits), random_(seed) {}

float HumanRider::judged(float value) {
  std::uniform_real_distribution<float> off(-static_cast<float>(limits_.misjudge), static_cast<float>(limits_.misjudge));
  return value * (1.0f + off(random_));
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
  if (down && !input.get_key(key))
    input.key_down(key);
  else if (!down && input.get_key(key))
    input.key_up(key);
}

void HumanRider::ride(const Sight& now, engine::Input& input) {
  seen_.push_back(now);
  while (seen_.size() > 1 && seen_[1].t <= now.t - limits_.reaction_s + 1e-6) seen_.pop_front();
  set(input, "up", true);  // flat out: the courses are made to be ridden that way
  if (now.t - seen_.front().t + 1e-6 < limits_.reaction_s) return;  // nothing seen long enough ago yet
  const Lean want = choose(seen_.front());
  if (want != lean_ && now.t - changed_at_ >= hold_s_) {
    lean_ = want;
    changed_at_ = now.t;
    hold_s_ = std::max(limits_.min_hold_s, static_cast<double>(judged(static_cast<float>(limits_.min_hold_s) * 1.25f)));
  }
  set(input, "left", lean_ == Lean::back);
  set(input, "right", lean_ == Lean::forward);
}

void HumanRider::let_go(engine::Input& input) {
  for (const char* k : {"up", "left", "right"}) set(input, k, false);
  lean_ = Lean::none;
}

}  // namespace rider
