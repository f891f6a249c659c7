#pragma once
// ParticleSystem: small CPU-simulated particles drawn as camera-facing billboards. It simulates in
// update() (game time) whether or not anything is drawn, so headless runs and tests can watch it.
// Particles live in world space: moving the emitter leaves the emitted ones behind (exhaust, dust).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

enum class ParticlePreset { dirt, nitro_flame, flip_sparkles, coin_smoke, fireworks, confetti };

struct ParticleSettings {
  float duration = 1.0f;  ///< seconds of one emission cycle
  bool looping = false;   ///< restarts the cycle until stop()
  bool play_on_awake = false;
  float rate = 0.0f;                      ///< particles per second while playing
  int burst = 0;                          ///< particles emitted at the start of every cycle
  int max_particles = 500;                ///< emission beyond this is dropped
  glm::vec2 lifetime{1.0f, 1.0f};         ///< seconds, random in [min, max]
  glm::vec2 speed{1.0f, 1.0f};            ///< metres per second, random in [min, max]
  glm::vec2 size{0.2f, 0.2f};             ///< metres, random in [min, max]
  float end_size = 1.0f;                  ///< size at death as a factor of the start size
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  ///< in the emitter's local space
  float spread = 30.0f;                   ///< half-angle of the emission cone in degrees (180: sphere)
  float radius = 0.0f;                    ///< particles start within this distance of the emitter
  glm::vec3 gravity{0.0f};                ///< acceleration in world space, m/s^2
  float drag = 0.0f;                      ///< velocity lost per second, as a fraction
  float spin = 0.0f;                      ///< max rotation speed, degrees per second
  /// Start colours: each particle picks one of these at random (at least one).
  std::vector<glm::vec4> colors{glm::vec4(1.0f)};
  glm::vec4 end_color{1.0f, 1.0f, 1.0f, 0.0f};  ///< multiplies the start colour at death
  bool additive = false;                        ///< glows (flames, sparkles) instead of covering
  bool square = false;                          ///< hard-edged squares (confetti) instead of soft discs

  /// The look and motion of one of the game's effects.
  static ParticleSettings preset(ParticlePreset preset);
};

struct Particle {
  glm::vec3 position;
  glm::vec3 velocity;
  glm::vec4 start_color;
  float size;      ///< start size, metres
  float age;       ///< seconds
  float lifetime;  ///< seconds
  float rotation;  ///< degrees
  float spin;      ///< degrees per second
  /// 0 at birth to 1 at death.
  float progress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem final : public Component {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings, std::uint32_t seed = 1);
  explicit ParticleSystem(ParticlePreset preset, std::uint32_t seed = 1)
      : ParticleSystem(ParticleSettings::preset(preset), seed) {}
  /// Copies the settings; the copy starts with no particles and not emitting.
  ParticleSystem(const ParticleSystem& other);

  ParticleSettings settings;

  /// Starts (or restarts) an emission cycle: the burst goes out now, the rate over the duration.
  void play();
  /// Stops emitting; live particles fade out unless `clear`.
  void stop(bool clear = false);
  /// True while emitting or while any particle is alive.
  bool is_playing() const;
  bool is_emitting() const { return emitting_; }
  /// Emits `count` particles now, playing or not.
  void emit(int count);
  /// Removes every particle.
  void clear() { particles_.clear(); }

  std::size_t particle_count() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Size and colour of a particle at its age.
  float current_size(const Particle& p) const;
  glm::vec4 current_color(const Particle& p) const;

  /// Advances emission and particles by `dt` seconds (update() calls it with the frame's time).
  void simulate(float dt);

  void awake() override;
  void on_enable() override;
  void update() override;
  void on_disable() override;

 private:
  float random01();
  float random_range(glm::vec2 range);
  glm::vec3 random_direction();

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycle_time_ = 0.0f;
  float emit_debt_ = 0.0f;  ///< fractional particles owed to the rate
  std::uint32_t rng_ = 1;
  std::size_t registry_slot_ = static_cast<std::size_t>(-1);  ///< in the scene's RenderRegistry
};

}  // namespace engine
