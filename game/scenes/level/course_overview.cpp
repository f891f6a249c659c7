#include "game/scenes/level/course_overview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/camera/camera.h"
#include "game/menu/main_menu.h"

namespace game {

namespace {

constexpr const char* kOverviewName = "course overview";
constexpr float kPitch = 9.0f;          // degrees down, so the top of the ribbon shows
constexpr float kDistance = 34.0f;      // in front of the track, as the riding cameras stand
constexpr float kMargin = 6.0f;         // metres of room around the course
constexpr float kStripLength = 280.0f;  // metres of course a strip shows at most
constexpr int kMostStrips = 6;

}  // namespace

CourseExtent course_extent(const LevelLayout& l, float from, float to) {
  CourseExtent e{to, from, 1e9f, -1e9f};
  auto take = [&](glm::vec2 p, float above = 0.0f) {
    if (p.x < from || p.x > to) return;
    e.left = std::min(e.left, p.x);
    e.right = std::max(e.right, p.x);
    e.bottom = std::min(e.bottom, p.y);
    e.top = std::max(e.top, p.y + above);
  };
  take(l.start);
  for (glm::vec2 p : l.ground) take(p);
  take(l.finish, 6.0f);  // the gate stands about 5 m tall
  for (glm::vec2 p : l.checkpoints) take(p, 5.0f);
  for (glm::vec2 p : l.stars) take(p, 1.0f);
  for (const TrackPiece& piece : l.pieces) take(piece.position, 2.0f);
  if (e.bottom > e.top) e = {from, to, 0.0f, 0.0f};
  return e;
}

std::vector<engine::Camera*> add_course_overview(engine::Scene& scene, const LevelLayout& layout, float aspect) {
  const CourseExtent e = course_extent(layout);
  // The course in stacked strips, its first stretch on top, so that a kilometre of it is still
  // big enough to read: each strip frames its stretch and the heights within it.
  const float length = e.right - e.left;
  const int strips = std::clamp(static_cast<int>(std::ceil(length / kStripLength)), 1, kMostStrips);
  const float stretch = length / static_cast<float>(strips);
  const float strip_aspect = std::max(aspect, 0.1f) * static_cast<float>(strips);
  engine::GameObject& eye = scene.create(kOverviewName);
  std::vector<engine::Camera*> cameras;
  for (int i = 0; i < strips; ++i) {
    const float left = e.left + stretch * static_cast<float>(i);
    // Wide enough that what stands at a seam shows whole in one of the two strips.
    const CourseExtent part = course_extent(layout, left - kMargin, left + stretch + kMargin);
    const float width = stretch + 2.0f * kMargin;
    const float height = part.top - part.bottom + 2.0f * kMargin;
    engine::GameObject& strip = scene.create("strip " + std::to_string(i + 1), &eye);
    auto& camera = strip.add_component<engine::Camera>();
    camera.projection = engine::Projection::orthographic;
    camera.orthographic_size = std::max(height, width / strip_aspect) / 2.0f;
    camera.near_clip = 0.3f;
    camera.far_clip = 200.0f;                       // the course and its props; the far scenery is left to the backdrop
    camera.depth = 100.0f + static_cast<float>(i);  // over every riding, cut-scene and finish camera
    const float share = 1.0f / static_cast<float>(strips);
    camera.viewport_rect = {0.0f, 1.0f - share * static_cast<float>(i + 1), 1.0f, share};
    const float pitch = glm::radians(kPitch);
    const glm::vec3 centre{left + stretch / 2.0f, (part.bottom + part.top) / 2.0f, 0.0f};
    strip.transform().set_position(centre + glm::vec3(0.0f, kDistance * std::sin(pitch), -kDistance * std::cos(pitch)));
    strip.transform().set_euler_angles({kPitch, 0.0f, 0.0f});
    cameras.push_back(&camera);
  }
  return cameras;
}

bool show_course_overview(engine::Scene& scene, float aspect) {
  if (!scene.find("GamePlayDesign") || scene.find(kOverviewName, true)) return false;
  const auto layout = load_level(std::clamp(MainMenu::CurrentLevel, 1, kLevelCount));
  if (!layout) return false;
  add_course_overview(scene, *layout, aspect);
  return true;
}

}  // namespace game
