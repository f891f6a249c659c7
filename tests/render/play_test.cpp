// The windowed game on a machine without a display: a clear message naming --headless and exit
// code 2, not a crash or a game nobody can see.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/cli/options.h"
#include "app/play/play.h"

namespace {

TEST(Play, WithoutADisplayItPointsAtHeadlessAndExitsTwo) {
  std::optional<std::string> display;
  if (const char* d = std::getenv("DISPLAY")) display = d;
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  const auto dir = std::filesystem::temp_directory_path() / ("switchback_play_" + std::to_string(::getpid()));
  app::Options options;
  options.data_dir = dir.string();
  options.frames = 1;

  testing::internal::CaptureStderr();
  const int code = app::run_play(options);
  const std::string err = testing::internal::GetCapturedStderr();
  if (display) setenv("DISPLAY", display->c_str(), 1);
  std::filesystem::remove_all(dir);

  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
