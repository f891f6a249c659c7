// Input, the state: what scripts read each frame, aged by begin_frame, and the changes both back
// ends make to it. The SDL backend is in input_sdl.cpp, the scripted one in input_script.cpp.
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/finger_source.h"

namespace engine {

using namespace input_detail;

namespace {

// A quarter of the stick's travel: a worn pad rests well inside it, a thumb reaches past it at once.
constexpr float kStickDeadZone = 0.25f;
constexpr float kTiltG = 0.5f;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool any_held(const std::unordered_set<int>& held, std::initializer_list<int> codes) {
  for (int c : codes)
    if (held.count(c)) return true;
  return false;
}

float stick_value(float v) { return std::fabs(v) > kStickDeadZone ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

bool ended(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

}  // namespace

Input::Input() = default;

Input* Input::current() {
  Runtime* runtime = Runtime::current_or_null();
  return runtime ? runtime->service<Input>() : nullptr;
}

void Input::begin_frame() {
  down_.clear();
  up_.clear();
  // A key_press of the last frame goes up now, so it reads as "up" for this frame.
  for (int code : release_next_) key_up(code);
  release_next_.clear();
  pad_down_.clear();
  pad_up_.clear();

  for (std::size_t i = 0; i < touches_.size();) {
    if (ended(touches_[i])) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    Touch& t = touches_[i];
    t.delta = glm::vec2(0.0f);
    if (fingers_[i].end_pending) {
      t.phase = TouchPhase::Ended;
      fingers_[i].end_pending = false;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    ++i;
  }
}

// Keys.

std::optional<int> Input::key_code(std::string_view name) {
  // SDL looks a name up by comparing it with every key's name; scripts ask for the same few
  // keys every frame, so the names found are kept (on the main thread, where input lives).
  static std::vector<std::pair<std::string, int>> known;
  for (const auto& [n, code] : known)
    if (n == name) return code;
  const std::string n(name);
  const SDL_Keycode code = n.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(n.c_str());
  if (code == SDLK_UNKNOWN) {
    log::warning("input: unknown key name \"", name, "\" (use SDL key names such as \"up\", \"space\", \"r\")");
    return std::nullopt;
  }
  known.emplace_back(n, static_cast<int>(code));
  return static_cast<int>(code);
}

std::string Input::key_name(int code) { return lower(SDL_GetKeyName(static_cast<SDL_Keycode>(code))); }

bool Input::get_key(int code) const { return held_.count(code) > 0; }
bool Input::get_key_down(int code) const { return down_.count(code) > 0; }
bool Input::get_key_up(int code) const { return up_.count(code) > 0; }
bool Input::get_key(std::string_view name) const {
  auto c = key_code(name);
  return c && get_key(*c);
}

bool Input::get_key_down(std::string_view name) const {
  auto c = key_code(name);
  return c && get_key_down(*c);
}

bool Input::get_key_up(std::string_view name) const {
  auto c = key_code(name);
  return c && get_key_up(*c);
}

float Input::get_axis_raw(std::string_view axis) const {
  int keys = 0;
  float stick = 0.0f;
  if (axis == "Horizontal") {
    keys = (any_held(held_, {SDLK_RIGHT, SDLK_d}) ? 1 : 0) - (any_held(held_, {SDLK_LEFT, SDLK_a}) ? 1 : 0);
    stick = stick_.x;
  } else if (axis == "Vertical") {
    keys = (any_held(held_, {SDLK_UP, SDLK_w}) ? 1 : 0) - (any_held(held_, {SDLK_DOWN, SDLK_s}) ? 1 : 0);
    stick = stick_.y;
  } else {
    return 0.0f;
  }
  return keys != 0 ? static_cast<float>(keys) : stick_value(stick);
}

bool Input::mouse_button(int button) const {
  return button >= 0 && button < 32 && (mouse_buttons_ & (1u << button)) != 0;
}

// Window mapping.

void Input::set_window_size(int width, int height) { window_size_ = {std::max(1, width), std::max(1, height)}; }

glm::vec2 Input::to_reference(glm::vec2 p) const { return p * kReference / glm::vec2(window_size_); }
glm::vec2 Input::to_screen(glm::vec2 p) const { return p * glm::vec2(window_size_) / kReference; }

// Gamepad.

bool Input::get_gamepad_button(int index) const { return pad_held_.count(index) > 0; }
bool Input::get_gamepad_button_down(int index) const { return pad_down_.count(index) > 0; }
bool Input::get_gamepad_button_up(int index) const { return pad_up_.count(index) > 0; }
int Input::gamepad_count() const { return static_cast<int>(pads_.size()); }

glm::vec3 Input::acceleration() const {
  if (sensor_seen_) return sensor_;
  const float tilt = (any_held(held_, {SDLK_e, SDLK_RIGHTBRACKET}) ? kTiltG : 0.0f) -
                     (any_held(held_, {SDLK_q, SDLK_LEFTBRACKET}) ? kTiltG : 0.0f);
  return {tilt, 0.0f, -1.0f};
}

void Input::set_sensor_acceleration(glm::vec3 g) {
  sensor_ = g;
  sensor_seen_ = true;
}

// Touches.

Touch* Input::find_touch(std::int64_t source) {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].source == source && !ended(touches_[i]) && !fingers_[i].end_pending) return &touches_[i];
  return nullptr;
}

int Input::free_touch_id() const {
  for (int id = 0;; ++id) {
    bool used = false;
    for (const Finger& f : fingers_) used = used || f.id == id;
    if (!used) return id;
  }
}

void Input::finger_down(std::int64_t source, glm::vec2 screen_point) {
  if (find_touch(source)) {
    finger_move(source, screen_point);
    return;
  }
  if (!multi_touch_) {
    for (const Touch& t : touches_)
      if (!ended(t)) return;
  }
  if (source_kind(source) != kMouse) ++finger_downs_;
  int id = free_touch_id();
  if (source_kind(source) == kScripted) {
    // A scripted finger keeps the id the script gave it when that id is free.
    const int wanted = static_cast<int>(static_cast<std::uint32_t>(source & 0xffffffff));
    bool used = false;
    for (const Finger& f : fingers_) used = used || f.id == wanted;
    if (!used) id = wanted;
  }
  touches_.push_back(Touch{id, screen_point, glm::vec2(0.0f), TouchPhase::Began});
  fingers_.push_back(Finger{source, id});
}

void Input::finger_move(std::int64_t source, glm::vec2 screen_point) {
  Touch* t = find_touch(source);
  if (!t) return;
  t->delta += screen_point - t->position;
  t->position = screen_point;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::finger_up(std::int64_t source, bool canceled) {
  Touch* t = find_touch(source);
  if (!t) return;
  const std::size_t i = static_cast<std::size_t>(t - touches_.data());
  if (t->phase == TouchPhase::Began && !canceled) {
    // Down and up within one frame: readers still see Began now and Ended next frame.
    fingers_[i].end_pending = true;
    return;
  }
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

// Key changes both backends make.

void Input::key_down(int code) {
  last_device_ = InputDevice::keyboard;
  if (held_.insert(code).second) down_.insert(code);
}

void Input::key_up(int code) {
  if (held_.erase(code)) up_.insert(code);
}

void Input::cancel_all() {
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    if (touches_[i].phase != TouchPhase::Ended) touches_[i].phase = TouchPhase::Canceled;
    fingers_[i].end_pending = false;
  }
  for (int code : held_) up_.insert(code);
  held_.clear();
  release_next_.clear();
  for (int b : pad_held_) pad_up_.insert(b);
  pad_held_.clear();
  mouse_buttons_ = 0;
  stick_ = glm::vec2(0.0f);
}

}  // namespace engine
