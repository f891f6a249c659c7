#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
  State& s = state();
  if (level >= Level::warning) s.kept.push_back({level, std::string(text)});
  if (s.echo && level >= s.min) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level_name(level).size()), level_name(level).data(),
                 int(text.size()), text.data());
  }
}

void set_min_level(Level level) { state().min = level; }
Level min_level() { return state().min; }
void set_echo(bool echo) { state().echo = echo; }
const std::vector<Entry>& kept() { return state().kept; }
void clear_kept() { state().kept.clear(); }

}  // namespace engine::log
