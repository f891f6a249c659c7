#include "engine/render/renderer.h"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera/camera.h"
#include "engine/render/gl/objects.h"
#include "engine/render/gl/program.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pipeline/box_projection.h"
#include "engine/render/pipeline/frustum.h"
#include "engine/render/pipeline/mesh_cache.h"
#include "engine/render/pipeline/particle_pass.h"
#include "engine/render/pipeline/shaders.h"
#include "engine/render/pipeline/sky_pass.h"
#include "engine/render/render_registry.h"
#include "engine/render/sky/backdrop.h"

namespace engine {

namespace {
// Used when a scene has no Light: from the upper left, in front of the course.
const glm::vec3 kDefaultLightDirection = glm::normalize(glm::vec3(0.45f, -0.75f, 0.55f));
constexpr int kGarbageInterval = 120;

struct MeshUniforms {
  GLint model, normal_matrix, view_projection, color, alpha, emission, unlit, side, light_dir, light_color, ambient,
      camera_pos, fog_color, fog_density;
  void locate(const gl::Program& p) {
    model = p.uniform("u_model");
    normal_matrix = p.uniform("u_normal_matrix");
    view_projection = p.uniform("u_view_projection");
    color = p.uniform("u_color");
    alpha = p.uniform("u_alpha");
    emission = p.uniform("u_emission");
    unlit = p.uniform("u_unlit");
    side = p.uniform("u_side");
    light_dir = p.uniform("u_light_dir");
    light_color = p.uniform("u_light_color");
    ambient = p.uniform("u_ambient");
    camera_pos = p.uniform("u_camera_pos");
    fog_color = p.uniform("u_fog_color");
    fog_density = p.uniform("u_fog_density");
  }
};

// The camera's viewport in pixels of a drawable of `size`.
glm::ivec4 viewport_pixels(const Camera& camera, glm::ivec2 size) {
  const glm::vec2 s(size);
  const glm::vec4 rect = glm::clamp(camera.viewport_rect, glm::vec4(0.0f), glm::vec4(1.0f));
  return {glm::round(rect.x * s.x), glm::round(rect.y * s.y), glm::round(rect.z * s.x), glm::round(rect.w * s.y)};
}

// A camera clearing to the sky or a colour paints every pixel of its viewport.
bool paints_whole_viewport(const Camera& camera) {
  return camera.clear_flags == ClearFlags::sky || camera.clear_flags == ClearFlags::color;
}

bool contains(const glm::ivec4& outer, const glm::ivec4& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
         inner.y + inner.w <= outer.y + outer.w;
}

struct Draw {
  const MeshRenderer* renderer;
  glm::mat4 model;
  float distance;
};
}  // namespace

struct Renderer::Impl {
  bool tried = false;
  bool ready = false;
  bool warned_no_camera = false;
  long long frames = 0;
  // Meshes drawn one side at a time, and double-sided ones drawn without culling.
  gl::Program mesh_programs[2];
  MeshUniforms mesh_uniforms[2]{};
  int mesh_program_in_use = -1;
  gl::UnitQuad quad;
  MeshCache meshes;
  ParticlePass particles;
  SkyPass sky;
  std::vector<Draw> opaque;
  std::vector<Draw> transparent;

  bool compile_mesh_program(int two_sided);
  bool mesh_program_failed[2] = {false, false};  // reported once, not tried again every frame
  const MeshUniforms& use_mesh_program(bool two_sided);
  /// `cull`: GL_BACK or GL_FRONT, or 0 for the material's own (double-sided: none).
  void draw_mesh(const Draw& draw, RenderStats& stats, GLenum cull = 0);
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::init() {
  Impl& r = *impl_;
  if (r.tried) return r.ready;
  r.tried = true;
  if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
    log::error("renderer: needs an OpenGL 3.3 core context, got version ", epoxy_gl_version() / 10, ".",
               epoxy_gl_version() % 10);
    return false;
  }
  // The one-sided program up front, so a context that cannot run it says so now; the two-sided
  // one and the particles' when a frame first draws with them: a compiled program keeps the
  // better part of a megabyte of the driver's, and the menu uses neither.
  if (!r.compile_mesh_program(0)) return false;
  if (!r.particles.init()) return false;
  r.quad.create();
  r.ready = true;
  return true;
}

bool Renderer::ready() const { return impl_->ready; }

void Renderer::render(Scene& scene, glm::ivec2 drawable_size, const PixelRect* clip) {
  stats_ = {};
  if (!init()) return;
  impl_->sky.begin_render();
  const std::vector<Camera*> cameras = Camera::in_draw_order(scene);
  if (cameras.empty()) {
    if (!impl_->warned_no_camera) log::warning("renderer: scene '", scene.name(), "' has no enabled camera");
    impl_->warned_no_camera = true;
    glViewport(0, 0, drawable_size.x, drawable_size.y);
    if (clip) {
      const glm::ivec4 r = clip->xywh();
      glEnable(GL_SCISSOR_TEST);
      glScissor(r.x, r.y, r.z, r.w);
    }
    glClearColor(0.12f, 0.12f, 0.13f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  // A camera inside the viewport of one drawn after it that paints all of it would only be
  // painted over (the course's own camera under a cut scene's): it is not drawn.
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    const glm::ivec4 mine = viewport_pixels(*cameras[i], drawable_size);
    const bool hidden = std::any_of(
        cameras.begin() + static_cast<std::ptrdiff_t>(i) + 1, cameras.end(),
        [&](Camera* c) { return paints_whole_viewport(*c) && contains(viewport_pixels(*c, drawable_size), mine); });
    if (hidden) cameras[i]->set_pixel_size(drawable_size);
    else draw_camera(scene, *cameras[i], drawable_size, clip);
  }
  if (++impl_->frames % kGarbageInterval == 0) collect_garbage();
}

void Renderer::draw_camera(Scene& scene, Camera& camera, glm::ivec2 drawable_size, const PixelRect* clip) {
  Impl& r = *impl_;
  ++stats_.cameras;
  camera.set_pixel_size(drawable_size);
  const glm::ivec4 viewport = viewport_pixels(camera, drawable_size);
  if (viewport.z <= 0 || viewport.w <= 0) return;
  const Backdrop* backdrop = Backdrop::find(scene);
  const Backdrop* sky = camera.clear_flags == ClearFlags::sky ? backdrop : nullptr;
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  PixelRect scissor{{viewport.x, viewport.y}, {viewport.x + viewport.z, viewport.y + viewport.w}};
  if (clip) {
    scissor = {glm::max(scissor.min, clip->min), glm::min(scissor.max, clip->max)};
    if (scissor.empty()) return;
  }
  const glm::ivec4 sr = scissor.xywh();
  glScissor(sr.x, sr.y, sr.z, sr.w);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  // Depth is cleared with the stencil beside it, which nothing draws with: a software GL fills
  // both at once as plain words, where depth alone is a read and a write of every pixel.
  constexpr GLbitfield kDepth = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  switch (camera.clear_flags) {
    case ClearFlags::sky:
      if (sky) {
        // The sky goes in after the opaque meshes, only where they left the far plane: it is the
        // most expensive pixel of the frame, and the ground and props hide much of it.
        glClear(kDepth);
        break;
      }
      [[fallthrough]];
    case ClearFlags::color:
      glClearColor(camera.clear_color.r, camera.clear_color.g, camera.clear_color.b, camera.clear_color.a);
      glClear(GL_COLOR_BUFFER_BIT | kDepth);
      break;
    case ClearFlags::depth_only: glClear(kDepth); break;
    case ClearFlags::nothing: break;
  }

  const glm::mat4 view_projection = camera.view_projection();
  const Frustum frustum(view_projection);
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 forward = camera.transform().forward();
  r.opaque.clear();
  r.transparent.clear();
  RenderRegistry* registry = scene.find_system<RenderRegistry>();
  if (registry) {
    for (const MeshRenderer* mr : registry->meshes.items()) {
      if (!mr->visible || !mr->mesh() || !mr->shared_material() || mr->mesh()->indices().empty()) continue;
      const glm::mat4 model = mr->transform().local_to_world();
      const Mesh& mesh = *mr->mesh();
      const glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.bounds_min() + mesh.bounds_max()) * 0.5f, 1.0f));
      const float scale = std::max(
          {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
      const float radius = glm::length(mesh.bounds_max() - mesh.bounds_min()) * 0.5f * scale;
      if (!frustum.may_see(centre, radius)) continue;
      // Redrawing a few damaged pixels: a mesh that cannot reach them costs nothing.
      if (clip &&
          !project_box(view_projection * model, mesh.bounds_min(), mesh.bounds_max(), viewport).overlaps(scissor))
        continue;
      const Draw d{mr, model, glm::dot(centre - eye, forward)};
      (mr->shared_material()->transparent() ? r.transparent : r.opaque).push_back(d);
    }
  }

  // Scene-wide shading inputs.
  const Light* light = Light::find(scene);
  const glm::vec3 light_dir = light ? light->direction() : kDefaultLightDirection;
  const glm::vec3 light_color = light ? light->color * light->intensity : glm::vec3(1.0f, 0.96f, 0.88f);
  const glm::vec3 ambient = light ? light->ambient : glm::vec3(0.42f, 0.45f, 0.52f);
  const SkyStyle* style = backdrop ? &sky_style(backdrop->theme) : nullptr;
  // Opaque double-sided meshes are drawn without culling, by the two-sided program.
  if (!r.mesh_programs[1].valid() && !r.mesh_program_failed[1] &&
      std::any_of(r.opaque.begin(), r.opaque.end(),
                  [](const Draw& d) { return d.renderer->shared_material()->double_sided; }))
    r.mesh_program_failed[1] = !r.compile_mesh_program(1);
  for (int two_sided = 0; two_sided < 2; ++two_sided) {
    if (!r.mesh_programs[two_sided].valid()) continue;
    const MeshUniforms& u = r.mesh_uniforms[two_sided];
    r.mesh_programs[two_sided].use();
    glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
    glUniform3fv(u.light_dir, 1, glm::value_ptr(light_dir));
    glUniform3fv(u.light_color, 1, glm::value_ptr(light_color));
    glUniform3fv(u.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(u.camera_pos, 1, glm::value_ptr(eye));
    glUniform3fv(u.fog_color, 1, glm::value_ptr(style ? style->fog : glm::vec3(0.0f)));
    glUniform1f(u.fog_density, style ? style->fog_density : 0.0f);
  }
  r.mesh_program_in_use = r.mesh_programs[1].valid() ? 1 : 0;  // the last one the loop used

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  for (const Draw& d : r.opaque) r.draw_mesh(d, stats_);
  if (sky) {
    r.sky.draw(*sky, camera, viewport, r.quad);
    ++stats_.draw_calls;
    r.mesh_program_in_use = -1;
  }

  // See-through meshes last, farthest first, testing depth but not writing it.
  std::stable_sort(r.transparent.begin(), r.transparent.end(),
                   [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
  if (!r.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Draw& d : r.transparent) {
      if (d.renderer->shared_material()->double_sided) {
        // Inside first, then the near side over it, so a see-through pipe reads the same from
        // any angle whatever order its triangles come in.
        r.draw_mesh(d, stats_, GL_FRONT);
        r.draw_mesh(d, stats_, GL_BACK);
      } else {
        r.draw_mesh(d, stats_);
      }
    }
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  if (registry)
    stats_.particles += r.particles.draw(registry->particles.items(), camera, view_projection, stats_.draw_calls);

  // Leave plain state for whatever draws next (the UI).
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
  r.mesh_program_in_use = -1;
  glViewport(0, 0, drawable_size.x, drawable_size.y);
}

bool Renderer::Impl::compile_mesh_program(int two_sided) {
  gl::Program& p = mesh_programs[two_sided];
  p = gl::Program::compile("mesh", shaders::mesh_source(shaders::mesh_vertex, two_sided != 0),
                           shaders::mesh_source(shaders::mesh_fragment, two_sided != 0));
  if (p.valid()) mesh_uniforms[two_sided].locate(p);
  return p.valid();
}

const MeshUniforms& Renderer::Impl::use_mesh_program(bool two_sided) {
  // Where the two-sided program would not compile, double-sided meshes take the one-sided one
  // (and its uniforms: the other's locations are not this program's).
  const int i = two_sided && mesh_programs[1].valid() ? 1 : 0;
  if (mesh_program_in_use != i) {
    mesh_programs[i].use();
    mesh_program_in_use = i;
  }
  return mesh_uniforms[i];
}

void Renderer::Impl::draw_mesh(const Draw& d, RenderStats& stats, GLenum cull) {
  const Material& m = *d.renderer->shared_material();
  const GpuMesh& gpu = meshes.get(d.renderer->mesh());
  const glm::mat3 linear(d.model);
  const glm::mat3 normal_matrix = glm::transpose(glm::inverse(linear));
  // A mirrored transform turns the winding around.
  glFrontFace(glm::determinant(linear) < 0.0f ? GL_CW : GL_CCW);
  if (cull == 0 && !m.double_sided) cull = GL_BACK;
  if (cull != 0) {
    glEnable(GL_CULL_FACE);
    glCullFace(cull);
  } else {
    glDisable(GL_CULL_FACE);
  }
  const MeshUniforms& u = use_mesh_program(cull == 0);
  if (cull != 0) glUniform1f(u.side, cull == GL_FRONT ? -1.0f : 1.0f);
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
  glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
  glUniform4fv(u.color, 1, glm::value_ptr(m.color));
  glUniform1f(u.alpha, m.color.a);
  glUniform1f(u.emission, m.emission);
  glUniform1i(u.unlit, m.unlit ? 1 : 0);
  glBindVertexArray(gpu.vao.id());
  glDrawElements(GL_TRIANGLES, gpu.index_count, GL_UNSIGNED_INT, nullptr);
  ++stats.draw_calls;
  ++stats.meshes;
  stats.triangles += gpu.index_count / 3;
}

void Renderer::collect_garbage() { impl_->meshes.collect_garbage(); }

}  // namespace engine
