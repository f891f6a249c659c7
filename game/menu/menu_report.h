#pragma once
// The menu's state for the headless report: which panels show, the coin, lives and hint texts,
// the garage and the level and mode buttons.
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace game {

/// The "menu" section of the report, or nullopt when the scene holds no menu controller.
std::optional<nlohmann::json> read_menu_state(engine::Scene& scene);

}  // namespace game
