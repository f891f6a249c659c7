// Runner scripts: any bytes either give steps whose counts are finite and in range, or a refusal
// naming the step. Nothing may throw, overflow the stack or wrap a count.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json script = nlohmann::json::parse(data, data + size, nullptr, false);
  if (script.is_discarded()) return 0;
  const app::ReportSections sections = {{"level", {}}, {"bike", {}}, {"menu", {}}, {"ads", {}}};
  std::string error;
  const auto steps = app::parse_script(script, sections, error);
  if (!steps) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const app::Step& step : *steps) {
    if (step.frames < 0 || !(step.seconds >= 0.0) || !std::isfinite(step.seconds) || step.touch_id < 0) std::abort();
    // What the runner prints on a failed expectation must never throw.
    (void)step.expect.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return 0;
}
