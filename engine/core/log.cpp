#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine::log {
namespace {

Level initial_level() {
  const char* env = std::getenv("SWITCHBACK_LOG");
  if (env && std::strcmp(env, "debug") == 0) return Level::debug;
  if (env && std::strcmp(env, "warning") == 0) return Level::warning;
  if (env && std::strcmp(env, "error") == 0) return Level::error;
  return Level::info;
}

struct State {
  Level min = initial_level();
  bool echo = true;
  std::vector<Entry> kept;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

std::string_view level_name(Level level) {
  switch (level) {
    case Level::debug: return "debug";
    case Level::info: return "info";
    case Level::warning: return "warning";
    case Level::error: return "error";
  }
  return "?";
}

void write(Level level, std::string_view text) {
  // Start-up writes from two threads at once (the window opening beside the first scene's build).
  static std::mutex writing;
  const std::lock_guard lock(writing);
  State& s = state();
  if (level >= Level::warning) {
    // A long session must not grow without bound: the first lines say what went wrong, and the
    // last kept line says that more followed.
    if (s.kept.size() < kMaxKept) {
      s.kept.push_back({level, std::string(text)});
    } else if (s.kept.size() == kMaxKept) {
      s.kept.push_back({Level::warning, "log: more warnings and errors followed; only the first " +
                                            std::to_string(kMaxKept) + " are kept"});
    }
  }
  if (s.echo && level >= s.min) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level_name(level).size()), level_name(level).data(), int(text.size()),
                 text.data());
  }
}

void set_min_level(Level level) { state().min = level; }
Level min_level() { return state().min; }
void set_echo(bool echo) { state().echo = echo; }
const std::vector<Entry>& kept() { return state().kept; }
void clear_kept() { state().kept.clear(); }

}  // namespace engine::log
