#pragma once
// A headless script's steps played in the window, riding the window's own frames at the real frame
// time: `frames` counts drawn-or-not loop frames, `wait` real seconds, an acting step takes the
// frame it acts in, an expectation is checked between frames. The window closes after the last
// step, as a headless run ends there; a failed step closes it at once with the runner's exit code.
// Each acting step is logged as it acts, so a run can be timed from outside from that moment.
#include <cstddef>
#include <optional>
#include <vector>

#include "app/runner/drivers.h"
#include "app/runner/script.h"
#include "app/runner/sections.h"

namespace engine {
class Runtime;
class Store;
}  // namespace engine

namespace app {

class WindowScript {
 public:
  WindowScript(std::vector<Step> steps, engine::Runtime& runtime, const engine::Store& store, Drivers drivers,
               const ReportSections& sections);

  /// In each frame's input phase, after the window's own events were applied.
  void drive();
  /// Whether every step has run (or one failed): a window closed sooner leaves the script unfinished.
  bool finished() const;
  /// 0 when every step held; 1 for a script left unfinished; else the exit code of the failed step.
  int result() const { return finished() ? result_ : 1; }

 private:
  void finish(int code);

  std::vector<Step> steps_;
  engine::Runtime& runtime_;
  const engine::Store& store_;
  Drivers drivers_;
  const ReportSections& sections_;
  std::size_t next_ = 0;
  long long frames_left_ = 0;            // frames still to pass before the next step
  std::optional<double> waiting_until_;  // the clock's time the next step waits for
  bool done_ = false;
  int result_ = 0;
};

}  // namespace app
