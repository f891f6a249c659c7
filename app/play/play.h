#pragma once
// The game in a window.
namespace app {

struct Options;

/// Plays until the window closes; non-zero when no window could be opened.
int run_play(const Options& options);

}  // namespace app
