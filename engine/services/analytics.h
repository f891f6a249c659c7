#pragma once
// Analytics: design events appended, one JSON object per line, to analytics.jsonl in the game's
// data folder: {"name": ..., "time": ...} and "value" when one is given. "time" is seconds of
// game time since the runtime started. Nothing leaves the machine.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

struct DesignEvent {
  std::string name;
  double time = 0.0;
  std::optional<double> value;
};

class Analytics {
 public:
  /// Appends to `data_dir`/analytics.jsonl (the folder is made when missing).
  explicit Analytics(std::filesystem::path data_dir);
  /// The data folder the settings store uses (SWITCHBACK_DATA_DIR, else the user's data folder).
  static std::filesystem::path default_dir();

  /// Logs the design event `name` (any string, the empty one included).
  void design_event(std::string_view name);
  void design_event(std::string_view name, double value);
  /// How many events memory keeps; the file has every one.
  static constexpr std::size_t kEventsKept = 1000;
  /// The latest events logged by this service (at most kEventsKept), oldest first.
  const std::vector<DesignEvent>& events() const { return events_; }
  const std::filesystem::path& file() const { return file_; }

  // Script-facing name.
  void NewDesignEvent(std::string_view name) { design_event(name); }

 private:
  void record(std::string_view name, std::optional<double> value);
  void write(const DesignEvent& event);
  std::filesystem::path file_;
  std::vector<DesignEvent> events_;
  bool warned_ = false;
};

/// The current runtime's analytics service; one with default settings is registered (and logged) when
/// the app registered none.
Analytics& analytics();

}  // namespace engine::services
