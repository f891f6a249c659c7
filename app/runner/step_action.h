#pragma once
// The acting steps of a script (key, touch, click, hold, ad, focus), performed in a frame's input
// phase. Shared by the headless runner, which steps its own frames, and a script played in the
// window, which rides the window's frames.
#include <optional>
#include <string>

#include "app/runner/drivers.h"
#include "app/runner/script.h"

namespace engine {
class Runtime;
}

namespace app {

/// Why an acting step failed, and the exit code that earns (2 for a key no keyboard has: a fault
/// of the script, 1 for a control that is not there).
struct StepFault {
  int code = 1;
  std::string why;
};

/// Performs an acting step now. A hold only presses: the caller lets its seconds pass.
std::optional<StepFault> perform(const Step& step, engine::Runtime& runtime, const Drivers& drivers);

/// The step as a line for the log: `click "Play"`.
std::string describe(const Step& step);

}  // namespace app
