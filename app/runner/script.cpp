/*
 * Reads a script file and turns its JSON into checked steps. parse_script finds the list, limits
 * its nesting and hands the elements to parse_step, which picks the kind by the field present and
 * validates it through Parser. Checks return false after writing the reason, so the || chains stop
 * at the first fault, and parse_script puts the step index in front. One bad step rejects the
 * whole script, so no partial list is returned.
 */
#include "app/runner/script.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/data_file.h"

namespace app {
namespace {

using nlohmann::json;

// The fixed fields of an expectation; names of report sections are accepted beside these.
const std::set<std::string> kExpectFields = {"scene", "keys", "active", "inactive", "texts"};

// Bounds that keep every count a script asks for representable and finite in time.
constexpr double kMaxFrames = 1e8;   // about 19 days at 60 fps
// At 60 fps this makes 6e7 frames, which the runner counts in a long long.
constexpr double kMaxSeconds = 1e6;  // about 11 days of game time
constexpr int kMaxTouchId = 1023;
constexpr std::size_t kMaxDepth = 64;  // nesting of a script: no real one comes close

// The deepest nesting in `doc`, walked with a list so no depth can exhaust the stack.
std::size_t depth_of(const json& doc) {
  // The root counts as level 1 and plain values count too: [{"frames": 1}] has depth 3.
  std::size_t deepest = 0;
  std::vector<std::pair<const json*, std::size_t>> todo{{&doc, 1}};
  while (!todo.empty()) {
    // Copies the entry, because pop_back destroys the original.
    auto [at, depth] = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, depth);
    // One level over the limit settles the answer, so the result can be less than the real depth
    // of a deeper document.
    if (deepest > kMaxDepth) break;
    if (at->is_structured())
      for (const auto& child : *at) todo.emplace_back(&child, depth + 1);
  }
  return deepest;
}

// {"min": a, "max": b} ranges anywhere in an expectation must give numbers.
bool ranges_are_numbers(const json& expected, std::string& error) {
  std::vector<const json*> todo{&expected};
  while (!todo.empty()) {
    const json* at = todo.back();
    todo.pop_back();
    if (!at->is_object()) continue;
    // An object with "min" or "max" and at most two fields is taken as a range; a larger one is
    // treated as ordinary named values. {"min": 2, "max": "x"} is refused because of "max".
    if ((at->contains("min") || at->contains("max")) && at->size() <= 2) {
      for (const char* bound : {"min", "max"})
        if (at->contains(bound) && !(*at)[bound].is_number()) {
          error = std::string("\"expect\": \"") + bound + "\" must be a number";
          return false;
        }
    }
    for (const auto& child : *at) todo.push_back(&child);
  }
  return true;
}

// Prints a bound without decimals, 1e6 as "1000000". The fraction is cut off, so bounds should be
// whole numbers.
std::string whole(double bound) { return std::to_string(static_cast<long long>(bound)); }

// Field checks for one step. It borrows the step and the error text, so both must outlive it.
struct Parser {
  const json& step;
  std::string& error;

  // Returns false so that a caller can record the reason and leave in one statement.
  bool fail(const std::string& what) {
    error = what;
    return false;
  }
  // Refuses a field outside the list, so a misspelt optional one such as "phse" is reported
  // instead of ignored.
  bool only(std::initializer_list<const char*> allowed) {
    for (const auto& [field, _] : step.items()) {
      bool known = false;
      for (const char* a : allowed) known = known || field == a;
      if (!known) return fail("unknown field \"" + field + "\"");
    }
    return true;
  }
  bool number(const char* field, double min, double max, double& out) {
    const auto it = step.find(field);
    if (it == step.end() || !it->is_number()) return fail(std::string("\"") + field + "\" must be a number");
    out = it->get<double>();
    // Both bounds are allowed. Written as "not inside the range", the test would refuse a NaN as
    // well.
    if (!(out >= min && out <= max))
      return fail(std::string("\"") + field + "\" must be from " + whole(min) + " to " + whole(max));
    return true;
  }
  bool text(const char* field, std::string& out) {
    const auto it = step.find(field);
    if (it == step.end() || !it->is_string() || it->get<std::string>().empty())
      return fail(std::string("\"") + field + "\" must be a non-empty string");
    out = it->get<std::string>();
    return true;
  }
  template <class Enum>
  bool choice(const char* field, std::initializer_list<std::pair<const char*, Enum>> options, Enum& out,
              const char* fallback) {
    const auto it = step.find(field);
    // The fallback stands in for an absent field only. A value that is not a string becomes "",
    // which matches none of the names, and so does an absent field with a null fallback: that
    // makes the field required.
    const std::string value = it == step.end()  ? std::string(fallback ? fallback : "")
                              : it->is_string() ? it->get<std::string>()
                                                : "";
    for (const auto& [name, e] : options)
      if (value == name) {
        out = e;
        return true;
      }
    // Lists the accepted names in the message, as in "down|up|press".
    std::string names;
    for (const auto& [name, _] : options) names += std::string(names.empty() ? "" : "|") + name;
    return fail(std::string("\"") + field + "\" must be one of " + names);
  }
};

// Checks the names and outer types of an expectation; the values inside an object are left to
// ranges_are_numbers and to the check at run time.
bool parse_expect(const json& expect, const ReportSections& sections, std::string& error) {
  if (!expect.is_object() || expect.empty()) {
    error = "\"expect\" must be a non-empty object";
    return false;
  }
  for (const auto& [field, value] : expect.items()) {
    bool section = false;
    for (const auto& s : sections) section = section || s.name == field;
    if (!section && !kExpectFields.count(field)) {
      error = "\"expect\" has unknown field \"" + field + "\"";
      return false;
    }
    // A scene is given by name or by whole number, active and inactive as lists, and the rest,
    // report sections included, as objects.
    const bool ok = field == "scene"                             ? (value.is_string() || value.is_number_integer())
                    : (field == "active" || field == "inactive") ? value.is_array()
                                                                 : value.is_object();
    if (!ok) {
      error = "\"expect\" field \"" + field + "\" has the wrong type";
      return false;
    }
    // Only "active" and "inactive" can be arrays here, as the type check above has passed.
    if (value.is_array())
      for (const auto& name : value)
        if (!name.is_string()) {
          error = "\"expect\" field \"" + field + "\" must list object names";
          return false;
        }
  }
  return true;
}

// The order of the branches decides the kind when a step has two: {"key": "Up", "wait": 1} is read
// as a wait, and only() then refuses "key". On failure the step may be half filled, and the caller
// drops it.
bool parse_step(const json& j, const ReportSections& sections, Step& step, std::string& error) {
  if (!j.is_object()) {
    error = "a step must be an object";
    return false;
  }
  Parser p{j, error};
  double n = 0;
  if (j.contains("frames")) {
    step.kind = Step::Kind::frames;
    if (!p.only({"frames"}) || !p.number("frames", 0, kMaxFrames, n)) return false;
    // The range check has run first, so the cast fits an int. 2.5 becomes 2 and is refused, while
    // 30.0 passes.
    if (n != static_cast<int>(n)) return p.fail("\"frames\" must be a whole number");
    step.frames = static_cast<int>(n);
  } else if (j.contains("wait")) {
    step.kind = Step::Kind::wait;
    if (!p.only({"wait"}) || !p.number("wait", 0, kMaxSeconds, step.seconds)) return false;
  } else if (j.contains("key")) {
    step.kind = Step::Kind::key;
    if (!p.only({"key", "action"}) || !p.text("key", step.name)) return false;
    // Without "action" the key is pressed.
    if (!p.choice<KeyAction>("action", {{"down", KeyAction::down}, {"up", KeyAction::up}, {"press", KeyAction::press}},
                             step.key_action, "press"))
      return false;
  } else if (j.contains("touch")) {
    step.kind = Step::Kind::touch;
    if (!p.only({"touch", "phase", "id"})) return false;
    const json& at = j["touch"];
    // The order matters: the shape and the types are tested before the elements are read as
    // numbers.
    if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number() ||
        !std::isfinite(at[0].get<double>()) || !std::isfinite(at[1].get<double>()) ||
        std::fabs(at[0].get<double>()) > 1e6 || std::fabs(at[1].get<double>()) > 1e6)
      return p.fail("\"touch\" must be [x, y] in 1280x720 reference points");
    step.point = {at[0].get<float>(), at[1].get<float>()};
    // A touch has no default phase, so leaving it out is an error.
    if (!p.choice<TouchAction>("phase",
                               {{"down", TouchAction::down}, {"move", TouchAction::move}, {"up", TouchAction::up}},
                               step.touch_action, nullptr))
      return false;
    if (j.contains("id")) {
      double id = 0;
      // The integer test refuses 3.0 too, which JSON parsing stores as a floating-point number.
      // Without "id" the touch keeps id 0.
      if (!j["id"].is_number_integer() || !p.number("id", 0, kMaxTouchId, id))
        return p.fail("\"id\" must be a whole number from 0 to " + std::to_string(kMaxTouchId));
      step.touch_id = static_cast<int>(id);
    }
  } else if (j.contains("click")) {
    step.kind = Step::Kind::click;
    if (!p.only({"click"}) || !p.text("click", step.name)) return false;
  } else if (j.contains("hold")) {
    step.kind = Step::Kind::hold;
    if (!p.only({"hold", "seconds"}) || !p.text("hold", step.name) ||
        !p.number("seconds", 0, kMaxSeconds, step.seconds))
      return false;
  } else if (j.contains("ad")) {
    step.kind = Step::Kind::ad;
    if (!p.only({"ad"}) || !p.choice<bool>("ad", {{"complete", true}, {"close", false}}, step.ad_complete, nullptr))
      return false;
  } else if (j.contains("focus")) {
    step.kind = Step::Kind::focus;
    if (!p.only({"focus"}) || !p.choice<bool>("focus", {{"gained", true}, {"lost", false}}, step.focused, nullptr))
      return false;
  } else if (j.contains("expect")) {
    step.kind = Step::Kind::expect;
    if (!p.only({"expect"}) || !parse_expect(j["expect"], sections, error) || !ranges_are_numbers(j["expect"], error))
      return false;
    // A copy, so the step does not depend on the script document staying alive.
    step.expect = j["expect"];
  } else {
    return p.fail("unknown step (frames, wait, key, touch, click, hold, ad, focus, expect)");
  }
  return true;
}

}  // namespace

std::optional<std::vector<Step>> parse_script(const json& script, const ReportSections& sections, std::string& error) {
  const json* steps = &script;
  // Takes either a bare list or an object that holds the list under "steps".
  if (script.is_object() && script.contains("steps")) steps = &script["steps"];
  if (!steps->is_array()) {
    error = "the script must be a JSON list of steps";
    return std::nullopt;
  }
  // Measured before the steps are parsed, because copying an expectation recurses through its
  // nesting.
  if (depth_of(script) > kMaxDepth) {
    error = "the script is nested more than " + std::to_string(kMaxDepth) + " levels deep";
    return std::nullopt;
  }
  std::vector<Step> out;
  for (std::size_t i = 0; i < steps->size(); ++i) {
    Step step;
    // Counted from 0, the same number that the runner prints when the step fails.
    step.index = static_cast<int>(i);
    std::string why;
    if (!parse_step((*steps)[i], sections, step, why)) {
      error = "step " + std::to_string(i) + ": " + why;
      return std::nullopt;
    }
    out.push_back(std::move(step));
  }
  return out;
}

std::optional<json> read_script_file(const std::string& path, std::string& error) {
  std::string why;
  const auto text = engine::read_data_file(path, why);
  if (!text) {
    // The reason follows the path in the sentence, so it has to read as its continuation.
    error = "the script " + path + " " + why;
    return std::nullopt;
  }
  // With exceptions off, bad JSON gives a discarded value, which is tested next.
  json script = json::parse(*text, nullptr, false);
  if (script.is_discarded()) {
    error = path + " is not valid JSON";
    return std::nullopt;
  }
  return script;
}

}  // namespace app
