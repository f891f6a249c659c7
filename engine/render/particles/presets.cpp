/*
 * Fills a ParticleSettings for each effect by starting from the struct's defaults and overriding
 * only what differs, so a changed default reaches each preset that doesn't set that field.
 * play_on_awake stays false throughout, so these effects wait for play(), and the looping ones
 * then emit until stop().
 */
#include "engine/render/particles/particle_system.h"

namespace engine {

ParticleSettings ParticleSettings::preset(ParticlePreset preset) {
  ParticleSettings s;
  switch (preset) {
    case ParticlePreset::dirt:  // thrown back from the rear wheel while it spins on the ground
      s.looping = true;
      s.rate = 40.0f;
      s.lifetime = {0.4f, 0.8f};
      s.speed = {1.5f, 3.0f};
      s.size = {0.08f, 0.18f};
      s.end_size = 1.6f;
      // The length doesn't matter, since the emitter normalizes it; this points about 35 degrees
      // above local -x, and the 25 degree spread covers roughly 10 to 60.
      s.direction = {-1.0f, 0.7f, 0.0f};
      s.spread = 25.0f;
      s.gravity = {0.0f, -9.8f, 0.0f};
      s.colors = {{0.45f, 0.33f, 0.22f, 1.0f}, {0.55f, 0.42f, 0.28f, 1.0f}, {0.36f, 0.27f, 0.19f, 1.0f}};
      break;
    case ParticlePreset::nitro_flame:  // a short hot jet out of the exhaust
      s.looping = true;
      // With lifetimes of at most 0.3 s about 36 particles are alive at once, far below the
      // default cap of 500.
      s.rate = 120.0f;
      s.lifetime = {0.15f, 0.3f};
      s.speed = {3.0f, 5.0f};
      s.size = {0.25f, 0.35f};
      s.end_size = 0.3f;
      s.direction = {-1.0f, 0.0f, 0.0f};
      s.spread = 10.0f;
      s.colors = {{1.0f, 0.62f, 0.15f, 1.0f}, {1.0f, 0.85f, 0.3f, 1.0f}, {0.45f, 0.7f, 1.0f, 1.0f}};
      // Multiplies the start colour, so the blue {0.45, 0.7, 1.0} heads for {0.45, 0.21, 0.1}
      // while its alpha fades to 0.
      s.end_color = {1.0f, 0.3f, 0.1f, 0.0f};
      s.additive = true;
      break;
    case ParticlePreset::flip_sparkles:  // one burst when a flip lands
      s.duration = 0.5f;
      s.burst = 40;
      s.lifetime = {0.5f, 0.9f};
      s.speed = {2.0f, 4.0f};
      s.size = {0.06f, 0.12f};
      s.end_size = 0.2f;
      s.spread = 180.0f;
      s.gravity = {0.0f, -3.0f, 0.0f};
      s.colors = {{1.0f, 0.84f, 0.3f, 1.0f}, {1.0f, 1.0f, 0.85f, 1.0f}};
      s.additive = true;
      break;
    case ParticlePreset::coin_smoke:  // a puff where a coin was picked up
      s.duration = 0.3f;
      s.burst = 12;
      s.lifetime = {0.5f, 0.9f};
      s.speed = {0.5f, 1.2f};
      s.size = {0.25f, 0.4f};
      s.end_size = 2.0f;
      s.spread = 180.0f;
      s.drag = 2.0f;
      s.colors = {{1.0f, 1.0f, 1.0f, 0.7f}, {0.85f, 0.85f, 0.85f, 0.7f}};
      break;
    case ParticlePreset::fireworks:  // bursts over the finish, every cycle
      // Shorter than the longest lifetime of 1.6 s, so two bursts can overlap, at most 120
      // particles.
      s.duration = 1.2f;
      s.looping = true;
      s.burst = 60;
      s.lifetime = {1.0f, 1.6f};
      s.speed = {4.0f, 7.0f};
      s.size = {0.1f, 0.15f};
      s.end_size = 0.5f;
      s.spread = 180.0f;
      s.gravity = {0.0f, -4.0f, 0.0f};
      s.drag = 0.8f;
      s.colors = {
          {1.0f, 0.3f, 0.3f, 1.0f}, {0.3f, 1.0f, 0.5f, 1.0f}, {0.4f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.3f, 1.0f}};
      s.additive = true;
      break;
    case ParticlePreset::confetti:  // paper squares that tumble down
      s.duration = 0.5f;
      s.burst = 80;
      s.lifetime = {2.0f, 3.5f};
      s.speed = {4.0f, 8.0f};
      s.size = {0.1f, 0.16f};
      s.spread = 40.0f;
      s.gravity = {0.0f, -5.0f, 0.0f};
      s.drag = 1.5f;
      // Each square draws its own rate between -360 and 360 degrees per second, so they turn both
      // ways.
      s.spin = 360.0f;
      s.colors = {{0.9f, 0.25f, 0.3f, 1.0f},
                  {0.24f, 0.77f, 0.42f, 1.0f},
                  {0.23f, 0.55f, 0.87f, 1.0f},
                  {1.0f, 0.78f, 0.24f, 1.0f},
                  {0.8f, 0.4f, 0.9f, 1.0f}};
      // Alpha ends at 0.6, so the squares stay visible until they are removed.
      s.end_color = {1.0f, 1.0f, 1.0f, 0.6f};
      s.square = true;
      break;
  }
  return s;
}

}  // namespace engine
