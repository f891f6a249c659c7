/*
 * Carries out one acting step through the session's drivers and words a step for the log. The
 * drivers do the work on the active scene or the input, and perform turns a refusal into a fault
 * with an exit code. Focus goes straight to the runtime.
 */
#include "app/runner/step_action.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace app {

// Drivers may be unset, so each is tested before its call. An unset key, click, hold or ad driver
// gives the same fault as a refusal.
std::optional<StepFault> perform(const Step& step, engine::Runtime& runtime, const Drivers& drivers) {
  using Kind = Step::Kind;
  engine::Scene* scene = runtime.active_scene();
  switch (step.kind) {
    case Kind::key:
      // A key name no keyboard has is a fault of the script, not of the game.
      if (!drivers.key || !drivers.key(step.name, step.key_action))
        return StepFault{2, "unknown key \"" + step.name + "\""};
      return std::nullopt;
    case Kind::touch:
      // A touch reports no fault: without a driver or a scene it does nothing.
      if (drivers.touch && scene) drivers.touch(*scene, step.touch_id, step.point, step.touch_action);
      return std::nullopt;
    case Kind::click:
    case Kind::hold: {
      // Without a scene no control can be found, so click and hold fail with code 1.
      const bool found =
          scene && (step.kind == Kind::click ? drivers.click && drivers.click(*scene, step.name)
                                             : drivers.hold && drivers.hold(*scene, step.name, step.seconds));
      if (!found) return StepFault{1, "no active, visible control named \"" + step.name + "\""};
      return std::nullopt;
    }
    case Kind::ad:
      if (!drivers.answer_ad || !drivers.answer_ad(step.ad_complete))
        return StepFault{1, "no rewarded video is waiting for an answer"};
      return std::nullopt;
    case Kind::focus: runtime.set_focused(step.focused); return std::nullopt;
    // These kinds do not act, so they succeed without touching anything.
    case Kind::frames:
    case Kind::wait:
    case Kind::expect: break;
  }
  return std::nullopt;
}

std::string describe(const Step& step) {
  using Kind = Step::Kind;
  switch (step.kind) {
    case Kind::frames: return std::to_string(step.frames) + " frames";
    // std::to_string writes six decimals: 1.5 gives "wait 1.500000 s".
    case Kind::wait: return "wait " + std::to_string(step.seconds) + " s";
    case Kind::key: return "key \"" + step.name + "\"";
    case Kind::touch: return "touch " + std::to_string(step.touch_id);
    case Kind::click: return "click \"" + step.name + "\"";
    case Kind::hold: return "hold \"" + step.name + "\"";
    case Kind::ad: return step.ad_complete ? "ad watched" : "ad closed";
    case Kind::focus: return step.focused ? "focus gained" : "focus lost";
    case Kind::expect: return "expect";
  }
  return "?";
}

}  // namespace app
