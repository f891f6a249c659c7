#pragma once
// The bike's engine sound: a looping source on the frame body whose pitch the bike controller
// sets every frame (0.5 idle .. 1.8 flat out).
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace game {

/// Adds the looping engine source (assets/sounds/engine_loop) to `body`, playing from its start.
engine::AudioSource& AddEngineSound(engine::GameObject& body);
/// Sets the engine source's pitch; a null source is ignored.
void SetEnginePitch(engine::AudioSource* source, float pitch);

}  // namespace game
