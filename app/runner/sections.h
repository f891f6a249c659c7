#pragma once
// Extra sections of the headless report (the bike's state, ...), each also a target of `expect`.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace app {

struct ReportSection {
  std::string name;
  /// The section for the scene as it is now, or nullopt when it does not apply (no bike here).
  std::function<std::optional<nlohmann::json>(engine::Scene&)> read;
};

using ReportSections = std::vector<ReportSection>;

}  // namespace app
