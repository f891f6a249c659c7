#include "engine/platform/desktop_loop.h"

#include <algorithm>
#include <optional>
#include <thread>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/program_warmup.h"
#include "engine/platform/redraw_policy.h"
#include "engine/platform/retained_frame.h"
#include "engine/platform/screenshot.h"
#include "engine/render/pipeline/world_damage.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {
constexpr Uint32 kUnfocusedFrameMs = 50;
}  // namespace

int run_desktop(Runtime& runtime, const DesktopOptions& options) {
  // What needs no window gets ready beside the window's opening, which mostly waits on the GL
  // driver loading; it is done before anything else touches the runtime.
  std::thread preparing;
  std::unique_ptr<Window> window = Window::create(options.window, [&] {
    if (options.prepare) preparing = std::thread(options.prepare);
  });
  const auto prepared = [&] {
    if (preparing.joinable()) preparing.join();
  };
  if (!window) {
    prepared();
    return desktop_no_display;
  }

  int exit_code = desktop_ok;
  {
    Renderer renderer;
    if (!renderer.init()) log::error("desktop: the renderer could not start; the world will not be drawn");
    prepared();
    if (options.on_open) options.on_open(*window, renderer);
    ProgramWarmup warmup(*window, options.compile_first, options.compile_rest);

    std::optional<FrameCapture> capture;
    if (!options.screenshot_path.empty())
      capture.emplace(options.screenshot_path, std::max(options.screenshot_frame, 1));

    WorldDamage world_damage;
    RetainedFrame retained;
    RedrawPolicy redraw(options.calm_fps);
    bool back_holds_frame = false;  // the back buffer holds the last frame whole
    int frames = 0, drawn = 0;
    int shown_loads = 0;  // scene loads whose scene has been on the screen
    const SteadyClock wall;
    const auto on_event = [&](const SDL_Event& e) {
      redraw.note_event(e, wall.now());
      if (options.on_event) options.on_event(e);
    };

    const Clock& clock = runtime.clock();
    double last = clock.now();
    bool first = true;
    bool slept = false;  // the last frame slept until the next calm one was due or the player acted
    for (int frame = 1; !window->quit_requested() && !runtime.quit_requested(); ++frame) {
      frames = frame;
      // After a calm sleep the game first catches up to now on the input it had, so what the
      // player did lands at its own moment in game time, not at the start of the sleep.
      const bool catching_up = slept;
      if (!catching_up) window->poll_events(on_event);
      slept = false;
      if (window->quit_requested()) break;

      // Real frame time, clamped: the first frame counts as one fixed step, a stall as at most
      // max_frame_time, so game time never leaps.
      const double now = clock.now();
      const double dt = first ? Time::fixed_delta_time : std::clamp(now - last, 0.0, options.max_frame_time);
      last = now;
      first = false;
      if (options.before_frame) options.before_frame();
      runtime.frame(dt);
      if (options.after_frame) options.after_frame();

      // Minimised: the game goes on, but drawing what nobody sees would only burn a core.
      if (!capture && (SDL_GetWindowFlags(window->sdl_window()) & SDL_WINDOW_MINIMIZED)) {
        window->limiter().wait();
        if (options.max_frames > 0 && frame >= options.max_frames) break;
        continue;
      }

      const glm::ivec2 size = window->drawable_size();
      Scene* scene = runtime.active_scene();
      const bool shot_asked = window->take_screenshot_request();
      const Damage world = scene ? world_damage.update(*scene, size) : Damage{true, {}};
      const Damage ui = scene && options.overlay_damage ? options.overlay_damage(size) : Damage{true, {}};
      Damage damage = redraw.decide(world, ui, capture || shot_asked || options.always_redraw, wall.now());
      if (damage.none()) {
        // Nothing moved (or not enough to draw yet): the window still shows the last frame.
        // While calm nothing is worth a frame before the next calm one, unless the player acts.
        if (catching_up) {
          // Straight on to the events that may have ended the sleep.
        } else if (const double due = redraw.next_due() - wall.now(); due > 0.0) {
          window->wait_for_event(due);
          slept = true;
        } else {
          window->limiter().wait();
        }
        if (options.max_frames > 0 && frame >= options.max_frames) break;
        continue;
      }
      // Little changed: redraw only those pixels, on the last frame. That frame is still in the
      // back buffer where the driver keeps it, else in a retained copy that then goes out whole.
      // Much or all changed: everything, straight to the back buffer.
      damage.clip(size);
      const bool partial = !damage.full && damage.area() * 10 < size.x * size.y * 6;
      const bool in_place = partial && window->keeps_back_buffer();
      const bool retain = partial && !in_place && retained.bind(size);
      const auto draw = [&](const PixelRect* clip) {
        if (scene) {
          renderer.render(*scene, size, clip);
        } else {
          glViewport(0, 0, size.x, size.y);
          glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
          glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (options.after_render) options.after_render(size, clip);
      };
      if ((in_place && back_holds_frame) || (retain && retained.holds_frame())) {
        for (const PixelRect& r : damage.rects) draw(&r);
      } else {
        draw(nullptr);
      }
      retained.set_holds_frame(retain);
      back_holds_frame = !retain;
      if (retain) retained.present();

      // Read back before the swap: afterwards the back buffer's contents are undefined.
      const bool captured = capture && capture->on_frame_drawn(size);
      if (shot_asked && options.on_screenshot) options.on_screenshot(read_back_buffer(size));
      window->swap();
      // Start-up is timed from outside up to this line: the first frame is on the screen. So is
      // a change of scene, up to the line that names the new scene.
      if (++drawn == 1) {
        log::info("desktop: first frame shown");
        warmup.finish();
      }
      if (scene && runtime.scenes().loads() != shown_loads) {
        shown_loads = runtime.scenes().loads();
        log::info("desktop: first frame of \"", scene->name(), "\" shown");
      }
      // Behind another window the game keeps going at a trickle: a quarter of a core is too much
      // for a game nobody is looking at (a level pauses itself; the menu just turns slowly).
      if (!runtime.focused()) SDL_Delay(kUnfocusedFrameMs);
      if (captured) {
        if (!capture->succeeded()) exit_code = desktop_screenshot_failed;
        break;
      }
      if (options.max_frames > 0 && frame >= options.max_frames) break;
    }
    if (capture && !capture->done()) {
      log::error("screenshot: the loop ended after ", capture->frames_seen(), " frames, before frame ",
                 options.screenshot_frame, "; nothing saved to ", options.screenshot_path);
      exit_code = desktop_screenshot_failed;
    }
    warmup.finish();
    log::info("desktop: ", drawn, " of ", frames, " frames drawn");
    retained.release();
    if (options.on_close) options.on_close();
  }  // GL objects go before the context
  return exit_code;
}

}  // namespace engine
