#pragma once
// The gallery: a test course that has every track piece on it at least once, ridden in the
// level scene (countdown, HUD, outcome panels) in place of the chosen level's own course, in the
// colours of one mode. Reached with `--scene gallery` (and gallery-miami, gallery-megacity,
// gallery-rocky for the other modes' looks).
#include <optional>
#include <string>

#include "engine/core/scene.h"
#include "game/level/level_layout.h"

namespace game {

/// The gallery's scene names, mode 0 to 3.
inline constexpr const char* kGallerySceneNames[] = {"gallery", "gallery-miami", "gallery-megacity", "gallery-rocky"};

/// Path of the gallery course in the asset folder.
std::string gallery_file_path();
/// The gallery course dressed for mode `mode` (0..3); nothing (and a log line) when the file is
/// missing or bad.
std::optional<LevelLayout> load_gallery(int mode);
/// Builds the level scene with the gallery course in mode `mode`.
void build_gallery_scene(engine::Scene& scene, int mode);

}  // namespace game
