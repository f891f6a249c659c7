#include "app/play/play.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/cli/options.h"
#include "app/play/event_router.h"
#include "app/play/player_screenshot.h"
#include "app/play/timedemo.h"
#include "app/play/window_memory.h"
#include "app/play/window_script.h"
#include "app/ride/run_recorder.h"
#include "app/runner/script.h"
#include "app/session/session.h"
#include "engine/audio/audio_system.h"
#include "engine/core/asset_dir.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/window_control.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_loop.h"
#include "engine/platform/window.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_damage.h"
#include "game/scenes/level/course_overview.h"

namespace app {

namespace {

engine::DesktopOptions desktop_options(const Options& options) {
  engine::DesktopOptions desktop;
  desktop.window.width = options.width;
  desktop.window.height = options.height;
  desktop.window.fullscreen = options.fullscreen;
  desktop.window.icon_path = engine::assets::path("icons/switchback-64.png").string();
  if (!options.screenshot_path.empty()) {
    desktop.screenshot_path = options.screenshot_path;
    desktop.screenshot_frame = options.frames > 0 ? options.frames : 1;
  } else {
    desktop.max_frames = options.frames;
  }
  return desktop;
}

}  // namespace

int run_play(const Options& options) {
  std::string why;
  std::optional<nlohmann::json> script_file;
  if (!options.script_path.empty() && !(script_file = read_script_file(options.script_path, why))) {
    std::cerr << "switchback: " << why << "\n";
    return 2;
  }
  engine::ManualClock demo_clock;
  Session session(options, options.timedemo ? &demo_clock : nullptr, /*headless=*/false);
  if (!session.error().empty()) {
    std::cerr << "switchback: " << session.error() << "\n";
    return 2;
  }
  engine::Runtime& runtime = session.runtime();
  auto* input = runtime.service<engine::Input>();
  if (!input) {
    std::cerr << "switchback: the session has no input service\n";
    return 2;
  }
  std::shared_ptr<engine::AudioSystem> audio;
  std::optional<WindowScript> script;
  if (script_file) {
    auto steps = parse_script(*script_file, session.report_sections(), why);
    if (!steps) {
      std::cerr << "switchback: " << options.script_path << ": " << why << "\n";
      return 2;
    }
    script.emplace(std::move(*steps), runtime, session.store(), session.drivers(), session.report_sections());
  }

  EventRouter events(*input);
  std::string start_error;
  engine::DesktopOptions desktop = desktop_options(options);
  // Screenshot, timed and scripted runs are tools: they neither take nor leave the player's window
  // state.
  const bool player_session =
      options.screenshot_path.empty() && options.frames == 0 && !options.timedemo && options.script_path.empty();
  if (player_session) restore_window_state(session.store(), options, desktop.window);
  engine::Window* open_window = nullptr;
  std::optional<Timedemo> demo;
  if (options.timedemo) {
    demo.emplace(demo_clock, *input);
    demo->configure(desktop, options.frames > 0 ? options.frames : Timedemo::kDefaultFrames);
  }
  desktop.on_open = [&](engine::Window& window, engine::Renderer&) {
    open_window = &window;
    if (auto* control = runtime.service<engine::WindowControl>())
      control->attach(
          [&window](bool fullscreen) {
            window.set_fullscreen(fullscreen);
            return window.fullscreen();
          },
          window.fullscreen());
    input->open_gamepads();  // optional: without a pad the keyboard steers
    const glm::ivec2 size = window.window_size();
    input->set_window_size(size.x, size.y);
    engine::ui::set_screen_size(size.x, size.y);
  };
  // One quad of each program the first frame's interface draws with, compiled beside the window's
  // opening when the driver's shader cache lacks them (see engine::ProgramWarmup).
  std::vector<engine::ui::DrawQuad> first_programs;
  // Sound and the first scene need no window: they get ready while it opens (once a display is
  // known to be there, so a run without one opens no sound device). A real device when one
  // opens, else silent.
  desktop.prepare = [&] {
    audio = engine::AudioSystem::open();
    runtime.set_service(audio);
    if (!session.start(options.scene, start_error)) runtime.request_quit();
    // Its texts measured too, at the size the window opens at (a window of another size, as a
    // fullscreen one, lays them out again).
    engine::ui::set_screen_size(desktop.window.width, desktop.window.height);
    if (engine::Scene* scene = runtime.active_scene())
      first_programs = engine::ui::lay_out_for_programs(*scene, {desktop.window.width, desktop.window.height});
  };
  desktop.compile_first = [&](glm::ivec2 size) {
    engine::ui::compile_programs(std::span(first_programs).first(std::min<std::size_t>(first_programs.size(), 1)),
                                 size);
  };
  desktop.compile_rest = [&](glm::ivec2 size) {
    if (first_programs.size() > 1) engine::ui::warm_programs(std::span(first_programs).subspan(1), size);
  };
  desktop.on_event = [&](const SDL_Event& e) {
    if (open_window && player_session) remember_window_state(session.store(), open_window->fullscreen(), e);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime.set_focused(false);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime.set_focused(true);
    // F11, Alt+Enter and the window manager change the window without asking the game.
    if (open_window && e.type == SDL_WINDOWEVENT)
      if (auto* control = runtime.service<engine::WindowControl>()) control->window_changed(open_window->fullscreen());
    events.push(e);
  };
  desktop.on_screenshot = [&](const engine::Image& frame) { save_player_screenshot(session.data_dir(), frame); };
  // The frame's events are applied where the runtime samples input, first in the frame, as the
  // headless runner applies its steps.
  runtime.set_input_hook([&] {
    events.apply(runtime.active_scene());
    if (demo) demo->drive();
    if (script) script->drive();
  });
  // Every run finished in the window is kept as a replay in the data folder.
  RunRecorder recorder(session.data_dir() / "replays");
  desktop.after_frame = [&] {
    if (audio) audio->update();
    if (options.overview)
      if (engine::Scene* scene = runtime.active_scene())
        game::show_course_overview(*scene, static_cast<float>(options.width) / static_cast<float>(options.height));
    if (!options.timedemo) recorder.after_frame(runtime);
  };
  engine::ui::UiDamage ui_damage;
  desktop.overlay_damage = [&](glm::ivec2 drawable) {
    engine::Scene* scene = runtime.active_scene();
    return scene ? ui_damage.update(*scene, drawable) : engine::Damage{true, {}};
  };
  desktop.after_render = [&](glm::ivec2 drawable, const engine::PixelRect* clip) {
    if (options.overview) return;  // the course alone
    if (engine::Scene* scene = runtime.active_scene()) engine::ui::draw(*scene, drawable, clip);
  };
  desktop.on_close = [&] {
    if (auto* control = runtime.service<engine::WindowControl>()) control->detach();
    engine::ui::release_gl();
  };

  const int code = engine::run_desktop(runtime, desktop);
  runtime.set_input_hook({});
  session.store().save();
  if (demo && code == engine::desktop_ok) demo->print(std::cout);
  if (code == engine::desktop_no_display) {
    std::cerr << "switchback: no window could be opened (is there a display?); "
                 "run `switchback --headless --script FILE` to play without one\n";
    return 2;
  }
  if (!start_error.empty()) {
    std::cerr << "switchback: " << start_error << "\n";
    return 2;
  }
  if (script && code == engine::desktop_ok) {
    if (!script->finished()) std::cerr << "switchback: the window closed before the script's last step\n";
    return script->result();
  }
  return code;
}

}  // namespace app
