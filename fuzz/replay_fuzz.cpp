// Replay files: any bytes either give a replay within its bounds that writes back to the same
// keys, or a refusal naming the field. A frame count can never grow the run past its cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ride/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  std::string error;
  const auto replay = app::replay_from_json(doc, error);
  if (!replay) {
    if (error.empty()) std::abort();
    return 0;
  }
  constexpr std::size_t kHalfAnHour = 60u * 60u * 30u;
  if (replay->frames.size() > kHalfAnHour || replay->level < 1 || replay->level > 25 || replay->bike < 0 ||
      replay->bike > 4 || replay->fps < 1)
    std::abort();
  for (unsigned mask : replay->frames)
    if (mask >> app::kReplayKeyCount) std::abort();
  const auto again = app::replay_from_json(app::replay_to_json(*replay), error);
  if (!again || again->frames != replay->frames || again->level != replay->level || again->bike != replay->bike ||
      again->fps != replay->fps)
    std::abort();
  return 0;
}
