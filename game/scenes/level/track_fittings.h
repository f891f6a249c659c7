#pragma once
// What the level scene adds for its track pieces: the wheel scripts on every bike with the
// mode's pipe and container looks, the progress map strip with its own camera, the bike template
// that checkpoint volumes make a fresh bike from, and the victory object shown with the finish.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/level/game_play_design.h"
#include "game/level/level_layout.h"

namespace game {

/// Puts Wheels and WheelsTriggers on both wheels of `bike`, with the looks of mode `mode`.
void fit_wheels(engine::GameObject& bike, int mode);
/// Builds the progress map of `layout`: a strip far below the course, its markers, the camera
/// that shows it at the top of the screen, and the CheckPointMap that moves the markers.
void build_progress_map(engine::Scene& scene, const LevelLayout& layout);
/// Gives every checkpoint volume under `course` the hidden `bike_template` to copy.
void fit_checkpoints(engine::GameObject& course, engine::GameObject& bike_template);
/// True when `course` has a checkpoint volume.
bool has_checkpoints(engine::GameObject& course);
/// Shows the victory objects under `course` whenever `fireworks` is shown.
void show_victory_with(engine::GameObject& course, engine::GameObject& fireworks);

}  // namespace game
