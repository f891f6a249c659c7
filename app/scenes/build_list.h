#pragma once
// The game's scene list: 0 the splash, 1 "MainMenu", 2 "scene2" (every level), then the tools' scenes.
namespace engine {
class SceneManager;
}

namespace app {

/// Adds every scene to `scenes` in list order.
void register_scenes(engine::SceneManager& scenes);

}  // namespace app
