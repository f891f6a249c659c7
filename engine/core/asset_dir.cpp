/*
 * Searches an ordered list of places for the game's data folder and keeps the result in one static
 * that root() fills and forget_root() empties. path() and missing_message() go through root(), so
 * whichever is called first does the search.
 */
#include "engine/core/asset_dir.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine::assets {
namespace {

// Unset means not searched yet; an empty path inside means searched without success, so a failure
// is remembered too.
std::optional<std::filesystem::path>& found() {
  static std::optional<std::filesystem::path> root;
  return root;
}

bool holds_game_data(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "levels", ec) && std::filesystem::is_directory(dir / "locale", ec);
}

}  // namespace

std::vector<std::filesystem::path> candidates() {
  std::vector<std::filesystem::path> dirs;
  // A set variable is the player's word: it is the only place looked at.
  if (const char* env = std::getenv("SWITCHBACK_ASSETS"); env && *env) {
    dirs.emplace_back(env);
    return dirs;
  }
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Two parents up: /opt/x/bin/switchback drops the file name, then bin, and gives
  // /opt/x/share/switchback. If the link can't be read, this place is left out.
  if (!ec) dirs.push_back(exe.parent_path().parent_path() / "share" / "switchback");
#ifdef SWITCHBACK_ASSET_DIR
  dirs.emplace_back(SWITCHBACK_ASSET_DIR);
#endif
  return dirs;
}

const std::filesystem::path& root() {
  auto& root = found();
  if (!root) {
    root.emplace();
    for (const auto& dir : candidates()) {
      if (holds_game_data(dir)) {
        *root = dir;
        break;
      }
    }
  }
  return *root;
}

std::filesystem::path path(const std::filesystem::path& relative) {
  const auto& dir = root();
  return dir.empty() ? relative : dir / relative;
}

std::string missing_message() {
  if (!root().empty()) return {};
  std::string text = "the game's data folder (with levels/ and locale/) is in none of: ";
  bool first = true;
  for (const auto& dir : candidates()) {
    text += (first ? "" : ", ") + dir.string();
    first = false;
  }
  return text + " (set SWITCHBACK_ASSETS to the folder)";
}

// Destroys the path root() returned by reference, so don't hold that reference across this call.
void forget_root() { found().reset(); }

}  // namespace engine::assets
