#pragma once
// The engine's log: one line per message, with a level. Lines are for people reading them; no
// behaviour may hang on a log line. Warnings and errors are also kept so the headless report can
// list them.
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { debug, info, warning, error };

struct Entry {
  Level level;
  std::string text;
};

/// Writes one line at `level` to stderr (when at or above the minimum level) and keeps warnings
/// and errors for `kept()`.
void write(Level level, std::string_view text);
/// Lines below this level are not printed. Default: info (debug with SWITCHBACK_LOG=debug).
void set_min_level(Level level);
Level min_level();
/// When false nothing is printed (tests and the headless report keep stdout/stderr clean).
void set_echo(bool echo);
/// How many warnings and errors are kept; one line more says that others followed.
inline constexpr std::size_t kMaxKept = 1000;
/// Warnings and errors written since start or the last `clear_kept()` (the first kMaxKept).
const std::vector<Entry>& kept();
void clear_kept();
std::string_view level_name(Level level);

template <class... Parts>
std::string concat(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

template <class... Parts>
void debug(const Parts&... p) {
  if (min_level() <= Level::debug) write(Level::debug, concat(p...));
}
template <class... Parts>
void info(const Parts&... p) {
  write(Level::info, concat(p...));
}
template <class... Parts>
void warning(const Parts&... p) {
  write(Level::warning, concat(p...));
}
template <class... Parts>
void error(const Parts&... p) {
  write(Level::error, concat(p...));
}

}  // namespace engine::log
