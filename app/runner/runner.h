#pragma once
// Runs checked script steps against a runtime at a fixed frame time.
#include <iosfwd>
#include <vector>

#include "app/runner/drivers.h"
#include "app/runner/script.h"
#include "app/runner/sections.h"

namespace engine {
class ManualClock;
class Runtime;
class Store;
}  // namespace engine

namespace app {

class ScriptRunner {
 public:
  /// Takes over the runtime's input hook for the run.
  ScriptRunner(engine::Runtime& runtime, engine::ManualClock& clock, const engine::Store& store, Drivers drivers,
               const ReportSections& sections, int fps);

  /// Runs every step; 0 when all held, 1 at the first failed step, 2 at an unknown key name (named
  /// on `err`).
  int run(const std::vector<Step>& steps, std::ostream& err);
  /// Frames run so far.
  long long frames() const { return frames_; }

 private:
  void frame();
  void run_frames(long long n);
  int fail(const Step& step, const std::string& why, std::ostream& err);

  engine::Runtime& runtime_;
  engine::ManualClock& clock_;
  const engine::Store& store_;
  Drivers drivers_;
  const ReportSections& sections_;
  double dt_;
  long long frames_ = 0;
  // Script actions run inside the next frame, right after input is aged, as device events would.
  std::vector<std::function<void()>> pending_;
};

}  // namespace app
