#include "app/runner/runner.h"

#include <cmath>
#include <ostream>

#include "app/runner/expect.h"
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
  runtime_.set_input_hook([this] {
    if (drivers_.begin_frame) drivers_.begin_frame();
    auto actions = std::move(pending_);
    pending_.clear();
    for (auto& action : actions) action();
  });
}

void ScriptRunner::frame() {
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
    engine::Scene* scene = runtime_.active_scene();
    if (!scene) return fail(step, "no scene is loaded", err);
    switch (step.kind) {
      case Kind::frames: run_frames(step.frames); break;
      case Kind::wait: run_frames(static_cast<long long>(std::ceil(step.seconds / dt_ - 1e-9))); break;
      case Kind::key: {
        bool known = true;
        pending_.push_back([&, step] { known = drivers_.key && drivers_.key(step.name, step.key_action); });
        frame();
        // A key name no keyboard has is a fault of the script, not of the game.
        if (!known) return fail(step, "unknown key \"" + step.name + "\"", err) + 1;
        break;
      }
      case Kind::touch:
        pending_.push_back([&, step] {
          if (drivers_.touch && runtime_.active_scene())
            drivers_.touch(*runtime_.active_scene(), step.touch_id, step.point, step.touch_action);
        });
        frame();
        break;
      case Kind::click:
      case Kind::hold: {
        bool found = false;
        pending_.push_back([&, step] {
          engine::Scene* now = runtime_.active_scene();
          if (!now) return;
          if (step.kind == Kind::click) found = drivers_.click && drivers_.click(*now, step.name);
          else found = drivers_.hold && drivers_.hold(*now, step.name, step.seconds);
        });
        frame();
        if (!found) return fail(step, "no active, visible control named \"" + step.name + "\"", err);
        if (step.kind == Kind::hold) run_frames(static_cast<long long>(std::ceil(step.seconds / dt_ - 1e-9)));
        break;
      }
      case Kind::ad: {
        bool answered = false;
        pending_.push_back([&, step] { answered = drivers_.answer_ad && drivers_.answer_ad(step.ad_complete); });
        frame();
        if (!answered) return fail(step, "no rewarded video is waiting for an answer", err);
        break;
      }
      case Kind::focus:
        pending_.push_back([&, step] { runtime_.set_focused(step.focused); });
        frame();
        break;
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
