#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context loaded through libepoxy. One window per
// process. Without a display, create() logs why and returns nullptr; the app then points the
// player at --headless instead of crashing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/platform/frame_limiter.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowDef {
  std::string title = "Switchback";
  int width = 1280;  ///< window size in screen coordinates (points, not pixels)
  int height = 720;
  /// Top-left corner on the desktop; kept only when the window would then be on a display.
  std::optional<glm::ivec2> position;
  bool fullscreen = false;  ///< desktop fullscreen
  bool resizable = true;
  bool vsync = true;
  double max_fps = 60.0;  ///< frame limiter; Xvfb and some drivers ignore vsync. <= 0: off
  bool hidden = false;    ///< no on-screen window (tests drawing off screen under Xvfb)
  int msaa_samples = 4;   ///< multisampling of the back buffer; falls back to none if refused
  std::string icon_path;  ///< PNG shown by the window manager; empty or unreadable: none
};

/// A GL context of its own (sharing nothing) on a hidden window of its own, for work on another
/// thread beside the window's: made and destroyed on the window's thread, current on the other
/// thread between make_current() and release_current().
class SideContext {
 public:
  SideContext(SDL_Window* window, void* context) : window_(window), context_(context) {}
  ~SideContext();
  SideContext(const SideContext&) = delete;
  SideContext& operator=(const SideContext&) = delete;

  /// On the other thread: makes the context current there; false when it cannot be.
  bool make_current();
  /// On the other thread, when done with it.
  void release_current();

 private:
  SDL_Window* window_;
  void* context_;
};

class Window {
 public:
  /// Opens the window and its GL context, made current. nullptr (with an error logged that names
  /// --headless) when there is no display or no suitable GL.
  /// `on_display`, when set, is called as soon as a display is known to be there, before the
  /// window and its context open (the slow part: the GL driver loads).
  static std::unique_ptr<Window> create(const WindowDef& def = {}, const std::function<void()>& on_display = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Hands every pending SDL event to `on_event`. F11 and Alt+Enter toggle fullscreen here and F12
  /// asks for a screenshot; those keys are not passed on. A quit event sets quit_requested() and is
  /// passed on.
  void poll_events(const std::function<void(const SDL_Event&)>& on_event);
  /// Sleeps until an event arrives or `seconds` have passed, whichever comes first (the event
  /// stays queued for poll_events).
  void wait_for_event(double seconds);
  /// True once the window was asked to close.
  bool quit_requested() const { return quit_requested_; }
  /// True once after F12 went down: the frame being drawn is to be kept as a screenshot.
  bool take_screenshot_request() { return std::exchange(screenshot_requested_, false); }

  /// Size of the GL back buffer in pixels (larger than window_size() on high-DPI screens).
  glm::ivec2 drawable_size() const;
  /// Size in screen coordinates, the unit of SDL's mouse events.
  glm::ivec2 window_size() const;
  /// Top-left corner on the desktop, in screen coordinates.
  glm::ivec2 position() const;
  /// Pixels per screen coordinate (1 unless high-DPI).
  float pixel_scale() const;

  bool fullscreen() const { return fullscreen_; }
  void set_fullscreen(bool fullscreen);
  void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
  /// Whether the driver accepted a swap interval; the frame limiter runs either way.
  bool vsync() const { return vsync_; }
  /// Whether the back buffer still holds the last frame after a swap. A software rasteriser
  /// draws into memory of its own and copies it to the window, so it does; a hardware GL may
  /// flip buffers, so it is not counted on there. SWITCHBACK_NO_KEPT_BACK_BUFFER turns it off.
  bool keeps_back_buffer() const { return keeps_back_buffer_; }

  /// Whether the GL draws in software (Mesa's llvmpipe and its kin), compiling each program's
  /// code for the state it is drawn with at the first draw in that state.
  bool software() const { return software_; }
  /// A context for another thread, on a hidden window with this one's pixel formats (made with
  /// the same attributes); nullptr when the driver will not make one. This window's context stays
  /// current here.
  std::unique_ptr<SideContext> open_side_context();
  /// Presents the back buffer, then waits out the rest of the frame budget.
  void swap();

  SDL_Window* sdl_window() const { return window_; }
  /// The SDL_GLContext (a void*) current on this thread.
  void* gl_context() const { return context_; }
  FrameLimiter& limiter() { return limiter_; }

 private:
  Window(SDL_Window* window, void* context, const WindowDef& def);

  SDL_Window* window_;
  void* context_;
  bool fullscreen_;
  bool vsync_ = false;
  bool keeps_back_buffer_ = false;
  bool software_ = false;
  bool quit_requested_ = false;
  bool screenshot_requested_ = false;
  FrameLimiter limiter_;
};

}  // namespace engine
