// A script played on the window's frames: each step takes the frames it takes headless, and the
// run ends after the last step or at the first failed one, with the runner's exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/cli/options.h"
#include "app/play/window_script.h"
#include "app/runner/script.h"
#include "app/session/session.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

using nlohmann::json;

struct Played {
  int result = -1;
  int frames = 0;  // frames run up to and including the one that ended the script
};

// Plays `script` on the menu at a fixed 0.25 s frame, as the window's loop would, for at most 100
// frames.
Played play(const char* script) {
  char tmpl[] = "/tmp/switchback-window-script-XXXXXX";
  const std::filesystem::path dir = mkdtemp(tmpl);
  Played played;
  {
    app::Options options;
    options.data_dir = (dir / "data").string();
    engine::ManualClock clock;
    app::Session session(options, &clock, /*headless=*/true);
    std::string error;
    auto steps = app::parse_script(json::parse(script), session.report_sections(), error);
    EXPECT_TRUE(steps) << error;
    if (!steps || !session.start("MainMenu", error)) return played;
    engine::Runtime& runtime = session.runtime();
    app::WindowScript player(std::move(*steps), runtime, session.store(), session.drivers(), session.report_sections());
    runtime.set_input_hook([&] { player.drive(); });
    constexpr double kFrame = 0.25;
    while (played.frames < 100 && !runtime.quit_requested()) {
      clock.advance(kFrame);
      runtime.frame(kFrame);
      ++played.frames;
    }
    runtime.set_input_hook({});
    played.result = player.result();
  }
  std::filesystem::remove_all(dir);
  return played;
}

TEST(WindowScript, StepsTakeTheirFramesAndTheRunEndsWithTheScriptsResult) {
  engine::log::set_echo(false);
  const struct {
    const char* script;
    int result;
    int frames;
  } cases[] = {
      // 3 frames, 2 frames of waiting (0.5 s), the key's frame; the run ends in the next.
      {R"([{"frames": 3}, {"wait": 0.5}, {"key": "Up", "action": "down"}, {"expect": {"scene": "MainMenu"}}])", 0, 7},
      {R"([])", 0, 1},
      {R"([{"frames": 2}, {"expect": {"scene": "scene2"}}])", 1, 3},
      {R"([{"wait": 0.5}, {"click": "NoSuchButton"}])", 1, 3},
      {R"([{"key": "NoSuchKey"}])", 2, 1},
      // The window closes (here: the loop's last frame) while steps are still to come.
      {R"([{"frames": 150}])", 1, 100},
      {R"([{"frames": 100}, {"key": "Up", "action": "down"}])", 1, 100},
  };
  for (const auto& c : cases) {
    const Played played = play(c.script);
    EXPECT_EQ(played.result, c.result) << c.script;
    EXPECT_EQ(played.frames, c.frames) << c.script;
  }
  engine::log::set_echo(true);
}

}  // namespace
