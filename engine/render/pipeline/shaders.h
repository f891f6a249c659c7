#pragma once
// GLSL 330 core sources of the world renderer's programs.
#include <string>

namespace engine::shaders {

extern const char* const mesh_vertex;
extern const char* const mesh_fragment;
/// A mesh stage with its version line: `two_sided` for draws that show both sides of a face.
std::string mesh_source(const char* stage, bool two_sided);
extern const char* const sky_vertex;
/// The backdrop's programs for one theme (0..3), with their version lines: the vertex program that
/// works out each column's scenery (a vertex a column, its `sky_columns_output` captured into a
/// row), and the fragment program that draws the sky from that row.
std::string sky_columns_vertex_for(int theme);
extern const char* const sky_columns_output;
std::string sky_fragment_for(int theme);
extern const char* const particle_vertex;
extern const char* const particle_fragment;

}  // namespace engine::shaders
