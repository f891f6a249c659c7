// The desktop loop, screenshots and the missing-display error.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/platform/desktop_loop.h"
#include "engine/render/mesh/shapes.h"
#include "tests/render/gl_fixture.h"

namespace {

namespace fs = std::filesystem;

class Desktop : public render_test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    dir = fs::temp_directory_path() / ("switchback_desktop_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ortho_camera();
    shape("Box", engine::make_box(), flat({1, 0, 0}));
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
    GlFixture::TearDown();
  }
  static engine::DesktopOptions hidden_window() {
    engine::DesktopOptions o;
    o.window.width = render_test::kSize.x;
    o.window.height = render_test::kSize.y;
    o.window.hidden = true;
    o.window.max_fps = 0;
    o.window.vsync = false;
    return o;
  }
  fs::path dir;
};

// The capture is the frame as drawn: the right size, the scene's pixels, readable back.
TEST_F(Desktop, ScreenshotIsAPngOfTheDrawnFrame) {
  const engine::Image drawn = draw();
  const std::string path = (dir / "shot.png").string();
  engine::FrameCapture capture(path, 2);
  EXPECT_FALSE(capture.on_frame_drawn(window->drawable_size())) << "frame 1 is not the one asked for";
  EXPECT_TRUE(capture.on_frame_drawn(window->drawable_size()));
  ASSERT_TRUE(capture.succeeded());
  EXPECT_FALSE(capture.on_frame_drawn(window->drawable_size())) << "one capture only";

  const engine::Image saved = engine::load_png(path);
  ASSERT_EQ(saved.width, render_test::kSize.x);
  ASSERT_EQ(saved.height, render_test::kSize.y);
  for (glm::ivec2 p : {glm::ivec2{160, 90}, glm::ivec2{5, 5}, glm::ivec2{300, 170}})
    EXPECT_EQ(glm::ivec3(saved.pixel(p.x, p.y)), glm::ivec3(drawn.pixel(p.x, p.y))) << p.x << "," << p.y;
  EXPECT_EQ(glm::ivec3(saved.pixel(160, 90)), (glm::ivec3{255, 0, 0}));

  engine::log::set_echo(false);
  EXPECT_FALSE(engine::save_png((dir / "no such folder" / "shot.png").string(), drawn));
  EXPECT_TRUE(engine::load_png((dir / "missing.png").string()).empty());
  engine::log::set_echo(true);
}

// --screenshot FILE --frames N: the loop runs N frames with every hook in its place, saves the
// N-th and ends; a capture the loop never reaches is a failure, not a silent success. What needs
// no window is prepared beside its opening, on a thread of its own, and done before on_open.
TEST_F(Desktop, TheLoopRunsTheFramesAndSavesTheOneAskedFor) {
  std::vector<std::string> calls;
  engine::DesktopOptions o = hidden_window();
  o.screenshot_path = (dir / "frame3.png").string();
  o.screenshot_frame = 3;
  std::thread::id prepared_on;
  o.prepare = [&] {
    prepared_on = std::this_thread::get_id();
    calls.push_back("prepare");
  };
  o.on_open = [&](engine::Window&, engine::Renderer&) { calls.push_back("open"); };
  o.before_frame = [&] { calls.push_back("before"); };
  o.after_frame = [&] { calls.push_back("after"); };
  o.after_render = [&](glm::ivec2 size, const engine::PixelRect*) {
    EXPECT_EQ(size, render_test::kSize);
    calls.push_back("render");
  };
  o.on_close = [&] { calls.push_back("close"); };
  const std::uint64_t frames_before = runtime.time().frame_count;
  EXPECT_EQ(engine::run_desktop(runtime, o), engine::desktop_ok);
  EXPECT_EQ(runtime.time().frame_count - frames_before, 3u);
  const std::vector<std::string> frame{"before", "after", "render"};
  std::vector<std::string> expected{"prepare", "open"};
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  expected.push_back("close");
  EXPECT_EQ(calls, expected);
  EXPECT_NE(prepared_on, std::this_thread::get_id());
  const engine::Image saved = engine::load_png(o.screenshot_path);
  EXPECT_EQ(glm::ivec3(saved.pixel(160, 90)), (glm::ivec3{255, 0, 0}));

  o = hidden_window();
  o.screenshot_path = (dir / "never.png").string();
  o.screenshot_frame = 5;
  o.max_frames = 2;
  engine::log::set_echo(false);
  EXPECT_EQ(engine::run_desktop(runtime, o), engine::desktop_screenshot_failed);
  engine::log::set_echo(true);
  EXPECT_FALSE(fs::exists(o.screenshot_path));
}

// F11 and Alt+Enter switch fullscreen in the window itself; the game never sees those keys, and
// every other key passes through.
TEST_F(Desktop, FullscreenKeysToggleTheWindowAndAreNotPassedOn) {
  auto key = [](SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.windowID = 0;
    return e;
  };
  std::vector<SDL_Keycode> passed;
  auto poll = [&] {
    window->poll_events([&](const SDL_Event& e) {
      if (e.type == SDL_KEYDOWN) passed.push_back(e.key.keysym.sym);
    });
  };
  ASSERT_FALSE(window->fullscreen());
  SDL_Event f11 = key(SDLK_F11, KMOD_NONE);
  SDL_PushEvent(&f11);
  poll();
  EXPECT_TRUE(window->fullscreen());
  SDL_Event alt_enter = key(SDLK_RETURN, KMOD_LALT), enter = key(SDLK_RETURN, KMOD_NONE);
  SDL_PushEvent(&alt_enter);
  SDL_PushEvent(&enter);
  poll();
  EXPECT_FALSE(window->fullscreen());
  EXPECT_EQ(passed, std::vector<SDL_Keycode>{SDLK_RETURN}) << "a plain Enter is the game's";
}

/// Unsets an environment variable for one scope.
class Unset {
 public:
  explicit Unset(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
    unsetenv(name);
  }
  ~Unset() {
    if (value_) setenv(name_, value_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

// Without a display the window is refused with a line that points at --headless, instead of a
// crash or an invisible game; nothing is prepared for a window that cannot open.
TEST_F(Desktop, WithoutADisplayTheErrorPointsAtHeadless) {
  window.reset();  // SDL keeps its video driver while any window is open
  Unset display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
  engine::log::clear_kept();
  engine::DesktopOptions o = hidden_window();
  o.max_frames = 1;
  bool prepared = false;
  o.prepare = [&] { prepared = true; };
  engine::log::set_echo(false);
  EXPECT_EQ(engine::Window::create(hidden_window().window), nullptr);
  EXPECT_EQ(engine::run_desktop(runtime, o), engine::desktop_no_display);
  EXPECT_FALSE(prepared);
  engine::log::set_echo(true);
  ASSERT_FALSE(engine::log::kept().empty());
  EXPECT_NE(engine::log::kept().back().text.find("--headless"), std::string::npos) << engine::log::kept().back().text;
}

}  // namespace
