#pragma once
// Input: the per-frame state scripts read — keys, raw axes, touches (the mouse is touch 0),
// gamepad buttons, device acceleration and screen orientation (input.cpp). Two backends feed it:
// SDL events (feed, input_sdl.cpp) on a desktop, and the scripted calls (key_down, touch_down ...,
// input_script.cpp) of the headless runner.
// Call begin_frame() once per frame before feeding that frame's events; it ages the per-frame
// states (down/up this frame, touch phases).
//
// Key names (case-insensitive) are SDL's key names in lower case, for example:
//   "a" … "z", "0" … "9", "space", "return", "escape", "backspace", "tab",
//   "left", "right", "up", "down", "f1" … "f12", "left shift", "right shift",
//   "left ctrl", "right ctrl", "left alt", "right alt", "delete", "home", "end".
// Key codes are SDL keycodes (SDLK_*), so key_code("escape") == SDLK_ESCAPE.
//
// Screen points are window pixels with the origin at the bottom-left and y up. The reference
// point of a screen point maps the window onto the 1280×720 UI reference resolution.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger_id = 0;         ///< small id, stable while the finger is down; the mouse is 0
  glm::vec2 position{0.0f};  ///< screen point (window pixels, origin bottom-left)
  glm::vec2 delta{0.0f};     ///< movement since the last frame, in window pixels
  TouchPhase phase = TouchPhase::Began;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// Who gave the last input: keys, a pointer (mouse or finger) or a game pad.
enum class InputDevice { keyboard, pointer, gamepad };

class Input {
 public:
  static constexpr glm::vec2 kReference{1280.0f, 720.0f};

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// The Input service of the current runtime, or nullptr.
  static Input* current();

  /// Ages the per-frame states: clears down/up-this-frame, turns Began/Moved touches Stationary,
  /// drops Ended/Canceled touches. Call once at the start of every frame, before feeding events.
  void begin_frame();

  // Keys.
  /// SDL keycode for a key name, or nullopt (and a log line) for an unknown name.
  static std::optional<int> key_code(std::string_view name);
  /// Lower-case name of a key code ("" when SDL has none).
  static std::string key_name(int code);
  /// Held now.
  bool get_key(int code) const;
  /// Held now, by key name (false for an unknown name).
  bool get_key(std::string_view name) const;
  /// Went down this frame (true for one frame only).
  bool get_key_down(int code) const;
  /// Went down this frame, by key name.
  bool get_key_down(std::string_view name) const;
  /// Went up this frame.
  bool get_key_up(int code) const;
  /// Went up this frame, by key name.
  bool get_key_up(std::string_view name) const;

  /// Raw axis "Horizontal" (left/right, a/d, left stick x) or "Vertical" (down/up, s/w, left stick
  /// y, up positive): -1, 0 or 1 from keys, the stick's value when it is outside its dead zone.
  /// 0 for unknown axes.
  float get_axis_raw(std::string_view axis) const;

  // Touches.
  /// Fingers down now, and those that went up this frame (phase Ended or Canceled).
  int touch_count() const { return static_cast<int>(touches_.size()); }
  /// Touch by position in the list (oldest first); the list is ordered by when fingers went down.
  const Touch& get_touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  /// Every touch, in the order of get_touch.
  const std::vector<Touch>& touches() const { return touches_; }
  /// When off, only the first finger down is reported (on by default, like a desktop).
  void set_multi_touch_enabled(bool enabled) { multi_touch_ = enabled; }
  /// True when every finger is reported.
  bool multi_touch_enabled() const { return multi_touch_; }
  /// Fingers (a touch screen's or a script's, never the mouse) that went down since the start.
  int finger_downs() const { return finger_downs_; }
  /// Mouse pointer as a screen point.
  glm::vec2 mouse_position() const { return mouse_position_; }
  /// Whether mouse button `button` is held (left 0, right 1, middle 2).
  bool mouse_button(int button = 0) const;

  // Window and reference mapping.
  /// The window's size in pixels (at least 1×1); screen points are mapped with it.
  void set_window_size(int width, int height);
  /// The window's size in pixels.
  glm::ivec2 window_size() const { return window_size_; }
  /// Screen point → 1280×720 reference point (both origin bottom-left).
  glm::vec2 to_reference(glm::vec2 screen_point) const;
  /// 1280×720 reference point → screen point.
  glm::vec2 to_screen(glm::vec2 reference_point) const;

  // Gamepad.
  /// Held now on any connected pad, for SDL game-controller button `index`
  /// (SDL_CONTROLLER_BUTTON_*).
  bool get_gamepad_button(int index) const;
  /// Went down this frame on any pad.
  bool get_gamepad_button_down(int index) const;
  /// Went up this frame on any pad.
  bool get_gamepad_button_up(int index) const;
  /// Game controllers open now.
  int gamepad_count() const;
  /// The kind of device the player touched last, so prompts can show that device's controls.
  InputDevice last_device() const { return last_device_; }

  /// Device acceleration in g, like a phone held in landscape: from a gamepad's accelerometer
  /// when one reports, else from the tilt keys (q/e or [/], ±0.5 g on x) with (0, 0, -1) at rest.
  glm::vec3 acceleration() const;
  /// True once an accelerometer reading arrived (and until the last pad goes).
  bool has_accelerometer() const { return sensor_seen_; }
  /// The screen orientation (landscape-left on a desktop).
  ScreenOrientation orientation() const { return orientation_; }
  /// Sets the screen orientation.
  void set_orientation(ScreenOrientation o) { orientation_ = o; }

  // SDL backend (input_sdl.cpp).
  /// Applies one SDL event (keys, mouse, fingers, pads, sensors, focus loss, window size).
  void feed(const SDL_Event& event);
  /// Opens every game controller already attached (later ones arrive by hot-plug events).
  void open_gamepads();
  /// Adds the pad mappings of a gamecontrollerdb.txt in the data folder or SDL_GAMECONTROLLERCONFIG_FILE.
  void add_controller_mappings();

  // Scripted backend (input_script.cpp; headless runner, tests): same effect as the matching
  // device events.
  /// Presses a key by name; false (and a log line) for an unknown key name.
  bool key_down(std::string_view name);
  /// Releases a key by name; false (and a log line) for an unknown key name.
  bool key_up(std::string_view name);
  /// Down now and released at the next begin_frame: down for exactly one frame.
  bool key_press(std::string_view name);
  /// Presses a key by code (both backends end here).
  void key_down(int code);
  /// Releases a key by code.
  void key_up(int code);
  /// A finger `id` (any int, kept apart from SDL fingers) at a 1280×720 reference point.
  void touch_down(int id, glm::vec2 reference_point);
  /// Moves scripted finger `id` to a reference point.
  void touch_move(int id, glm::vec2 reference_point);
  /// Lifts scripted finger `id`.
  void touch_up(int id);
  /// Sets the left stick (each -1..1) as if a gamepad reported it.
  void set_stick(glm::vec2 stick) { stick_ = stick; }
  /// Sets the accelerometer reading (in g) as if a gamepad reported it.
  void set_sensor_acceleration(glm::vec3 g);
  /// Ends every touch as Canceled (focus loss) and releases held keys and buttons.
  void cancel_all();

 private:
  struct Finger {
    std::int64_t source;  // backend key: SDL finger id, mouse, or scripted id
    int id;
    bool end_pending = false;  // went up in the frame it began: Ended shows next frame
  };
  Touch* find_touch(std::int64_t source);
  void finger_down(std::int64_t source, glm::vec2 screen_point);
  void finger_move(std::int64_t source, glm::vec2 screen_point);
  void finger_up(std::int64_t source, bool canceled);
  int free_touch_id() const;
  void pad_added(int device_index);
  void pad_removed(int instance_id);

  std::unordered_set<int> held_, down_, up_, release_next_;
  std::vector<Touch> touches_;
  std::vector<Finger> fingers_;  // parallel to touches_
  bool multi_touch_ = true;
  int finger_downs_ = 0;
  glm::vec2 mouse_position_{0.0f};
  unsigned mouse_buttons_ = 0;
  glm::ivec2 window_size_{1280, 720};
  std::vector<void*> pads_;  // SDL_GameController*
  std::unordered_set<int> pad_held_, pad_down_, pad_up_;
  glm::vec2 stick_{0.0f};
  glm::vec3 sensor_{0.0f, 0.0f, -1.0f};
  bool sensor_seen_ = false;
  InputDevice last_device_ = InputDevice::keyboard;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine
