/*
 * Reads and writes the game's progress and settings by key constants, so a missing entry reads as
 * the absent value its key carries. Numbered keys are all built from a prefix and a number by one
 * helper. Mode progress is computed from the finished-level number alone.
 */
#include "game/state/keys.h"

namespace game::state::keys {
namespace {

std::string built(std::string_view prefix, int number) {
  std::string key(prefix);
  key += std::to_string(number);
  return key;
}

}  // namespace

// Level 1 is kept under "star0".
std::string star_of_level(int level) { return built(star_prefix, level - 1); }
std::string bike(int index) { return built(bike_prefix, index); }
std::string levels_of_mode(int mode) { return built(levels_prefix, mode); }

int get(const engine::Store& store, const IntKey& key) { return store.get_int(key.name, key.absent); }

// An empty string that was stored comes back as it is; only a missing key gives the absent value.
std::string get(const engine::Store& store, const StringKey& key) {
  if (!store.has_key(key.name)) return std::string(key.absent);
  return store.get_string(key.name);
}

void set(engine::Store& store, const IntKey& key, int value) { store.set_int(key.name, value); }
void set(engine::Store& store, const StringKey& key, std::string_view value) { store.set_string(key.name, value); }

void derive_mode_progress(engine::Store& store) {
  // Modes hold levels 1-10, 11-15, 16-20 and 21-25. The mode that `finished` falls in gets the
  // levels finished inside it; every mode before it is full (its last level's index).
  constexpr unsigned first_level[] = {0, 10, 15, 20, 25};
  const auto finished = static_cast<unsigned>(store.get_int(levels.name, 0));
  for (int mode = 0; mode < 4; ++mode) {
    if (finished < first_level[mode] || finished >= first_level[mode + 1]) continue;
    // With 12 finished, mode 1 gets 12 - 10 = 2, "levels0" becomes 10 - 0 - 1 = 9 and
    // "ModeUnlocked" 1, while "levels2" and "levels3" keep what they held.
    store.set_int(levels_of_mode(mode), static_cast<int>(finished - first_level[mode]));
    for (int before = 0; before < mode; ++before)
      store.set_int(levels_of_mode(before), static_cast<int>(first_level[before + 1] - first_level[before] - 1));
    store.set_int(ModeUnlocked.name, mode);
    return;
  }
}

void record_best_stars(engine::Store& store, int level, int stars) {
  const std::string key = star_of_level(level);
  if (stars >= store.get_int(key)) store.set_int(key, stars);
}

}  // namespace game::state::keys
