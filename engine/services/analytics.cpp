/*
 * Stamps each design event with game time, keeps the latest ones in memory and appends each as a
 * JSON line to a file. Both design_event overloads meet in record, which stores the event first
 * and then passes the stored copy to write. A failed append therefore leaves the event in memory,
 * and the warning about it is logged once per service.
 */
#include "engine/services/analytics.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/service_access.h"
#include "engine/store/store.h"

namespace engine::services {

Analytics::Analytics(std::filesystem::path data_dir) : file_(std::move(data_dir) / "analytics.jsonl") {}

std::filesystem::path Analytics::default_dir() {
  // A store with a path wins, so the events land beside the settings file; with no runtime, no
  // store or an empty path the store's default folder is used.
  if (Runtime* runtime = Runtime::current_or_null())
    if (Store* store = runtime->service<Store>(); store && !store->path().empty()) return store->path().parent_path();
  return Store::default_dir();
}

void Analytics::design_event(std::string_view name) { record(name, std::nullopt); }

void Analytics::design_event(std::string_view name, double value) { record(name, value); }

void Analytics::record(std::string_view name, std::optional<double> value) {
  Runtime* runtime = Runtime::current_or_null();
  // Every event goes to the file; memory keeps the latest only, so a long session stays small.
  if (events_.size() >= kEventsKept) events_.erase(events_.begin());
  events_.push_back(DesignEvent{std::string(name), runtime ? runtime->time().time : 0.0, value});
  write(events_.back());
}

void Analytics::write(const DesignEvent& event) {
  nlohmann::json line{{"name", event.name}, {"time", event.time}};
  if (event.value) line["value"] = *event.value;
  log::debug("analytics: design event \"", event.name, "\"");
  std::error_code ec;
  // The error_code overload keeps a folder that can't be made from throwing; opening the file then
  // fails and is reported below.
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::app);
  // Invalid UTF-8 in a name is replaced rather than refused: the event still counts.
  if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out && !warned_) {
    warned_ = true;
    log::warning("analytics: cannot append to ", file_.string(), ": events are kept in memory only");
  }
}

Analytics& analytics() {
  return service_or_default<Analytics>("analytics service", [] { return new Analytics(Analytics::default_dir()); });
}

}  // namespace engine::services
