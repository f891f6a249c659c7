#pragma once
// A headless script: a JSON list of steps, checked whole before anything runs.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "app/runner/drivers.h"
#include "app/runner/sections.h"

namespace app {

struct Step {
  enum class Kind { frames, wait, key, touch, click, hold, ad, focus, expect };
  Kind kind = Kind::frames;
  int index = 0;         ///< position in the script, from 0
  int frames = 0;        ///< frames
  double seconds = 0.0;  ///< wait, hold
  std::string name;      ///< key name or object name
  KeyAction key_action = KeyAction::press;
  TouchAction touch_action = TouchAction::down;
  glm::vec2 point{0.0f};
  int touch_id = 0;
  bool ad_complete = false;  ///< ad: watched to the end (else closed early)
  bool focused = true;       ///< focus: the window has it again (else lost it)
  nlohmann::json expect;     ///< expect
};

/// The steps of `script`, or nullopt with `error` naming the step index and what is wrong.
std::optional<std::vector<Step>> parse_script(const nlohmann::json& script, const ReportSections& sections,
                                              std::string& error);

/// The JSON of the script file at `path`, or nullopt with `error` saying why not (unreadable, or
/// not JSON); its steps are checked by parse_script.
std::optional<nlohmann::json> read_script_file(const std::string& path, std::string& error);

}  // namespace app
