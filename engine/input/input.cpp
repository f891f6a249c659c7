#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// Backend kinds folded into Finger::source so SDL fingers, the mouse and scripted fingers never
// collide: the kind sits in the top bits, the backend's own id below.
constexpr std::int64_t kKindShift = 56;
constexpr std::int64_t kSdlFinger = 1, kMouse = 2, kScripted = 3;
std::int64_t source_key(std::int64_t kind, std::int64_t id) {
  return (kind << kKindShift) ^ (id & ((std::int64_t{1} << kKindShift) - 1));
}

constexpr float kStickDeadZone = 0.19f;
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

Input::~Input() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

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
  const std::string n(name);
  const SDL_Keycode code = n.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(n.c_str());
  if (code == SDLK_UNKNOWN) {
    log::warning("input: unknown key name \"", name, "\" (use SDL key names such as \"up\", \"space\", \"r\")");
    return std::nullopt;
  }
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

void Input::open_gamepads() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    log::warning("input: no game controller support: ", SDL_GetError());
    return;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) pad_added(i);
}

void Input::pad_added(int device_index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  for (void* p : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(p))) == id) return;
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) {
    log::warning("input: cannot open game controller ", device_index, ": ", SDL_GetError());
    return;
  }
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL))
    SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
  pads_.push_back(pad);
  log::info("input: game controller \"", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?", "\"");
}

void Input::pad_removed(int instance_id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it) {
    auto* pad = static_cast<SDL_GameController*>(*it);
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance_id) {
      SDL_GameControllerClose(pad);
      pads_.erase(it);
      break;
    }
  }
  if (pads_.empty()) {
    for (int b : pad_held_) pad_up_.insert(b);
    pad_held_.clear();
    stick_ = glm::vec2(0.0f);
    sensor_seen_ = false;
  }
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
  int id = free_touch_id();
  if (source >> kKindShift == kScripted) {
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

// SDL backend.

void Input::feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat) key_down(static_cast<int>(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      key_up(static_cast<int>(e.key.keysym.sym));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it already
      mouse_position_ = {static_cast<float>(e.motion.x), static_cast<float>(window_size_.y - e.motion.y)};
      finger_move(source_key(kMouse, 0), mouse_position_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      mouse_position_ = {static_cast<float>(e.button.x), static_cast<float>(window_size_.y - e.button.y)};
      // SDL numbers buttons left 1, middle 2, right 3; scripts use left 0, right 1, middle 2.
      const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2 : e.button.button - 1;
      if (b < 0 || b >= 32) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        mouse_buttons_ |= 1u << b;
        if (b == 0) finger_down(source_key(kMouse, 0), mouse_position_);
      } else {
        mouse_buttons_ &= ~(1u << b);
        if (b == 0) finger_up(source_key(kMouse, 0), false);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse events carry it already
      const glm::vec2 p{e.tfinger.x * static_cast<float>(window_size_.x),
                        (1.0f - e.tfinger.y) * static_cast<float>(window_size_.y)};
      const auto mixed = static_cast<std::uint64_t>(e.tfinger.touchId) * 1000003u + static_cast<std::uint64_t>(e.tfinger.fingerId);
      const std::int64_t key = source_key(kSdlFinger, static_cast<std::int64_t>(mixed));
      if (e.type == SDL_FINGERDOWN) finger_down(key, p);
      else if (e.type == SDL_FINGERMOTION) finger_move(key, p);
      else finger_up(key, false);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      pad_added(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      pad_removed(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (pad_held_.insert(e.cbutton.button).second) pad_down_.insert(e.cbutton.button);
      break;
    case SDL_CONTROLLERBUTTONUP:
      pad_held_.erase(e.cbutton.button);
      pad_up_.insert(e.cbutton.button);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = static_cast<float>(e.caxis.value) / 32767.0f;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = v;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -v;  // SDL's y points down
      break;
    }
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_ACCEL) {
        // The pad reports the push against gravity in m/s² (+y up when it lies flat); scripts
        // expect a phone's reading in g: gravity itself, (0, 0, -1) flat, +x when tipped right.
        const float* d = e.csensor.data;
        set_sensor_acceleration(glm::vec3(-d[0], -d[2], -d[1]) / SDL_STANDARD_GRAVITY);
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancel_all();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) set_window_size(e.window.data1, e.window.data2);
      break;
    default:
      break;
  }
}

// Scripted backend.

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

void Input::key_down(int code) {
  if (held_.insert(code).second) down_.insert(code);
}

void Input::key_up(int code) {
  if (held_.erase(code)) up_.insert(code);
}

void Input::touch_down(int id, glm::vec2 reference_point) {
  finger_down(source_key(kScripted, static_cast<std::uint32_t>(id)), to_screen(reference_point));
}
void Input::touch_move(int id, glm::vec2 reference_point) {
  finger_move(source_key(kScripted, static_cast<std::uint32_t>(id)), to_screen(reference_point));
}
void Input::touch_up(int id) { finger_up(source_key(kScripted, static_cast<std::uint32_t>(id)), false); }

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
