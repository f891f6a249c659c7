/*
 * Runs parsed steps in order, advancing the clock and the runtime by the same fixed time per
 * frame. Acting steps are queued and performed by the input hook inside the next frame, while an
 * expectation looks at the state between frames and runs none. The first failure ends the run.
 */
#include "app/runner/runner.h"

#include <cmath>
#include <ostream>

#include "app/runner/expect.h"
#include "app/runner/step_action.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace app {
namespace {

// Stored text need not be UTF-8: show it with replacement characters rather than throw.
std::string shown(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Runtime& runtime, engine::ManualClock& clock, const engine::Store& store,
                           Drivers drivers, const ReportSections& sections, int fps)
    : runtime_(runtime),
      clock_(clock),
      store_(store),
      drivers_(std::move(drivers)),
      sections_(sections),
      dt_(1.0 / fps) {
  // The hook captures this, so the runner must stay in place for as long as the runtime runs
  // frames.
  runtime_.set_input_hook([this] {
    if (drivers_.begin_frame) drivers_.begin_frame();
    // The queue is emptied before the actions run, so one that queued another would not disturb
    // this loop; the new one would wait for the next frame.
    auto actions = std::move(pending_);
    pending_.clear();
    for (auto& action : actions) action();
  });
}

void ScriptRunner::frame() {
  // The clock moves first, so the frame already sees the new time.
  clock_.advance(dt_);
  runtime_.frame(dt_);
  ++frames_;
}

void ScriptRunner::run_frames(long long n) {
  for (long long i = 0; i < n && !runtime_.quit_requested(); ++i) frame();
}

int ScriptRunner::fail(const Step& step, const std::string& why, std::ostream& err) {
  err << "step " << step.index << ": " << why << "\n";
  return 1;
}

int ScriptRunner::run(const std::vector<Step>& steps, std::ostream& err) {
  using Kind = Step::Kind;
  for (const Step& step : steps) {
    // Fetched again for each step, because the step before may have changed the scene.
    engine::Scene* scene = runtime_.active_scene();
    if (!scene) return fail(step, "no scene is loaded", err);
    switch (step.kind) {
      case Kind::frames: run_frames(step.frames); break;
      // Part of a frame counts as a whole one: 0.11 s at 60 fps is 6.6 frames, so 7 run. The 1e-9
      // stops a rounding error just above 6 from adding a seventh.
      case Kind::wait: run_frames(static_cast<long long>(std::ceil(step.seconds / dt_ - 1e-9))); break;
      case Kind::key:
      case Kind::touch:
      case Kind::click:
      case Kind::hold:
      case Kind::ad:
      case Kind::focus: {
        std::optional<StepFault> fault;
        // The action writes to the local fault by reference, so it has to run in the frame() call
        // that follows.
        pending_.push_back([&, step] { fault = perform(step, runtime_, drivers_); });
        frame();
        if (fault) {
          fail(step, fault->why, err);
          return fault->code;
        }
        if (step.kind == Kind::hold) run_frames(static_cast<long long>(std::ceil(step.seconds / dt_ - 1e-9)));
        break;
      }
      case Kind::expect:
        if (auto failure = check_expect(step.expect, *scene, store_, sections_, drivers_)) {
          return fail(step,
                      "expected " + failure->what + " to be " + shown(failure->expected) + " but it is " +
                          shown(failure->actual),
                      err);
        }
        break;
    }
  }
  return 0;
}

}  // namespace app
