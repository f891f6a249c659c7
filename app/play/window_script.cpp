/*
 * Plays a list of steps as a state machine that is entered again on every frame. drive() runs
 * steps in a loop until one needs time to pass, then returns and leaves its place in next_,
 * frames_left_ and waiting_until_ for the next call. Expectations take no frame, so several in a
 * row are checked in one call. The end of the list and any failure both go through finish(), which
 * asks the runtime to quit.
 */
#include "app/play/window_script.h"

#include "app/runner/expect.h"
#include "app/runner/step_action.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app {
namespace {

// Stored text need not be UTF-8: show it with replacement characters rather than throw.
std::string shown(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

WindowScript::WindowScript(std::vector<Step> steps, engine::Runtime& runtime, const engine::Store& store,
                           Drivers drivers, const ReportSections& sections)
    : steps_(std::move(steps)), runtime_(runtime), store_(store), drivers_(std::move(drivers)), sections_(sections) {}

void WindowScript::finish(int code) {
  done_ = true;
  result_ = code;
  runtime_.request_quit();
}

// The second half is true as soon as the last step has acted, one frame before drive() calls
// finish(0), so a window closed in between still gives result 0.
bool WindowScript::finished() const {
  return done_ || (next_ == steps_.size() && frames_left_ == 0 && !waiting_until_);
}

void WindowScript::drive() {
  while (!done_) {
    // This frame is one of those a frames or wait step lets pass.
    if (frames_left_ > 0) {
      // A frames step loops straight back here, so the current frame counts: with 2, this call
      // leaves 1, the next leaves 0, and the third goes on.
      --frames_left_;
      return;
    }
    if (waiting_until_) {
      if (runtime_.clock().now() < *waiting_until_) return;
      waiting_until_.reset();
    }
    if (next_ == steps_.size()) return finish(0);
    const Step& step = steps_[next_++];
    engine::Scene* scene = runtime_.active_scene();
    if (!scene) {
      engine::log::error("script: step ", step.index, ": no scene is loaded");
      return finish(1);
    }
    switch (step.kind) {
      case Step::Kind::frames: frames_left_ = step.frames; break;
      case Step::Kind::wait: waiting_until_ = runtime_.clock().now() + step.seconds; break;
      case Step::Kind::expect:
        if (auto failure = check_expect(step.expect, *scene, store_, sections_, drivers_)) {
          engine::log::error("script: step ", step.index, ": expected ", failure->what, " to be ",
                             shown(failure->expected), " but it is ", shown(failure->actual));
          return finish(1);
        }
        break;
      default: {
        engine::log::info("script: step ", step.index, ": ", describe(step));
        if (auto fault = perform(step, runtime_, drivers_)) {
          engine::log::error("script: step ", step.index, ": ", fault->why);
          return finish(fault->code);
        }
        if (step.kind == Step::Kind::hold) waiting_until_ = runtime_.clock().now() + step.seconds;
        return;  // the step's frame
      }
    }
  }
}

}  // namespace app
