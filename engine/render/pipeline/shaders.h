#pragma once
// GLSL 330 core sources of the world renderer's programs.
namespace engine::shaders {

extern const char* const mesh_vertex;
extern const char* const mesh_fragment;
extern const char* const sky_vertex;
extern const char* const sky_fragment;
extern const char* const particle_vertex;
extern const char* const particle_fragment;

}  // namespace engine::shaders
