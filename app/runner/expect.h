#pragma once
// Checks an `expect` step against the running game.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/drivers.h"
#include "app/runner/sections.h"

namespace engine {
class Scene;
class Store;
}  // namespace engine

namespace app {

struct ExpectFailure {
  std::string what;  ///< e.g. keys.TotalCoins
  nlohmann::json expected;
  nlohmann::json actual;
};

/// The first expectation that does not hold, or nullopt when all do. A number may be expected as
/// {"min": a, "max": b} (either bound optional); null expects a key to be absent.
std::optional<ExpectFailure> check_expect(const nlohmann::json& expect, engine::Scene& scene,
                                          const engine::Store& store, const ReportSections& sections,
                                          const Drivers& drivers);

/// Whether `actual` satisfies `expected` (ranges, numbers of either kind, objects as subsets).
bool matches(const nlohmann::json& expected, const nlohmann::json& actual);

}  // namespace app
