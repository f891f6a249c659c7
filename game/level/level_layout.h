#pragma once
// LevelLayout: one level's course as data (assets/levels/NN.json): the riding line, where the
// bike starts, the finish line, the signal checkpoints, the three stars and the track pieces that
// stand on the course. Files are checked field by field on load; a bad file is reported by file
// and field and never reaches the scene.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "game/track/track_piece.h"

namespace game {

struct LevelLayout {
  int level = 1;
  int mode = 0;
  std::string theme;                   ///< "warehouse", "miami", "megacity" or "rocky"
  glm::vec2 start{0.0f};               ///< the bike's root at the start (metres)
  glm::vec2 finish{0.0f};              ///< foot of the finish gate; the line is at its x
  std::vector<glm::vec2> ground;       ///< the riding line, left to right, x rising
  std::vector<glm::vec2> checkpoints;  ///< foot of each signal post
  std::vector<glm::vec2> stars;        ///< centres of "star1", "star2", "star3" (at most three)
  std::vector<TrackPiece> pieces;
};

/// How many level numbers the game ships (1..kLevelCount).
inline constexpr int kLevelCount = 25;
/// The game mode (0..3) of level number `level`: 1–10, 11–15, 16–20, 21–25.
int mode_of_level(int level);
/// The theme name of mode `mode`.
std::string_view theme_of_mode(int mode);

/// Parses a layout; `source` names it in errors. On a fault returns nothing and, when `error` is
/// given, sets it to "<source>: <field>: <what is wrong>".
std::optional<LevelLayout> parse_level(std::string_view json_text, std::string_view source,
                                       std::string* error = nullptr);
/// Reads and parses a layout file. Faults are returned in `error` as for parse_level.
std::optional<LevelLayout> load_level_file(const std::string& path, std::string* error = nullptr);
/// Path of level `level`'s file in the asset folder ("…/levels/07.json").
std::string level_file_path(int level);
/// Layout of level `level` from the asset folder; logs the fault (and gives it in `error`) and
/// returns nothing when the file is missing or bad, or the number is out of range.
std::optional<LevelLayout> load_level(int level, std::string* error = nullptr);
/// Height of the riding line at `x` (linear between points; the end heights beyond the ends).
float ground_height_at(const LevelLayout& layout, float x);

}  // namespace game
