/*
 * Gathers the state left by a run into one JSON object. Scene, times and sections come from the
 * live runtime, store keys from memory, and analytics from the file in the data directory, so the
 * report must be made while the session still exists.
 */
#include "app/runner/report.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "engine/ui/notice.h"

namespace app {

using nlohmann::json;

json read_analytics(const std::filesystem::path& data_dir) {
  json events = json::array();
  // A missing file fails the first getline, which gives an empty array.
  std::ifstream in(data_dir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a line that does not parse comes back as a discarded value.
    json event = json::parse(line, nullptr, false);
    if (!event.is_discarded()) events.push_back(std::move(event));
  }
  return events;
}

json make_report(engine::Runtime& runtime, const engine::Store& store, const std::filesystem::path& data_dir,
                 const ReportSections& sections, const RunFacts& facts) {
  json report;
  engine::Scene* scene = runtime.active_scene();
  report["scene"] = scene ? json{{"index", scene->build_index()}, {"name", scene->name()}} : json(nullptr);
  report["frames"] = facts.frames;
  report["game_time"] = runtime.time().time;
  report["real_time"] = facts.real_seconds;
  report["time_scale"] = runtime.time().time_scale;

  json keys = json::object();
  for (const auto& e : store.dump()) {
    // A value that is not an int must hold a string, or std::get throws.
    if (const int* i = std::get_if<int>(&e.value)) keys[e.key] = *i;
    else keys[e.key] = std::get<std::string>(e.value);
  }
  report["store"] = std::move(keys);
  report["analytics"] = read_analytics(data_dir);

  json warnings = json::array(), errors = json::array();
  // Kept lines of a level other than error are listed as warnings.
  for (const auto& line : engine::log::kept())
    (line.level == engine::log::Level::error ? errors : warnings).push_back(line.text);
  report["warnings"] = std::move(warnings);
  report["errors"] = std::move(errors);
  json notices = json::array();
  for (const auto& notice : engine::ui::pending_notices()) notices.push_back(notice.text);
  report["notices"] = std::move(notices);

  // Sections read a scene by reference, so they are skipped without one. They are written last: a
  // section named like an earlier key, such as "store", would replace it.
  if (scene)
    for (const auto& section : sections)
      if (auto value = section.read(*scene)) report[section.name] = std::move(*value);
  return report;
}

}  // namespace app
