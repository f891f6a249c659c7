#pragma once
// Registers every outside service with a runtime: ads, analytics, the social SDK, localization
// and outside links. The app calls this once after the settings store is registered.
#include <filesystem>
#include <string>

namespace engine {
class Runtime;
}

namespace engine::services {

struct ServiceOptions {
  /// Where analytics.jsonl goes; empty: the store's folder.
  std::filesystem::path data_dir;
  /// Where <Language>.json are; empty: default_locale_dir().
  std::filesystem::path locale_dir;
  /// False in headless runs: links are checked and recorded, no program is started.
  bool launch_links = true;
};

/// Makes and registers the services. False when a locale file is missing or malformed, with
/// `error` naming the file (the other services are registered all the same).
bool install_services(Runtime& runtime, const ServiceOptions& options, std::string& error);

}  // namespace engine::services
