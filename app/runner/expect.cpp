/*
 * Compares the JSON of an expect step with the running game and returns the first difference.
 * check_expect goes through the step's fields and fetches each actual value from the scene, the
 * store, the text driver or a report section. Stored keys, texts and section values are judged by
 * matches(), while the scene and object activity are compared directly. A value that cannot be
 * found becomes null, which is how a step can expect absence.
 */
#include "app/runner/expect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"

namespace app {

using nlohmann::json;

bool matches(const json& expected, const json& actual) {
  // An object of one or two members with "min" or "max" among them is read as a range, not as a
  // subset. Both ends are included: {"min": 2, "max": 5} accepts 2 and 5.
  if (expected.is_object() && (expected.contains("min") || expected.contains("max")) && expected.size() <= 2) {
    if (!actual.is_number()) return false;
    const double v = actual.get<double>();
    for (const char* bound : {"min", "max"})
      if (expected.contains(bound) && !expected[bound].is_number()) return false;  // the script checks this
    if (expected.contains("min") && !(v >= expected["min"].get<double>())) return false;
    if (expected.contains("max") && !(v <= expected["max"].get<double>())) return false;
    return true;
  }
  if (expected.is_number() && actual.is_number()) {
    const double e = expected.get<double>(), a = actual.get<double>();
    // The tolerance is relative above 1 and absolute below: 1000000 allows 0.001 either way, 0.5
    // allows 1e-9. The equality test comes first because subtracting equal infinities gives NaN,
    // which would fail.
    return e == a || std::fabs(e - a) <= 1e-9 * std::max(1.0, std::fabs(e));
  }
  if (expected.is_object() && actual.is_object()) {
    // Extra members of `actual` are ignored, and nested values get the same ranges and tolerance.
    // contains() must come first, since operator[] on a const object needs the key to exist.
    for (const auto& [k, v] : expected.items())
      if (!actual.contains(k) || !matches(v, actual[k])) return false;
    return true;
  }
  // Arrays end up here too, so they must be equal as a whole, without ranges or tolerance inside.
  return expected == actual;
}

namespace {

json stored(const engine::Store& store, const std::string& key) {
  for (const auto& e : store.dump())
    if (e.key == key) {
      if (const int* i = std::get_if<int>(&e.value)) return *i;
      return std::get<std::string>(e.value);
    }
  return nullptr;
}

// For a missing object the answer is a sentence that equals neither word, so both "active" and
// "inactive" fail and the sentence shows up as the actual value.
json activity(engine::Scene& scene, const std::string& name) {
  const engine::GameObject* object = scene.find(name, true);
  if (!object) return "no object named \"" + name + "\"";
  return object->active_in_hierarchy() ? "active" : "inactive";
}

}  // namespace

std::optional<ExpectFailure> check_expect(const json& expect, engine::Scene& scene, const engine::Store& store,
                                          const ReportSections& sections, const Drivers& drivers) {
  for (const auto& [field, value] : expect.items()) {
    if (field == "scene") {
      // The type of the expected value decides: a string is compared with the scene's name,
      // anything else with its build index.
      const json actual = value.is_string() ? json(scene.name()) : json(scene.build_index());
      if (actual != value) return ExpectFailure{"scene", value, actual};
    } else if (field == "keys") {
      for (const auto& [key, want] : value.items()) {
        const json actual = stored(store, key);
        if (!matches(want, actual)) return ExpectFailure{"keys." + key, want, actual};
      }
    } else if (field == "active" || field == "inactive") {
      for (const auto& name : value) {
        const json actual = activity(scene, name.get<std::string>());
        if (actual != field) return ExpectFailure{field + "." + name.get<std::string>(), field, actual};
      }
    } else if (field == "texts") {
      for (const auto& [name, want] : value.items()) {
        const auto shown = drivers.text_of ? drivers.text_of(scene, name) : std::nullopt;
        const json actual = shown ? json(*shown) : json(nullptr);
        if (!matches(want, actual)) return ExpectFailure{"texts." + name, want, actual};
      }
    } else {
      for (const auto& section : sections) {
        if (section.name != field) continue;
        const auto read = section.read(scene);
        const json actual = read ? *read : json(nullptr);
        for (const auto& [k, want] : value.items()) {
          // A section that gave nothing and a member it lacks both read as null, so expecting null
          // passes and expecting a number fails.
          const json got = actual.is_object() && actual.contains(k) ? actual[k] : json(nullptr);
          if (!matches(want, got)) return ExpectFailure{field + "." + k, want, got};
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace app
