#pragma once
// `switchback --headless --script FILE`: the game's scenes with no window and silent audio, at a
// fixed frame time, driven by a script; prints the JSON report.
namespace app {

struct Options;

/// Exit code: 0 every step held, 1 an expect failed, 2 the script or the command line is wrong.
int run_headless(const Options& options);

}  // namespace app
