#pragma once
// The splash scene: the game's logo over a dark gradient and a loading bar under it. Which of the
// loading scripts runs it decides where it leads and when.
#include "engine/core/scene.h"

namespace game {

enum class SplashStart {
  /// The bar fills a hundredth a frame and the menu follows (about 1.7 s): the game's first scene.
  menu_fill,
  /// The splash loader: 9 s of logo, then "scene2" loads with its progress on the bar.
  splash_loader,
  /// SplashVideo: the menu at once.
  video,
  /// TestScript: the menu after 4 s.
  test,
};

/// Builds the splash scene, started the way `start` says.
void build_splash_scene(engine::Scene& scene, SplashStart start);

}  // namespace game
