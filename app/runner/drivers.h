#pragma once
// What the headless runner drives besides time: input and the UI. Filled by the app from the
// engine's input and UI modules, so the runner itself knows neither.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class Scene;
}

namespace app {

enum class KeyAction { down, up, press };
enum class TouchAction { down, move, up };

struct Drivers {
  /// False for an unknown key name.
  std::function<bool(std::string_view name, KeyAction action)> key;
  /// A finger at a 1280×720 reference point (origin bottom-left); the UI sees it first.
  std::function<void(engine::Scene&, int id, glm::vec2 reference_point, TouchAction action)> touch;
  /// Taps the active control of that name; false when there is none.
  std::function<bool(engine::Scene&, std::string_view name)> click;
  /// Presses it now and releases it after `seconds`; false when there is none.
  std::function<bool(engine::Scene&, std::string_view name, double seconds)> hold;
  /// The shown text of the object of that name.
  std::function<std::optional<std::string>(engine::Scene&, std::string_view name)> text_of;
  /// Answers the rewarded video on screen: watched to the end or closed early. False when none
  /// is pending.
  std::function<bool(bool complete)> answer_ad;
  /// Called first in every frame, before the script's actions for that frame (ages input).
  std::function<void()> begin_frame;
};

}  // namespace app
