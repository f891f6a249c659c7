#pragma once
// Lookups by name for the headless runner and tests: click or hold a control, read a text. A
// control is the active, visible, interactable Selectable on an object of that name; when several
// exist, the topmost one (highest canvas, drawn last) wins, like a finger would find it.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Selectable;

/// The control named `name` that a tap would reach, or nullptr.
Selectable* find_control(Scene& scene, std::string_view name);
/// Taps it: press, release and click callbacks in that order. False when there is none.
bool click(Scene& scene, std::string_view name);
/// Presses it now and releases it after `seconds` of unscaled time. False when there is none.
bool hold(Scene& scene, std::string_view name, double seconds);
/// The centre in window pixels (y-down) of the active object named `name` that has a rect
/// (a UI element or an overlay texture), for touching it through the input system.
std::optional<glm::vec2> screen_point_of(Scene& scene, std::string_view name);
/// The shown string of the active object named `name` (its Text, else the first Text under it).
std::optional<std::string> text_of(Scene& scene, std::string_view name);
/// True when the object is active and every graphic on its way to the canvas is visible.
bool is_visible(const GameObject& object);

}  // namespace engine::ui
