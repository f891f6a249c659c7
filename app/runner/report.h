#pragma once
// The JSON report printed at the end of a headless run.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/runner/sections.h"

namespace engine {
class Runtime;
class Store;
}  // namespace engine

namespace app {

struct RunFacts {
  long long frames = 0;
  double real_seconds = 0.0;  ///< wall-clock time the run took
};

/// Scene, frames, times, every store key, analytics events from `data_dir`, kept warnings and
/// errors, and every extra section that applies.
nlohmann::json make_report(engine::Runtime& runtime, const engine::Store& store, const std::filesystem::path& data_dir,
                           const ReportSections& sections, const RunFacts& facts);

/// Analytics events: one JSON object per line of `data_dir`/analytics.jsonl; bad lines are skipped.
nlohmann::json read_analytics(const std::filesystem::path& data_dir);

}  // namespace app
