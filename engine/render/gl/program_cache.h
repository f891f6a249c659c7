#pragma once
// Linked programs kept on disk between runs, in the form the driver hands them out. A program
// linked from its stored form skips the GLSL compiler altogether: the start is quicker, and Mesa
// never builds its compiler's built-in function library, some 6 MB it then keeps for the life of
// the process (its own shader cache spares the compiling, not that library). Stored per driver
// (renderer and version), per executable (Mesa refuses what another build of the game stored) and
// per source text; what the driver no longer takes, after an update, is compiled again and
// stored anew.
#include <filesystem>
#include <string_view>

#include <epoxy/gl.h>

namespace engine::gl::program_cache {

/// The folder: $SWITCHBACK_PROGRAM_CACHE when set (empty: no cache), else
/// $XDG_CACHE_HOME/switchback/programs, else ~/.cache/switchback/programs.
std::filesystem::path folder();
/// A program linked from the stored form of these sources on this driver, or 0 when none is
/// stored, it was stored for other sources or another driver, or the driver refuses it.
GLuint load(std::string_view vertex_source, std::string_view fragment_source);
/// Stores linked program `id` for these sources; quietly nothing when the driver gives no binary
/// or the folder cannot be written. Link with GL_PROGRAM_BINARY_RETRIEVABLE_HINT set.
void store(GLuint id, std::string_view vertex_source, std::string_view fragment_source);

}  // namespace engine::gl::program_cache
