/*
 * Draws particle systems as instanced quads, one draw call per system that has live particles.
 * init() builds the vertex array and must run before draw(), which sets the camera's axes once,
 * then packs each system's particles into scratch_, uploads them and draws. The instance buffer is
 * shared, so each upload replaces the data of the system before.
 */
#include "engine/render/pipeline/particle_pass.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/render/camera/camera.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/pipeline/shaders.h"

namespace engine {

bool ParticlePass::init() {
  static constexpr float quad[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
  vao_ = gl::make_vertex_array();
  corners_ = gl::make_buffer();
  instances_ = gl::make_buffer();
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // Each attribute pointer captures the buffer bound at that moment, so the instance buffer must
  // be bound before attributes 1 to 3 are described.
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, position_size)));
  // A divisor of 1 advances the attribute once per particle, while the corner in attribute 0
  // advances per vertex.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, rotation)));
  glVertexAttribDivisor(3, 1);
  glBindVertexArray(0);
  return true;
}

int ParticlePass::draw(const std::vector<ParticleSystem*>& systems, const Camera& camera,
                       const glm::mat4& view_projection, int& draw_calls) {
  if (systems.empty()) return 0;
  // Compiled when particles are first drawn: a scene without them need not keep the program.
  if (!program_.valid() && !program_failed_) {
    program_ = gl::Program::compile("particles", shaders::particle_vertex, shaders::particle_fragment);
    // The failure is remembered, so a shader that does not compile is not tried again on every
    // draw.
    program_failed_ = !program_.valid();
  }
  if (program_failed_) return 0;
  const glm::quat r = camera.transform().rotation();
  program_.use();
  program_.set("u_view_projection", view_projection);
  program_.set("u_right", r * glm::vec3(1, 0, 0));
  program_.set("u_up", r * glm::vec3(0, 1, 0));
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  glEnable(GL_BLEND);
  // Particles write no depth, so they cannot hide one another through the depth buffer.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  int drawn = 0;
  for (const ParticleSystem* system : systems) {
    const auto& particles = system->particles();
    if (particles.empty()) continue;
    scratch_.clear();
    for (const Particle& p : particles)
      scratch_.push_back({glm::vec4(p.position, system->current_size(p)), system->current_color(p), p.rotation});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Instance)), scratch_.data(),
                 GL_STREAM_DRAW);
    // Additive systems add their colour scaled by alpha; the others blend over what is already
    // there.
    glBlendFunc(GL_SRC_ALPHA, system->settings.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    program_.set("u_square", system->settings.square ? 1 : 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(scratch_.size()));
    drawn += static_cast<int>(scratch_.size());
    ++draw_calls;
  }
  // Depth writes must come back on, since the mask also blocks later depth clears.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return drawn;
}

}  // namespace engine
