#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/gl_preload.h"
#include "engine/platform/screenshot.h"

namespace engine {

namespace {

// The window manager copies the pixels, so the surface can go at once.
void set_icon(SDL_Window* window, const std::string& path) {
  Image icon = load_png(path);
  if (icon.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// A remembered corner is used only when the window's title bar would land on a display: a
// monitor unplugged since the last start must not leave the game off screen.
glm::ivec2 start_corner(const WindowDef& def) {
  const glm::ivec2 centred(static_cast<int>(SDL_WINDOWPOS_CENTERED));
  if (!def.position) return centred;
  const SDL_Point grip{def.position->x + std::min(def.width, 200) / 2, def.position->y + 10};
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&grip, &bounds)) return *def.position;
  }
  return centred;
}

void no_window(const char* what) {
  log::error("cannot open a window (", what, ": ", SDL_GetError(),
             "). Without a display, run with --headless (or under Xvfb for screenshots).");
}

// With no X or Wayland display SDL quietly picks a driver that draws nowhere; a player would get an
// invisible game. Those drivers are only used when asked for by name (SDL_VIDEODRIVER).
bool on_a_screen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string_view name(driver);
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && name == asked;
}

void set_gl_attributes(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// SWITCHBACK_MSAA: -1 when unset or not a number of samples from 0 to 16.
int forced_samples() {
  const char* text = SDL_getenv("SWITCHBACK_MSAA");
  if (!text || !*text) return -1;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (*end != '\0' || n < 0 || n > 16) {
    log::warning("window: SWITCHBACK_MSAA wants a number of samples from 0 to 16, not \"", text, "\"");
    return -1;
  }
  return static_cast<int>(n);
}

bool open_gl(const WindowDef& def, Uint32 flags, int samples, SDL_Window*& window, SDL_GLContext& context) {
  set_gl_attributes(samples);
  const glm::ivec2 corner = start_corner(def);
  window = SDL_CreateWindow(def.title.c_str(), corner.x, corner.y, def.width, def.height, flags);
  context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (window && !context) {
    SDL_DestroyWindow(window);
    window = nullptr;
  }
  return context != nullptr;
}

// Mesa's llvmpipe, softpipe and swrast, and any driver that calls itself a software renderer.
bool software_renderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return true;
  const std::string_view r(name);
  for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software", "software"})
    if (r.find(soft) != std::string_view::npos) return true;
  return false;
}
}  // namespace

std::unique_ptr<Window> Window::create(const WindowDef& def, const std::function<void()>& on_display) {
  const GlDriverPreload preload;  // done by the time the window is
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    no_window("no video device");
    return nullptr;
  }
  if (!on_a_screen()) {
    log::error("cannot open a window: no display was found (SDL fell back to its '", SDL_GetCurrentVideoDriver(),
               "' driver, which shows nothing). Run with --headless to play without a window, or set DISPLAY.");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  if (on_display) on_display();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  // Multisampling is a property of the window, but whether it is cheap is only known once a
  // context says what draws: on a software rasteriser 4x samples halve the frame rate and cost
  // ~30 MB of buffers, while the shapes' distance-field edges are smooth without them. So the
  // first window has none, and a hardware GL gets a multisampled one in its place.
  // SWITCHBACK_MSAA=N forces N samples (0: none) either way.
  const int forced = forced_samples();
  const bool probe = forced < 0 && def.msaa_samples > 0;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int samples = forced >= 0 ? forced : 0;
  const Uint32 first_flags = probe ? (flags & ~SDL_WINDOW_SHOWN) | SDL_WINDOW_HIDDEN : flags;
  bool ok = open_gl(def, first_flags, samples, window, context);
  // Some drivers refuse multisampling at window or context creation: then none.
  if (!ok && samples > 0) ok = open_gl(def, flags, samples = 0, window, context);
  if (ok && probe && !software_renderer()) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    samples = def.msaa_samples;
    ok = open_gl(def, flags, samples, window, context) || open_gl(def, flags, samples = 0, window, context);
  } else if (ok && probe && !def.hidden) {
    SDL_ShowWindow(window);
  }
  if (!window || !context) {
    no_window(window ? "no OpenGL 3.3 core context" : "SDL_CreateWindow");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    log::error("cannot open a window: OpenGL 3.3 or later is needed, the driver offers ", epoxy_gl_version() / 10, ".",
               epoxy_gl_version() % 10, ". Run with --headless to play without a window.");
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  if (!def.icon_path.empty()) set_icon(window, def.icon_path);
  std::unique_ptr<Window> out(new Window(window, context, def));
  out->software_ = software_renderer();
  out->keeps_back_buffer_ = out->software_ && !SDL_getenv("SWITCHBACK_NO_KEPT_BACK_BUFFER");
  out->vsync_ = def.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!def.vsync) SDL_GL_SetSwapInterval(0);
  if (out->vsync_ && def.max_fps > 0.0) {
    // With vsync the display paces the frames; the limiter stays a little above its rate so the
    // two never fight (a limiter at exactly the refresh rate drifts against it and drops frames),
    // and only steps in when a driver claims vsync but does not wait.
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const double refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0.0;
    out->limiter_.set_max_fps(std::max(def.max_fps, refresh) * 1.05);
  }
  log::info("window: ", out->drawable_size().x, "x", out->drawable_size().y, " px, OpenGL ",
            reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)), out->vsync_ ? ", vsync" : ", no vsync",
            samples > 0 ? ", " + std::to_string(samples) + "x multisampling" : std::string());
  return out;
}

Window::Window(SDL_Window* window, void* context, const WindowDef& def)
    : window_(window), context_(context), fullscreen_(def.fullscreen), limiter_(def.max_fps) {}

Window::~Window() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::poll_events(const std::function<void(const SDL_Event&)>& on_event) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Another window of the process (the hidden one a start-up thread compiles on) is nobody's
    // business here: its size and place are not the player's window's.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID != SDL_GetWindowID(window_)) continue;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
      const SDL_Keycode key = e.key.keysym.sym;
      const bool alt_enter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
      if (key == SDLK_F11 || alt_enter) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) toggle_fullscreen();
        continue;
      }
      if (key == SDLK_F12) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) screenshot_requested_ = true;
        continue;
      }
    }
    if (e.type == SDL_QUIT) quit_requested_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
        e.window.windowID == SDL_GetWindowID(window_))
      quit_requested_ = true;
    if (on_event) on_event(e);
  }
}

void Window::wait_for_event(double seconds) {
  if (seconds <= 0.0) return;
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
}

glm::ivec2 Window::drawable_size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::window_size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::position() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  return {x, y};
}

float Window::pixel_scale() const {
  const glm::ivec2 points = window_size();
  return points.x > 0 ? static_cast<float>(drawable_size().x) / static_cast<float>(points.x) : 1.0f;
}

void Window::set_fullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warning("window: cannot ", fullscreen ? "enter" : "leave", " fullscreen: ", SDL_GetError());
    return;
  }
  fullscreen_ = fullscreen;
}

std::unique_ptr<SideContext> Window::open_side_context() {
  // The GL attributes the window was made with still hold, so the hidden window gets the same
  // pixel formats; its context shares nothing with this one.
  SDL_Window* hidden = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = hidden ? SDL_GL_CreateContext(hidden) : nullptr;
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  if (!context) {
    if (hidden) SDL_DestroyWindow(hidden);
    return nullptr;
  }
  return std::make_unique<SideContext>(hidden, context);
}

SideContext::~SideContext() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
}

bool SideContext::make_current() { return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0; }

void SideContext::release_current() { SDL_GL_MakeCurrent(window_, nullptr); }

void Window::swap() {
  SDL_GL_SwapWindow(window_);
  limiter_.wait();
}

}  // namespace engine
