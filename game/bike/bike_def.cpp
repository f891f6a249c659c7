/*
 * Turns a bike's JSON text into a BikeDef, or into nothing plus a logged error. load_bike picks
 * the path, load_bike_file reads the text and parse_bike checks it field by field through a
 * Reader. The Reader carries on after a fault but remembers the first, so success is decided once,
 * at the end. Every field of the file is required: the defaults in BikeDef never fill a gap, they
 * only make up the whole bike that load_bike falls back to.
 */
#include "game/bike/bike_def.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/asset_dir.h"
#include "engine/core/data_file.h"
#include "engine/core/log.h"

namespace game {
namespace {

using nlohmann::json;

// Reads the fields of one JSON object, remembering the first fault as "source: path: problem".
class Reader {
 public:
  Reader(std::string source) : source_(std::move(source)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // A later fault is dropped, so the message names the earliest bad field in reading order, and
  // ok() stays false from then on. A bad wheel mass reads "source: wheels.mass: must be a number".
  void fail(const std::string& path, const std::string& problem) {
    if (error_.empty()) error_ = source_ + ": " + path + ": " + problem;
  }

  // A required group; null when missing (the fault is recorded).
  const json* group(const json& parent, const std::string& path, const char* key) {
    const std::string where = join(path, key);
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_object()) {
      fail(where, it == parent.end() ? "missing" : "must be an object");
      return nullptr;
    }
    check_keys(*it, where);
    // Points into the parent document, so it is good only as long as that json lives.
    return &*it;
  }

  // The bounds are inclusive. On a fault out keeps its old value, and the caller learns of it only
  // through ok().
  void number(const json& obj, const std::string& path, const char* key, float& out, float lo, float hi) {
    const std::string where = join(path, key);
    auto it = obj.find(key);
    if (it == obj.end()) return fail(where, "missing");
    if (!it->is_number()) return fail(where, "must be a number");
    const double v = it->get<double>();
    // Compared as the float it becomes: 0.1 in a file is the same number as the bound 0.1f.
    const bool fits = std::isfinite(v) && std::fabs(v) <= 1e30;
    // The 1e30 limit is tested first because a double beyond float's range has no defined
    // conversion: 1e300 is refused before the casts are reached.
    if (!fits || static_cast<float>(v) < lo || static_cast<float>(v) > hi) {
      std::ostringstream msg;
      msg << "must be between " << lo << " and " << hi << " (got " << v << ")";
      return fail(where, msg.str());
    }
    out = static_cast<float>(v);
  }

  void integer(const json& obj, const std::string& path, const char* key, int& out, int lo, int hi) {
    const std::string where = join(path, key);
    auto it = obj.find(key);
    if (it == obj.end()) return fail(where, "missing");
    // 3.0 is refused as well, since the parser stores a number written with a fraction as floating
    // point.
    if (!it->is_number_integer()) return fail(where, "must be a whole number");
    const double v = it->get<double>();  // no wrap-around for numbers beyond 64 bits
    // Both int bounds convert to double exactly, so the ends of the range are compared without
    // rounding, and the cast below cannot overflow.
    if (v < lo || v > hi) return fail(where, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    out = static_cast<int>(v);
  }

  void text(const json& obj, const std::string& path, const char* key, std::string& out) {
    const std::string where = join(path, key);
    auto it = obj.find(key);
    if (it == obj.end()) return fail(where, "missing");
    if (!it->is_string() || it->get<std::string>().empty()) return fail(where, "must be a non-empty string");
    out = it->get<std::string>();
  }

  void vec3(const json& obj, const std::string& path, const char* key, glm::vec3& out, float limit) {
    list(obj, path, key, out, 3, limit);
  }

  // A list of `n` (2 or 3) numbers within ±limit into the first n entries of out.
  void list(const json& obj, const std::string& path, const char* key, glm::vec3& out, int n, float limit) {
    const std::string where = join(path, key);
    auto it = obj.find(key);
    if (it == obj.end()) return fail(where, "missing");
    if (!it->is_array() || static_cast<int>(it->size()) != n)
      return fail(where, "must be a list of " + std::to_string(n) + " numbers");
    // Works on a copy that starts as out, so a bad entry part-way leaves out untouched, and with n
    // = 2 the caller's z survives.
    glm::vec3 v = out;
    for (int i = 0; i < n; ++i) {
      const json& e = (*it)[i];
      // The order of the tests matters: get throws on a value that is not a number, and the 1e30
      // limit has to hold before the entry is read as a float.
      if (!e.is_number() || !std::isfinite(e.get<double>()) || std::abs(e.get<double>()) > 1e30 ||
          std::abs(e.get<float>()) > limit) {
        std::ostringstream msg;
        msg << "entries must be numbers between " << -limit << " and " << limit;
        return fail(where, msg.str());
      }
      v[i] = e.get<float>();
    }
    out = v;
  }

  // [x, y] into out.x, out.y.
  void vec2(const json& obj, const std::string& path, const char* key, glm::vec3& out, float limit) {
    list(obj, path, key, out, 2, limit);
  }

  // "#RRGGBB" or "#RRGGBBAA".
  void colour(const json& obj, const std::string& path, const char* key, glm::vec4& out) {
    const std::string where = join(path, key);
    auto it = obj.find(key);
    if (it == obj.end()) return fail(where, "missing");
    // A value that is not a string becomes text of length zero, which fails the shape test like
    // any malformed colour.
    const std::string s = it->is_string() ? it->get<std::string>() : std::string();
    const bool shape = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                       s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shape) return fail(where, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Alpha starts at 1, so a colour given as six digits is opaque.
    glm::vec4 c(1.0f);
    // Takes the hex pairs after the '#': "#FF8000" runs i = 0, 2, 4 and gives 255/255, 128/255 and
    // 0; with eight digits i = 6 fills alpha. The shape test above has let only hex digits
    // through, so stoi cannot throw here.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) c[i / 2] = std::stoi(s.substr(1 + i, 2), nullptr, 16) / 255.0f;
    out = c;
  }

  // Unknown keys are most likely typos of optional-looking fields: say so, but keep going.
  void expect_keys(const std::string& path, std::set<std::string> keys) { known_[path] = std::move(keys); }
  // A path that was never given to expect_keys is passed over without a warning.
  void check_keys(const json& obj, const std::string& path) {
    auto it = known_.find(path);
    if (it == known_.end()) return;
    for (auto& [k, v] : obj.items())
      if (!it->second.count(k)) engine::log::warning(source_, ": ", join(path, k.c_str()), ": unknown field, ignored");
  }

 private:
  // The top level has the empty path, so its fields read "speed", while those in a group read
  // "wheels.mass".
  static std::string join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

  std::string source_;
  // Empty means no fault so far; ok() rests on that.
  std::string error_;
  // Expected field names by group path, the top level under the empty path.
  std::map<std::string, std::set<std::string>> known_;
};

}  // namespace

BikeDef default_bike() { return BikeDef{}; }

std::optional<BikeDef> parse_bike(std::string_view json_text, std::string_view source) {
  const std::string src(source);
  // With exceptions off, a syntax error comes back as a discarded value, so that has to be tested
  // before doc is used.
  json doc = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    engine::log::error(src, ": not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    engine::log::error(src, ": the top level must be an object");
    return std::nullopt;
  }

  Reader r(src);
  // The lists must stand before the first group call, because group checks a section's keys as
  // soon as it finds it. A field added to the reads below needs its name here too, or a correct
  // file draws an unknown-field warning.
  r.expect_keys("", {"name", "speed", "lives", "price", "look", "frame", "wheels", "suspension", "rider"});
  r.expect_keys("look", {"frame", "trim", "tyre", "rim", "suit", "helmet", "visor"});
  r.expect_keys("frame",
                {"length", "height", "mass", "inertia", "center_of_mass", "max_angular_velocity", "angular_drag"});
  r.expect_keys("wheels",
                {"base", "drop", "front_radius", "rear_radius", "mass", "friction", "bounce", "angular_drag"});
  r.expect_keys("suspension", {"fork_mass", "front_travel", "rear_travel", "spring_hz", "damping", "rake_deg"});
  r.expect_keys("rider", {"mass", "scale", "lean_backward", "lean_forward", "hips_spring_hz", "hips_damping"});
  r.check_keys(doc, "");

  BikeDef d;
  r.text(doc, "", "name", d.name);
  r.number(doc, "", "speed", d.speed, 0.0f, 94.0f);  // a wheel cannot spin faster than π/2 per step
  r.integer(doc, "", "lives", d.lives, 0, 99);
  r.integer(doc, "", "price", d.price, 0, 10000000);

  // A missing group comes back null and its reads are skipped; parsing goes on with the next
  // group, though the result is already lost.
  if (const json* g = r.group(doc, "", "look")) {
    r.colour(*g, "look", "frame", d.look.frame);
    r.colour(*g, "look", "trim", d.look.trim);
    r.colour(*g, "look", "tyre", d.look.tyre);
    r.colour(*g, "look", "rim", d.look.rim);
    r.colour(*g, "look", "suit", d.look.suit);
    r.colour(*g, "look", "helmet", d.look.helmet);
    r.colour(*g, "look", "visor", d.look.visor);
  }
  if (const json* g = r.group(doc, "", "frame")) {
    r.number(*g, "frame", "length", d.frame_length, 0.3f, 4.0f);
    r.number(*g, "frame", "height", d.frame_height, 0.05f, 1.5f);
    r.number(*g, "frame", "mass", d.frame_mass, 0.1f, 1000.0f);
    r.number(*g, "frame", "inertia", d.frame_inertia, 0.01f, 1000.0f);
    // The reader fills a vec3 even for two numbers, so the centre of mass passes through a
    // temporary whose z is dropped again.
    glm::vec3 com(d.frame_center_of_mass, 0.0f);
    r.vec2(*g, "frame", "center_of_mass", com, 2.0f);
    d.frame_center_of_mass = glm::vec2(com);
    r.number(*g, "frame", "max_angular_velocity", d.frame_max_angular_velocity, 0.1f, 90.0f);
    r.number(*g, "frame", "angular_drag", d.angular_drag, 0.0f, 100.0f);
  }
  if (const json* g = r.group(doc, "", "wheels")) {
    r.number(*g, "wheels", "base", d.wheel_base, 0.4f, 5.0f);
    r.number(*g, "wheels", "drop", d.wheel_drop, 0.0f, 2.0f);
    r.number(*g, "wheels", "front_radius", d.front_radius, 0.05f, 1.5f);
    r.number(*g, "wheels", "rear_radius", d.rear_radius, 0.05f, 1.5f);
    r.number(*g, "wheels", "mass", d.wheel_mass, 0.05f, 200.0f);
    r.number(*g, "wheels", "friction", d.tyre_friction, 0.0f, 10.0f);
    r.number(*g, "wheels", "bounce", d.tyre_bounce, 0.0f, 1.0f);
    r.number(*g, "wheels", "angular_drag", d.wheel_angular_drag, 0.0f, 100.0f);
  }
  if (const json* g = r.group(doc, "", "suspension")) {
    r.number(*g, "suspension", "fork_mass", d.fork_mass, 0.05f, 200.0f);
    r.number(*g, "suspension", "front_travel", d.front_travel, 0.0f, 1.0f);
    r.number(*g, "suspension", "rear_travel", d.rear_travel, 0.0f, 1.0f);
    r.number(*g, "suspension", "spring_hz", d.spring_hz, 0.1f, 30.0f);
    r.number(*g, "suspension", "damping", d.spring_damping, 0.0f, 5.0f);
    r.number(*g, "suspension", "rake_deg", d.fork_rake_deg, -45.0f, 45.0f);
  }
  if (const json* g = r.group(doc, "", "rider")) {
    r.number(*g, "rider", "mass", d.rider_mass, 0.5f, 500.0f);
    r.number(*g, "rider", "scale", d.rider_scale, 0.3f, 2.0f);
    r.vec3(*g, "rider", "lean_backward", d.lean_backward, 2.0f);
    r.vec3(*g, "rider", "lean_forward", d.lean_forward, 2.0f);
    r.number(*g, "rider", "hips_spring_hz", d.hips_spring_hz, 0.1f, 30.0f);
    r.number(*g, "rider", "hips_damping", d.hips_damping, 0.0f, 5.0f);
  }
  // The wheels must clear each other, or the frame would ride on two overlapping discs.
  if (r.ok() && d.front_radius + d.rear_radius >= d.wheel_base)
    r.fail("wheels.base", "must be longer than the two wheel radii together");

  // Whatever was filled in before the fault goes away with d, so a caller never sees a half-read
  // bike. The wheel test above counts as well: radii of 0.3 and 0.3 need a base longer than 0.6.
  if (!r.ok()) {
    engine::log::error(r.error());
    return std::nullopt;
  }
  return d;
}

// A file that cannot be read is logged here with its reason, while bad content is logged by
// parse_bike, so the caller need not report the cause again.
std::optional<BikeDef> load_bike_file(const std::string& path) {
  std::string why;
  const auto text = engine::read_data_file(path, why);
  if (!text) {
    engine::log::error(path, ": ", why);
    return std::nullopt;
  }
  return parse_bike(*text, path);
}

// The index is not checked here; load_bike does that before it asks for a path. Index 2 gives
// "bike2.json" in the bikes folder.
std::string bike_file_path(int index) {
  return (engine::assets::path("bikes") / ("bike" + std::to_string(index) + ".json")).string();
}

// Two ways lead to the default bike: an index out of range, caught before a path is made, and a
// file that fails to load. In the second case the cause is already in the log when the line about
// the default is added.
BikeDef load_bike(int index) {
  if (index < 0 || index >= kBikeCount) {
    engine::log::error("bike ", index, " does not exist (0..", kBikeCount - 1, "); using the default bike");
    return default_bike();
  }
  if (auto d = load_bike_file(bike_file_path(index))) return *d;
  engine::log::error("bike ", index, ": using the default bike instead");
  return default_bike();
}

}  // namespace game
