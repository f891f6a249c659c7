#pragma once
// GLSL 330 core sources of the world renderer's programs.
#include <string>

namespace engine::shaders {

extern const char* const mesh_vertex;
extern const char* const mesh_fragment;
extern const char* const sky_vertex;
/// The backdrop's fragment program for one theme (0..3), with its version line.
std::string sky_fragment_for(int theme);
extern const char* const particle_vertex;
extern const char* const particle_fragment;

}  // namespace engine::shaders
