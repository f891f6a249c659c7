// Input, the SDL backend: device events (keys, mouse, fingers, game controllers and their
// accelerometers, focus and window size) applied to the state.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/finger_source.h"
#include "engine/input/input.h"

namespace engine {

using namespace input_detail;

Input::~Input() {
  // Shutting down SDL's controller subsystem closes its pads itself, so the handles are closed
  // here only while it is still up.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

void Input::open_gamepads() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    log::warning("input: no game controller support: ", SDL_GetError());
    return;
  }
  // Must come before the scan: SDL_IsGameController accepts only joysticks that have a mapping.
  add_controller_mappings();
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) pad_added(i);
}

// SDL knows the common pads already; a player with another one drops a gamecontrollerdb.txt (the
// community file's format) into the data folder, or names one in SDL_GAMECONTROLLERCONFIG_FILE.
void Input::add_controller_mappings() {
  // With both variables set, both files are loaded, the one named directly first.
  std::vector<std::string> files;
  if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); env && *env) files.emplace_back(env);
  if (const char* dir = std::getenv("SWITCHBACK_DATA_DIR"); dir && *dir)
    files.push_back((std::filesystem::path(dir) / "gamecontrollerdb.txt").string());
  for (const std::string& file : files) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so an absent file is passed over
    // without a log line.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0) log::warning("input: cannot read pad mappings from ", file, ": ", SDL_GetError());
    else log::info("input: ", added, " pad mappings from ", file);
  }
}

void Input::pad_added(int device_index) {
  // A device index is only a place in SDL's current list and can shift, so pads are compared by
  // instance id. A pad opened by open_gamepads() and then announced by an added event is thus kept
  // once.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  for (void* p : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(p))) == id) return;
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) {
    log::warning("input: cannot open game controller ", device_index, ": ", SDL_GetError());
    return;
  }
  // SDL sends no accelerometer events until the sensor is enabled; without them acceleration()
  // stays on the tilt keys.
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
  // Buttons, stick and sensor are shared by all pads, so they are reset when the last one goes.
  // Held buttons read as up this frame, and clearing sensor_seen_ hands acceleration() back to the
  // tilt keys.
  if (pads_.empty()) {
    for (int b : pad_held_) pad_up_.insert(b);
    pad_held_.clear();
    stick_ = glm::vec2(0.0f);
    sensor_seen_ = false;
  }
}

void Input::feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // held_ would absorb a repeat, but key_down() would still make the keyboard the last device.
      if (!e.key.repeat) key_down(static_cast<int>(e.key.keysym.sym));
      break;
    case SDL_KEYUP: key_up(static_cast<int>(e.key.keysym.sym)); break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it already
      // SDL's y points down from the top: in a window 720 high, y 100 becomes 620.
      mouse_position_ = {static_cast<float>(e.motion.x), static_cast<float>(window_size_.y - e.motion.y)};
      // The mouse has a touch only while its left button is down; otherwise finger_move() finds
      // none and just the pointer position changes.
      finger_move(source_key(kMouse, 0), mouse_position_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      mouse_position_ = {static_cast<float>(e.button.x), static_cast<float>(window_size_.y - e.button.y)};
      // SDL numbers buttons left 1, middle 2, right 3; scripts use left 0, right 1, middle 2.
      const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : e.button.button - 1;
      // Side buttons 4 and 5 become bits 3 and 4. The check keeps the shift within the 32 bits
      // that mouse_button() can test.
      if (b < 0 || b >= 32) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        last_device_ = InputDevice::pointer;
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
      // SDL gives finger points as fractions of the window with y down: (0.5, 0.25) in 1280×720
      // becomes (640, 540).
      const glm::vec2 p{e.tfinger.x * static_cast<float>(window_size_.x),
                        (1.0f - e.tfinger.y) * static_cast<float>(window_size_.y)};
      // Finger ids may repeat across touch devices, so the device id is mixed in: device 2, finger
      // 5 gives 2000011. Unsigned arithmetic wraps on overflow, and source_key() keeps the low 56
      // bits. Down, motion and up must compute the same key, or the touch is not found again.
      const auto mixed =
          static_cast<std::uint64_t>(e.tfinger.touchId) * 1000003u + static_cast<std::uint64_t>(e.tfinger.fingerId);
      const std::int64_t key = source_key(kSdlFinger, static_cast<std::int64_t>(mixed));
      if (e.type == SDL_FINGERDOWN) last_device_ = InputDevice::pointer;
      if (e.type == SDL_FINGERDOWN) finger_down(key, p);
      else if (e.type == SDL_FINGERMOTION) finger_move(key, p);
      else finger_up(key, false);
      break;
    }
    // Here `which` is a device index, but in the removed event below it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: pad_added(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: pad_removed(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
      last_device_ = InputDevice::gamepad;
      // A second pad pressing a button that is already held gives no new down.
      if (pad_held_.insert(e.cbutton.button).second) pad_down_.insert(e.cbutton.button);
      break;
    case SDL_CONTROLLERBUTTONUP:
      pad_held_.erase(e.cbutton.button);
      pad_up_.insert(e.cbutton.button);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // The raw range reaches -32768, slightly past -1 after the division; get_axis_raw() clamps
      // it and applies the dead zone on reading.
      const float v = static_cast<float>(e.caxis.value) / 32767.0f;
      // Any axis counts, triggers and right stick included, but only past half travel, so a
      // drifting stick does not take over from the keyboard or pointer.
      if (std::fabs(v) > 0.5f) last_device_ = InputDevice::gamepad;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = v;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -v;  // SDL's y points down
      break;
    }
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_ACCEL) {
        // The pad reports the push against gravity in m/s² (+y up when it lies flat); scripts
        // expect a phone's reading in g: gravity itself, (0, 0, -1) flat, +x when tipped right.
        const float* d = e.csensor.data;
        // A pad flat at rest reports about (0, 9.8, 0), which becomes (0, 0, -1): the pad's y
        // turns into z and its z into y, all negated.
        set_sensor_acceleration(glm::vec3(-d[0], -d[2], -d[1]) / SDL_STANDARD_GRAVITY);
      }
      break;
    case SDL_WINDOWEVENT:
      // The releases may go to another window once focus is gone, which would leave keys and
      // touches stuck down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancel_all();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) set_window_size(e.window.data1, e.window.data2);
      break;
    default: break;
  }
}

}  // namespace engine
