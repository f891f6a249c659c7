/*
 * Loads the gallery course, dresses it for a mode and builds it as a level, falling back to the
 * ordinary level scene when the file cannot be loaded.
 */
#include "game/scenes/gallery/gallery.h"

#include <algorithm>

#include "engine/core/asset_dir.h"
#include "engine/core/log.h"
#include "game/scenes/level/level_scene.h"

namespace game {

std::string gallery_file_path() { return (engine::assets::path("courses") / "gallery.json").string(); }

std::optional<LevelLayout> load_gallery(int mode) {
  std::string error;
  std::optional<LevelLayout> course = load_level_file(gallery_file_path(), &error);
  if (!course) {
    engine::log::error("gallery course rejected: ", error);
    return std::nullopt;
  }
  // Mode 7 becomes 3 and mode -1 becomes 0. The theme is taken from the clamped value, so the two
  // agree.
  course->mode = std::clamp(mode, 0, 3);
  course->theme = std::string(theme_of_mode(course->mode));
  return course;
}

void build_gallery_scene(engine::Scene& scene, int mode) {
  if (std::optional<LevelLayout> course = load_gallery(mode)) build_course_scene(scene, *course);
  else build_level_scene(scene);
}

}  // namespace game
