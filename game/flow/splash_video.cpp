/*
 * Asks the scene manager for scene 1 at once, without waiting.
 */
#include "game/flow/splash_video.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace game {

void SplashVideo::start() { runtime().scenes().load(1); }

}  // namespace game
