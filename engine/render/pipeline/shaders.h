#pragma once
// GLSL 330 core sources of the world renderer's programs.
#include <string>

namespace engine::shaders {

extern const char* const mesh_vertex;
extern const char* const mesh_fragment;
/// A mesh stage with its version line: `two_sided` for draws that show both sides of a face.
std::string mesh_source(const char* stage, bool two_sided);
extern const char* const sky_vertex;
/// The backdrop's fragment program for one theme (0..3), with its version line: `columns` for
/// the pass that works out each column's scenery into a row, else the one that draws the sky.
std::string sky_fragment_for(int theme, bool columns);
extern const char* const particle_vertex;
extern const char* const particle_fragment;

}  // namespace engine::shaders
