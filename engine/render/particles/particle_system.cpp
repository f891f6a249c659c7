/*
 * Runs a pool of short-lived particles on the CPU. update() passes the frame time to simulate(),
 * which first ages and moves the live particles and then, while emitting, turns elapsed time into
 * calls to emit(). Every random value comes from the one state in rng_, so the order of the draws
 * in emit() is part of what a seed reproduces. Enabling only registers the system for drawing;
 * timed emission needs play().
 */
#include "engine/render/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace engine {

// Zero is a fixed point of the xorshift steps and would give 0 forever, so it becomes 1.
ParticleSystem::ParticleSystem(ParticleSettings s, std::uint32_t seed)
    : settings(std::move(s)), rng_(seed ? seed : 1) {}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), settings(other.settings), emitting_(false), rng_(other.rng_) {}

void ParticleSystem::play() {
  emitting_ = true;
  cycle_time_ = 0.0f;
  emit_debt_ = 0.0f;
  emit(settings.burst);
}

void ParticleSystem::stop(bool clear_particles) {
  emitting_ = false;
  if (clear_particles) particles_.clear();
}

bool ParticleSystem::is_playing() const { return emitting_ || !particles_.empty(); }

float ParticleSystem::random01() {
  // xorshift32: cheap, and the same seed gives the same effect every run.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::random_range(glm::vec2 range) { return range.x + (range.y - range.x) * random01(); }

glm::vec3 ParticleSystem::random_direction() {
  glm::vec3 axis = settings.direction;
  axis = glm::dot(axis, axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
  // Uniform over the spherical cap of half-angle `spread` around the axis.
  const float cos_max = std::cos(glm::radians(std::clamp(settings.spread, 0.0f, 180.0f)));
  // A uniform cosine gives equal areas of the cap equal chances; a spread of 180 makes it run from
  // 1 down to -1.
  const float cos_t = 1.0f - random01() * (1.0f - cos_max);
  const float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
  const float phi = glm::two_pi<float>() * random01();
  // The helper must not be nearly parallel to the axis, or the cross product shrinks towards zero
  // and cannot be normalized.
  const glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
  const glm::vec3 v = glm::cross(axis, u);
  return axis * cos_t + (u * std::cos(phi) + v * std::sin(phi)) * sin_t;
}

void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::quat rotation = t.rotation();
  const std::size_t cap = static_cast<std::size_t>(std::max(settings.max_particles, 0));
  const std::size_t colours = settings.colors.size();
  for (int i = 0; i < count && particles_.size() < cap; ++i) {
    Particle p{};
    const glm::vec3 dir = rotation * random_direction();
    p.position = origin;
    if (settings.radius > 0.0f) {
      // The cube root spreads the distances evenly by volume: a draw of 0.125 gives half the
      // radius.
      const float r = settings.radius * std::cbrt(random01());
      p.position += rotation * random_direction() * r;
    }
    p.velocity = dir * random_range(settings.speed);
    p.start_color = colours ? settings.colors[std::min(colours - 1, static_cast<std::size_t>(random01() * colours))]
                            : glm::vec4(1.0f);
    p.size = random_range(settings.size);
    p.lifetime = random_range(settings.lifetime);
    p.rotation = 360.0f * random01();
    p.spin = settings.spin * (2.0f * random01() - 1.0f);
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.0f) return;
  std::erase_if(particles_, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  // With drag 2 and dt 0.1 the factor is 0.8; the floor at 0 makes a long step stop particles
  // instead of reversing them.
  const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
  for (Particle& p : particles_) {
    p.velocity = (p.velocity + settings.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  if (!emitting_) return;
  cycle_time_ += dt;
  emit_debt_ += settings.rate * dt;
  // Whole particles go out and the fraction carries over: at rate 40 and 60 steps per second the
  // debt reads 0.67, then 1.33, which emits one and keeps 0.33.
  const int owed = static_cast<int>(emit_debt_);
  emit_debt_ -= static_cast<float>(owed);
  emit(owed);
  if (cycle_time_ >= settings.duration) {
    // The remainder carries into the next cycle, so 1.25 s of a 1.2 s cycle restarts at 0.05. A
    // zero duration ends emission, as fmod by zero gives NaN.
    if (settings.looping && settings.duration > 0.0f) {
      cycle_time_ = std::fmod(cycle_time_, settings.duration);
      emit(settings.burst);
    } else {
      emitting_ = false;
    }
  }
}

float ParticleSystem::current_size(const Particle& p) const {
  const float t = std::clamp(p.progress(), 0.0f, 1.0f);
  return p.size * (1.0f + (settings.end_size - 1.0f) * t);
}

glm::vec4 ParticleSystem::current_color(const Particle& p) const {
  const float t = std::clamp(p.progress(), 0.0f, 1.0f);
  return p.start_color * glm::mix(glm::vec4(1.0f), settings.end_color, t);
}

void ParticleSystem::awake() {
  if (settings.play_on_awake) play();
}

void ParticleSystem::on_enable() { scene().system<RenderRegistry>().particles.add(*this, registry_slot_); }

void ParticleSystem::update() { simulate(static_cast<float>(runtime().time().delta_time)); }

void ParticleSystem::on_disable() {
  stop(true);
  scene().system<RenderRegistry>().particles.remove(registry_slot_);
}

}  // namespace engine
