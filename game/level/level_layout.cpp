/*
 * Turns a level's JSON text into a LevelLayout, or into one message naming the source, the field
 * and the fault. load_level picks the path by number, load_level_file reads the text and
 * parse_level checks it, passing one Checker through the steps. That Checker keeps the first
 * fault, and later steps run only while it has none, so they can rely on what earlier ones
 * established. Single fields are read first; check_course then compares them with each other,
 * using ground_height_at, which also serves callers outside the parser.
 */
#include "game/level/level_layout.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/asset_dir.h"
#include "engine/core/data_file.h"
#include "engine/core/log.h"
#include "game/track/piece_kinds.h"

namespace game {

namespace {

using nlohmann::json;

// Finite is not enough: far coordinates lose the precision physics needs and make loops over the
// course endless, so every number must lie where a course can be.
constexpr double kMaxCoordinate = 20000.0;  // metres from the origin
constexpr std::size_t kMaxGroundPoints = 20000;
constexpr std::size_t kMaxPoints = 200;  // checkpoints, stars
constexpr std::size_t kMaxPieces = 5000;

// Collects the first fault with the field it belongs to; every check after it is skipped.
class Checker {
 public:
  explicit Checker(std::string_view source) : source_(source) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The result is false on each call, so a check can report and leave in one return statement. A
  // second call keeps the first message, which names the cause rather than a consequence.
  bool fail(std::string_view field, std::string_view what) {
    if (ok()) error_ = std::string(source_) + ": " + std::string(field) + ": " + std::string(what);
    return false;
  }

  // `out` is written before the finite and range tests, so after a false return it may hold the
  // rejected value.
  bool number(const json& doc, std::string_view field, double& out) {
    if (!doc.is_number()) return fail(field, "expected a number");
    out = doc.get<double>();
    if (!std::isfinite(out)) return fail(field, "not a finite number");
    if (std::fabs(out) > kMaxCoordinate) return fail(field, "must lie within " + bound() + " of the origin");
    return true;
  }
  // A number written as 7.0 is a float to the JSON library and is refused here. The range test
  // runs on the double, before the cast, because a value too large for int could not be converted
  // reliably.
  bool integer(const json& obj, const char* field, int& out) {
    auto it = obj.find(field);
    if (it == obj.end()) return fail(field, "missing");
    if (!it->is_number_integer()) return fail(field, "expected a whole number");
    const double v = it->get<double>();  // exact for every value that passes the range below
    if (v < -1e6 || v > 1e6) return fail(field, "out of range");
    out = static_cast<int>(v);
    return true;
  }
  // The cast to int keeps the message at "20000 m"; std::to_string on the double would print
  // "20000.000000".
  static std::string bound() { return std::to_string(static_cast<int>(kMaxCoordinate)) + " m"; }
  // `out` changes only when both coordinates pass. The field text grows an index, so a bad y in
  // the third ground point is reported as "ground[2][1]".
  bool point(const json& doc, const std::string& field, glm::vec2& out) {
    if (!doc.is_array() || doc.size() != 2) return fail(field, "expected a point [x, y]");
    double x = 0, y = 0;
    if (!number(doc[0], field + "[0]", x) || !number(doc[1], field + "[1]", y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }
  // Points are appended to `out`, so it should arrive empty. A missing list that is not required
  // counts as success and leaves `out` as it was; a list that is present gets the full checks
  // either way.
  bool points(const json& obj, const char* field, std::vector<glm::vec2>& out, bool required) {
    auto it = obj.find(field);
    if (it == obj.end()) return required ? fail(field, "missing") : true;
    if (!it->is_array()) return fail(field, "expected a list of points");
    // The larger limit hangs on the field's exact name, so renaming "ground" in the format must be
    // matched here.
    const std::size_t most = std::string_view(field) == "ground" ? kMaxGroundPoints : kMaxPoints;
    if (it->size() > most) return fail(field, "more than " + std::to_string(most) + " points");
    for (std::size_t i = 0; i < it->size(); ++i) {
      glm::vec2 p;
      if (!point((*it)[i], std::string(field) + "[" + std::to_string(i) + "]", p)) return false;
      out.push_back(p);
    }
    return true;
  }
  bool point_field(const json& obj, const char* field, glm::vec2& out) {
    auto it = obj.find(field);
    if (it == obj.end()) return fail(field, "missing");
    return point(*it, field, out);
  }

 private:
  // A view, not a copy: the source text must outlive the Checker, as parse_level's argument does.
  std::string_view source_;
  std::string error_;
};

std::string range_text(const PieceParam& p) {
  char text[64];
  std::snprintf(text, sizeof text, "%g to %g", static_cast<double>(p.lo), static_cast<double>(p.hi));
  return text;
}

// A piece's fields beyond its type and position are the parameters its kind lists: each a
// number (a whole one where the kind says so) within the kind's range.
bool check_params(Checker& check, const json& p, const PieceKind& kind, const std::string& field) {
  for (const auto& [key, value] : p.items()) {
    if (key == "type" || key == "position") continue;
    const std::string where = field + "." + key;
    // The lookup is by kind, so a misspelt key, or one that belongs to another kind, rejects the
    // file instead of being silently ignored.
    const PieceParam* param = find_piece_param(kind.type, key);
    if (!param) return check.fail(where, std::string("not a parameter of \"") + kind.type + "\"");
    double v = 0;
    if (!check.number(value, where, v)) return false;
    if (param->whole && v != std::floor(v)) return check.fail(where, "expected a whole number");
    // The ranges are floats, as the builders read them: 2.4 in a file is the 2.4 of the table.
    const float f = static_cast<float>(v);
    if (f < param->lo || f > param->hi) return check.fail(where, "out of range (" + range_text(*param) + ")");
  }
  return true;
}

// The list itself must be present but may be empty. Pieces keep their file order, and `out` may
// already hold the earlier ones when a later piece fails.
bool check_pieces(Checker& check, const json& obj, std::vector<TrackPiece>& out) {
  auto it = obj.find("pieces");
  if (it == obj.end()) return check.fail("pieces", "missing");
  if (!it->is_array()) return check.fail("pieces", "expected a list of pieces");
  if (it->size() > kMaxPieces) return check.fail("pieces", "more than " + std::to_string(kMaxPieces) + " pieces");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& p = (*it)[i];
    const std::string field = "pieces[" + std::to_string(i) + "]";
    if (!p.is_object()) return check.fail(field, "expected an object");
    auto type = p.find("type");
    if (type == p.end()) return check.fail(field + ".type", "missing");
    if (!type->is_string()) return check.fail(field + ".type", "expected a piece type name");
    const PieceKind* kind = find_piece_kind(type->get<std::string>());
    if (!kind) return check.fail(field + ".type", "unknown piece \"" + type->get<std::string>() + "\"");
    TrackPiece piece;
    piece.type = kind->type;
    if (auto pos = p.find("position"); pos != p.end()) {
      if (!check.point(*pos, field + ".position", piece.position)) return false;
    } else {
      return check.fail(field + ".position", "missing");
    }
    if (!check_params(check, p, *kind, field)) return false;
    // The whole object is copied, so params also contains the "type" and "position" keys.
    piece.params = p;
    out.push_back(std::move(piece));
  }
  return true;
}

// Range checks once every field has its type.
bool check_course(Checker& check, const LevelLayout& l) {
  if (l.ground.size() < 2) return check.fail("ground", "needs at least two points");
  // Each x must exceed the one before by more than 0.01 m. ground_height_at divides by that
  // difference and scans from left to right, so this loop has to run before the start's height is
  // tested below.
  for (std::size_t i = 1; i < l.ground.size(); ++i)
    if (!(l.ground[i].x > l.ground[i - 1].x + 0.01f))
      return check.fail("ground[" + std::to_string(i) + "]", "x must rise from point to point");
  const float first = l.ground.front().x, last = l.ground.back().x;
  auto inside = [&](float x) { return x > first && x < last; };
  if (!inside(l.start.x)) return check.fail("start", "lies beyond the ends of the ground");
  // Touching the line is refused too. With ground from (0, 0) to (10, 5), the height at x = 4 is
  // 2, so a start at y = 2 fails and 2.1 passes.
  if (l.start.y <= ground_height_at(l, l.start.x)) return check.fail("start", "lies below the ground");
  if (!inside(l.finish.x)) return check.fail("finish", "lies beyond the ends of the ground");
  if (l.finish.x <= l.start.x) return check.fail("finish", "must lie ahead of the start");
  for (std::size_t i = 0; i < l.checkpoints.size(); ++i)
    if (!(l.checkpoints[i].x > l.start.x && l.checkpoints[i].x < l.finish.x))
      return check.fail("checkpoints[" + std::to_string(i) + "]", "must lie between the start and the finish");
  if (l.stars.size() != 3)
    return check.fail("stars", "expected exactly three stars, found " + std::to_string(l.stars.size()));
  for (std::size_t i = 0; i < l.stars.size(); ++i)
    if (!inside(l.stars[i].x))
      return check.fail("stars[" + std::to_string(i) + "]", "lies beyond the ends of the ground");
  return true;
}

}  // namespace

// No range check: numbers below 1 give mode 0 and those above 20 give mode 3. Callers test the
// level first where that matters.
int mode_of_level(int level) {
  if (level <= 10) return 0;
  if (level <= 15) return 1;
  if (level <= 20) return 2;
  return 3;
}

// A mode outside 0 to 3 falls back to the first theme. The views point at string literals, so they
// stay valid for the whole run.
std::string_view theme_of_mode(int mode) {
  static constexpr std::string_view kThemes[] = {"warehouse", "miami", "megacity", "rocky"};
  return mode >= 0 && mode < 4 ? kThemes[mode] : kThemes[0];
}

// Takes the first segment whose right end reaches x and interpolates. Between (10, 2) and (20, 6),
// x = 15 gives t = 0.5 and height 4. It needs rising x values; an empty ground gives 0.
float ground_height_at(const LevelLayout& layout, float x) {
  const auto& g = layout.ground;
  if (g.empty()) return 0.0f;
  if (x <= g.front().x) return g.front().y;
  for (std::size_t i = 1; i < g.size(); ++i)
    if (x <= g[i].x) {
      const float t = (x - g[i - 1].x) / (g[i].x - g[i - 1].x);
      return g[i - 1].y + t * (g[i].y - g[i - 1].y);
    }
  return g.back().y;
}

std::optional<LevelLayout> parse_level(std::string_view json_text, std::string_view source, std::string* error) {
  Checker check(source);
  // Each return goes through here, so `error` is also set on success, to an empty string.
  auto done = [&](std::optional<LevelLayout> result) {
    if (error) *error = check.error();
    return result;
  };
  json doc;
  try {
    doc = json::parse(json_text);
  } catch (const json::exception& e) {
    check.fail("(file)", std::string("not valid JSON: ") + e.what());
    return done(std::nullopt);
  }
  if (!doc.is_object()) {
    check.fail("(file)", "expected an object");
    return done(std::nullopt);
  }
  LevelLayout l;
  // The level is settled before the mode, since the expected mode is worked out from it: level 12
  // with mode 2 is refused because 12 belongs to mode 1. The theme is then checked against the
  // mode in the same way.
  if (check.integer(doc, "level", l.level) && (l.level < 1 || l.level > kLevelCount))
    check.fail("level", "must be 1 to " + std::to_string(kLevelCount));
  if (check.ok() && check.integer(doc, "mode", l.mode) && l.mode != mode_of_level(l.level))
    check.fail("mode",
               "level " + std::to_string(l.level) + " belongs to mode " + std::to_string(mode_of_level(l.level)));
  if (check.ok()) {
    auto theme = doc.find("theme");
    if (theme == doc.end()) check.fail("theme", "missing");
    else if (!theme->is_string()) check.fail("theme", "expected a name");
    else if (theme->get<std::string>() != theme_of_mode(l.mode))
      check.fail("theme", "mode " + std::to_string(l.mode) + " is \"" + std::string(theme_of_mode(l.mode)) + "\"");
    else l.theme = theme->get<std::string>();
  }
  if (check.ok()) check.point_field(doc, "start", l.start);
  if (check.ok()) check.point_field(doc, "finish", l.finish);
  if (check.ok()) check.points(doc, "ground", l.ground, true);
  if (check.ok()) check.points(doc, "checkpoints", l.checkpoints, false);
  if (check.ok()) check.points(doc, "stars", l.stars, true);
  if (check.ok()) check_pieces(check, doc, l.pieces);
  // Runs last because it compares fields with each other and needs them all read.
  if (check.ok()) check_course(check, l);
  if (!check.ok()) return done(std::nullopt);
  return done(l);
}

std::optional<LevelLayout> load_level_file(const std::string& path, std::string* error) {
  std::string why;
  const auto text = engine::read_data_file(path, why);
  if (!text) {
    // Built in the same "source: field: fault" form as the parser's messages, with "(file)"
    // standing for the field.
    if (error) *error = path + ": (file): " + why;
    return std::nullopt;
  }
  return parse_level(*text, path, error);
}

std::string level_file_path(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.json", level);
  return (engine::assets::path("levels") / name).string();
}

// The branches either fill `why` and fall through to the shared log and return, or hand back the
// layout. `layout`, declared in the second condition, stays in scope for the branches after it. On
// success `error` is left untouched.
std::optional<LevelLayout> load_level(int level, std::string* error) {
  std::string why;
  if (level < 1 || level > kLevelCount) {
    why = "level " + std::to_string(level) + " does not exist (levels are 1 to " + std::to_string(kLevelCount) + ")";
  } else if (auto layout = load_level_file(level_file_path(level), &why); !layout) {
    // why names the file and the field
  } else if (layout->level != level) {
    // parse_level cannot notice this mismatch, as it never compares the number with the file name:
    // a copy of level 8 saved as 07.json is valid by itself and is caught only here.
    why = level_file_path(level) + ": level: says " + std::to_string(layout->level) + " but the file is level " +
          std::to_string(level);
  } else {
    return layout;
  }
  engine::log::error("level layout rejected: ", why);
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace game
