#pragma once
// The level scene: one scene for all 25 levels. It holds every layout (only the chosen one is
// switched on by the level controller), the five bikes, the floors, the HUD, the outcome panels,
// the cameras, the level-14 cut-scene rig and the sounds.
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/level/level_layout.h"

namespace game {

/// Position of the level scene in the build list, and its name.
inline constexpr int kLevelSceneIndex = 2;
inline constexpr const char* kLevelSceneName = "scene2";

/// Builds the level scene for the level and bike the shared state names (MainMenu.CurrentLevel,
/// MainMenu.CurrentBike).
void build_level_scene(engine::Scene& scene);
/// The same with `course` ridden in place of the chosen level's own layout (a test course); the
/// run still counts as the chosen level's.
void build_course_scene(engine::Scene& scene, LevelLayout course);

/// Sets up a run of level `level` (1..25) on bike `bike` (0..4) as the menu would: the level, the
/// bike and the run's lives (the bike's allowance plus the stored spare lives). False (and a log
/// line) for a level or bike out of range; nothing changes then.
bool choose_level_run(int level, int bike);
/// Starts level `level` (1..25) on bike `bike` (0..4) as the menu would: sets the level, the bike
/// and the run's lives (the bike's allowance plus the stored spare lives), then loads the level
/// scene. False (and a log line) for a level or bike out of range; nothing changes then.
bool enter_level(engine::Runtime& runtime, int level, int bike);

}  // namespace game
