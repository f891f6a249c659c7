#pragma once
// The desktop main loop: one window, the runtime's frames at the real frame time, the active scene
// drawn after each frame, then the UI, then the swap. Also serves --screenshot FILE --frames N.
// A frame where nothing on screen changed is not drawn (the window keeps showing the last one);
// one where little changed redraws only the damaged pixels of the last frame. See RedrawPolicy
// for when frames are drawn at a calm rate.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/screenshot.h"
#include "engine/platform/window.h"
#include "engine/render/gl/damage.h"

union SDL_Event;

namespace engine {

class Runtime;
class Renderer;

struct DesktopOptions {
  WindowDef window;
  /// Every SDL event except the fullscreen keys, in arrival order (input and UI are wired here).
  std::function<void(const SDL_Event&)> on_event;
  /// Work that needs neither the window nor GL (opening sound, building the first scene): run on
  /// a thread of its own while the window and its GL context open, once a display is known to be
  /// there, and finished before on_open. Nothing else runs the runtime meanwhile.
  std::function<void()> prepare;
  /// On a software GL, just before the first frame: compile the first of the programs the
  /// first frame draws with, drawing no pixel (this thread, the window's context). When that was
  /// slow, compile_rest compiles the others on a thread and context of its own while the frame
  /// draws (see ProgramWarmup). Both get the drawable's size in pixels.
  std::function<void(glm::ivec2 drawable_size)> compile_first;
  std::function<void(glm::ivec2 drawable_size)> compile_rest;
  /// Once, after the window and its GL context exist and before the first frame (GL resources).
  std::function<void(Window&, Renderer&)> on_open;
  /// At the start of every frame, after the events were handed out and before Runtime::frame
  /// (feed the buffered events to input here, so begin_frame comes first).
  std::function<void()> before_frame;
  /// Right after Runtime::frame and before drawing (audio, per-frame services).
  std::function<void()> after_frame;
  /// After the scene is drawn and before the swap, with the drawable size in pixels (the UI).
  /// `clip`, when set, holds the only pixels being redrawn this frame: leave the rest alone.
  std::function<void(glm::ivec2 drawable_size, const PixelRect* clip)> after_render;
  /// What after_render will draw differently from the last frame. Unset: all of it, every frame.
  std::function<Damage(glm::ivec2 drawable_size)> overlay_damage;
  /// Draws every frame whole even when nothing changed (timing runs).
  bool always_redraw = false;
  /// While untouched and only the world moves a little, frames drawn per second (<= 0: all).
  double calm_fps = 15.0;
  /// With the frame the player asked to keep (F12), read before the swap.
  std::function<void(const Image&)> on_screenshot;
  /// Once, before the GL context goes away (free GL resources made in on_open).
  std::function<void()> on_close;

  /// When set, frame `screenshot_frame` (1 = first drawn) is saved there as PNG and the loop ends.
  std::string screenshot_path;
  int screenshot_frame = 1;
  /// Ends the loop after this many frames (0: run until quit).
  int max_frames = 0;
  /// A frame longer than this (a stall, a debugger) counts as this long, so game time never leaps.
  double max_frame_time = 0.1;
};

/// Exit codes of run_desktop.
enum DesktopExit : int {
  desktop_ok = 0,
  desktop_no_display = 2,  ///< no window could be opened; the log names --headless
  desktop_screenshot_failed = 3,
};

/// Runs the game in a window until quit (window closed or Runtime::request_quit), max_frames or
/// the screenshot. Returns a DesktopExit code.
int run_desktop(Runtime& runtime, const DesktopOptions& options);

}  // namespace engine
