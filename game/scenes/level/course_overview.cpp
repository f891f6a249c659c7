#include "game/scenes/level/course_overview.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera/camera.h"
#include "game/menu/main_menu.h"

namespace game {

namespace {

constexpr const char* kOverviewName = "course overview";
constexpr float kPitch = 9.0f;       // degrees down, so the top of the ribbon shows
constexpr float kDistance = 34.0f;   // in front of the track, as the riding cameras stand
constexpr float kMargin = 6.0f;      // metres of room around the course

}  // namespace

CourseExtent course_extent(const LevelLayout& l) {
  CourseExtent e{l.start.x, l.start.x, l.start.y, l.start.y};
  auto take = [&e](glm::vec2 p, float above = 0.0f) {
    e.left = std::min(e.left, p.x);
    e.right = std::max(e.right, p.x);
    e.bottom = std::min(e.bottom, p.y);
    e.top = std::max(e.top, p.y + above);
  };
  for (glm::vec2 p : l.ground) take(p);
  take(l.finish, 6.0f);  // the gate stands about 5 m tall
  for (glm::vec2 p : l.checkpoints) take(p, 5.0f);
  for (glm::vec2 p : l.stars) take(p, 1.0f);
  for (const TrackPiece& piece : l.pieces) take(piece.position, 2.0f);
  return e;
}

engine::Camera& add_course_overview(engine::Scene& scene, const LevelLayout& layout, float aspect) {
  const CourseExtent e = course_extent(layout);
  const float width = e.right - e.left + 2.0f * kMargin;
  const float height = e.top - e.bottom + 2.0f * kMargin;
  engine::GameObject& eye = scene.create(kOverviewName);
  auto& camera = eye.add_component<engine::Camera>();
  camera.projection = engine::Projection::orthographic;
  camera.orthographic_size = std::max(height, width / std::max(aspect, 0.1f)) / 2.0f;
  camera.near_clip = 0.3f;
  camera.far_clip = 400.0f;
  camera.depth = 100.0f;  // over every riding, cut-scene and finish camera
  const float pitch = glm::radians(kPitch);
  const glm::vec3 centre{(e.left + e.right) / 2.0f, (e.bottom + e.top) / 2.0f, 0.0f};
  eye.transform().set_position(centre + glm::vec3(0.0f, kDistance * std::sin(pitch), -kDistance * std::cos(pitch)));
  eye.transform().set_euler_angles({kPitch, 0.0f, 0.0f});
  return camera;
}

bool show_course_overview(engine::Scene& scene, float aspect) {
  if (!scene.find("GamePlayDesign") || scene.find(kOverviewName, true)) return false;
  const auto layout = load_level(std::clamp(MainMenu::CurrentLevel, 1, kLevelCount));
  if (!layout) return false;
  add_course_overview(scene, *layout, aspect);
  return true;
}

}  // namespace game
