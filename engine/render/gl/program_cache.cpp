#include "engine/render/gl/program_cache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace engine::gl::program_cache {
namespace {

constexpr std::string_view kMagic = "switchback program 1\n";

std::string gl_string(GLenum what) {
  const auto* s = reinterpret_cast<const char*>(glGetString(what));
  return s ? s : "";
}

// The program that stores and loads: the driver refuses a stored form made by another build of the
// game (or by a test program), so each executable keeps files of its own, and a rebuild replaces
// its own files rather than another build's.
struct Executable {
  std::string path;
  std::string build;  // size and modification time
};

const Executable& executable() {
  static const Executable exe = [] {
    Executable e;
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return e;
    e.path = path.string();
    const auto size = std::filesystem::file_size(path, ec);
    const auto time = std::filesystem::last_write_time(path, ec);
    if (!ec) e.build = std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
    return e;
  }();
  return exe;
}

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) {
    out += std::to_string(part.size());
    out += ':';
    out += part;
  }
  return out;
}

// What a stored program must match: the driver and the game build that made it, and its sources.
std::string identity(std::string_view vertex_source, std::string_view fragment_source) {
  const std::string renderer = gl_string(GL_RENDERER), version = gl_string(GL_VERSION);
  return joined({renderer, version, executable().path, executable().build, vertex_source, fragment_source});
}

// Where it lies: named by all of that but the build, so a new build writes over the old one's.
std::filesystem::path file_for(std::string_view vertex_source, std::string_view fragment_source) {
  const std::filesystem::path dir = folder();
  if (dir.empty()) return {};
  const std::string name_of =
      joined({gl_string(GL_RENDERER), gl_string(GL_VERSION), executable().path, vertex_source, fragment_source});
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a: stable across builds, unlike std::hash
  for (const char c : name_of) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  char name[24];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
  return dir / name;
}

}  // namespace

std::filesystem::path folder() {
  if (const char* dir = std::getenv("SWITCHBACK_PROGRAM_CACHE")) return dir;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "switchback/programs";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache/switchback/programs";
  return {};
}

GLuint load(std::string_view vertex_source, std::string_view fragment_source) {
  const std::filesystem::path file = file_for(vertex_source, fragment_source);
  if (file.empty()) return 0;
  const std::string id = identity(vertex_source, fragment_source);
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // magic, identity, format (4 bytes), binary
  const std::size_t head = kMagic.size() + id.size();
  if (bytes.size() <= head + sizeof(GLenum) || bytes.compare(0, kMagic.size(), kMagic) != 0 ||
      bytes.compare(kMagic.size(), id.size(), id) != 0)
    return 0;
  GLenum format = 0;
  bytes.copy(reinterpret_cast<char*>(&format), sizeof format, head);
  const GLuint program = glCreateProgram();
  glProgramBinary(program, format, bytes.data() + head + sizeof format,
                  static_cast<GLsizei>(bytes.size() - head - sizeof format));
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void store(GLuint id, std::string_view vertex_source, std::string_view fragment_source) {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats < 1) return;
  GLint length = 0;
  glGetProgramiv(id, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<char> binary(static_cast<std::size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(id, length, &written, &format, binary.data());
  if (written <= 0) return;
  const std::filesystem::path file = file_for(vertex_source, fragment_source);
  if (file.empty()) return;
  const std::string identity_text = identity(vertex_source, fragment_source);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written aside and renamed into place, so a game starting meanwhile reads all of it or none;
  // aside per thread too, since a start-up thread with a context of its own may store the same
  // program as the window's thread at the same time.
  const std::filesystem::path part = file.string() + "." + std::to_string(getpid()) + "-" +
                                     std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(kMagic.data(), static_cast<std::streamsize>(kMagic.size()));
    out.write(identity_text.data(), static_cast<std::streamsize>(identity_text.size()));
    out.write(reinterpret_cast<const char*>(&format), sizeof format);
    out.write(binary.data(), written);
    out.close();  // the last of it is written here: a full disk shows only now
    if (!out) {
      std::filesystem::remove(part, ec);
      return;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec) std::filesystem::remove(part, ec);
}

}  // namespace engine::gl::program_cache
