// Input, the scripted backend: the headless runner's and the tests' calls, with the same effect
// on the state as the matching device events.
#include <cstdint>

#include "engine/input/finger_source.h"
#include "engine/input/input.h"

namespace engine {

using namespace input_detail;

bool Input::key_down(std::string_view name) {
  auto c = key_code(name);
  if (c) key_down(*c);
  return c.has_value();
}

bool Input::key_up(std::string_view name) {
  auto c = key_code(name);
  if (c) key_up(*c);
  return c.has_value();
}

bool Input::key_press(std::string_view name) {
  auto c = key_code(name);
  if (!c) return false;
  key_down(*c);
  release_next_.insert(*c);
  return true;
}

void Input::touch_down(int id, glm::vec2 reference_point) {
  last_device_ = InputDevice::pointer;
  finger_down(source_key(kScripted, static_cast<std::uint32_t>(id)), to_screen(reference_point));
}

void Input::touch_move(int id, glm::vec2 reference_point) {
  finger_move(source_key(kScripted, static_cast<std::uint32_t>(id)), to_screen(reference_point));
}

void Input::touch_up(int id) { finger_up(source_key(kScripted, static_cast<std::uint32_t>(id)), false); }
}  // namespace engine
