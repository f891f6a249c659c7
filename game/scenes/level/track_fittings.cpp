/*
 * Equips bikes and a finished course with the scripts and references they need, and builds the
 * progress map from scratch. The course functions share one recursive walk and act on what they
 * find at the time of the call, so they have to run once the course's pieces are in place. Below
 * its root the map keeps the course's own x values, and a small script switches its camera along
 * with the HUD.
 */
#include "game/scenes/level/track_fittings.h"

#include <algorithm>

#include "engine/render/camera/camera.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/bike_tags.h"
#include "game/level/wheels.h"
#include "game/level/wheels_triggers.h"
#include "game/scenes/level/level_fx.h"
#include "game/track/checkpoint.h"
#include "game/track/pieces/piece_kit.h"
#include "game/track/props/check_point_map.h"
#include "game/track/props/place_victory_object.h"

namespace game {

namespace {

using engine::GameObject;

// The map lies this far below the course, where the riding camera never looks.
constexpr float kMapDepth = -2000.0f;
// Where on the screen the map shows: x, y (from the bottom), width, height.
constexpr glm::vec4 kMapRect{0.3f, 0.8f, 0.4f, 0.035f};

// Visits root itself and then its children, depth first, so a component on the course object
// itself is found as well.
void for_each_below(GameObject& root, const auto& fn) {
  fn(root);
  for (GameObject* c : root.children()) for_each_below(*c, fn);
}

// A thin disc facing the map camera, since the cylinder's axis is z. A smaller z lies nearer the
// camera: the bike (0) covers the stars (0.4), the flag (0.5) and the strip (1).
GameObject& marker(engine::Scene& scene, GameObject& map, const char* name, float radius, unsigned color, float z) {
  GameObject& m = scene.create(name, &map);
  m.transform().set_local_position({0.0f, 0.0f, z});
  m.add_component<engine::MeshRenderer>(engine::make_cylinder(radius, 0.2f, engine::Axis::z, 20),
                                        track::paint(color, 1.0f));
  return m;
}

// The map is part of the HUD: it shows while the HUD does.
class ShownWithHud : public engine::Component {
 public:
  engine::Ref<engine::Camera> eye;
  void late_update() override {
    GamePlayDesign* controller = GamePlayDesign::instance.get();
    // No controller or no HUD counts as hidden. Only the camera component is switched, and this
    // script sits on the map root, so it keeps running while the map is hidden and can show it
    // again.
    const bool shown = controller && controller->HUD && controller->HUD->active_in_hierarchy();
    if (eye && eye->enabled() != shown) eye->set_enabled(shown);
  }
};

}  // namespace

void fit_wheels(GameObject& bike, int mode) {
  const track::SwapLooks& looks = track::swap_looks(mode);
  for (const char* name : {bike_names::kFrontWheel, bike_names::kRearWheel}) {
    GameObject* wheel = bike.find(name);
    if (!wheel) continue;
    auto& sensing = wheel->add_component<Wheels>();
    sensing.pipeOrigMat = looks.pipe;
    sensing.pipeTranMat = looks.pipe_see_through;
    auto& touching = wheel->add_component<WheelsTriggers>();
    touching.pipeOrigMat = looks.pipe;
    touching.pipeTranMat = looks.pipe_see_through;
    touching.containerOrigMat = looks.container;
  }
}

void build_progress_map(engine::Scene& scene, const LevelLayout& layout) {
  // A finish left of the start works too, and the margins keep the span at 20 or more, so the
  // camera size below is never zero. Start 0 and finish 180 give -10 to 190, a span of 200.
  const float from = std::min(layout.start.x, layout.finish.x) - 10.0f;
  const float to = std::max(layout.start.x, layout.finish.x) + 10.0f;
  GameObject& map = scene.create("progress map");
  map.transform().set_position({0.0f, kMapDepth, 0.0f});
  GameObject& strip = scene.create("strip", &map);
  strip.transform().set_local_position({(from + to) / 2, 0.0f, 1.0f});
  strip.add_component<engine::MeshRenderer>(engine::make_box({to - from, (to - from) / 200.0f, 0.2f}),
                                            track::paint(0x8A93A8, 0.8f));

  // Markers keep their size on screen whatever the course's length.
  const float unit = (to - from) / 100.0f;
  auto& script = map.add_component<CheckPointMap>();
  script.MFlagTransform = marker(scene, map, "flag marker", unit * 1.1f, 0xF2F2F2, 0.5f);
  script.MStar1 = marker(scene, map, "star1 marker", unit * 0.8f, 0xFFC83D, 0.4f);
  script.Mstar2 = marker(scene, map, "star2 marker", unit * 0.8f, 0xFFC83D, 0.4f);
  script.Mstar3 = marker(scene, map, "star3 marker", unit * 0.8f, 0xFFC83D, 0.4f);
  script.MPlayer = marker(scene, map, "bike marker", unit * 1.2f, 0xE5484D, 0.0f);

  // A strip of screen under the clock and the level badge; its width takes in the whole course.
  GameObject& eye = scene.create("map camera", &map);
  auto& camera = eye.add_component<engine::Camera>();
  camera.projection = engine::Projection::orthographic;
  camera.viewport_rect = {kMapRect.x, kMapRect.y, kMapRect.z, kMapRect.w};
  camera.clear_flags = engine::ClearFlags::color;
  camera.clear_color = engine::rgb_hex(0x1B1F2A);
  camera.depth = 3.0f;
  camera.near_clip = 1.0f;
  camera.far_clip = 100.0f;
  // The rectangle's proportions on a 1280 by 720 screen: 512 / 25.2, about 20.3. The size is half
  // the visible height, so a span of 200 needs about 4.9 for its width to fit; the bike's disc,
  // radius 2.4 there, stays inside.
  const float aspect = (kMapRect.z * 1280.0f) / (kMapRect.w * 720.0f);
  camera.orthographic_size = (to - from) / (2.0f * aspect);
  eye.transform().set_local_position({(from + to) / 2, 0.0f, -40.0f});
  map.add_component<ShownWithHud>().eye = camera;
}

bool has_checkpoints(GameObject& course) {
  bool any = false;
  // Once the flag is set the lookups stop, but the walk still visits every object.
  for_each_below(course, [&](GameObject& o) { any = any || o.get_component<Checkpoint>() != nullptr; });
  return any;
}

void fit_checkpoints(GameObject& course, GameObject& bike_template) {
  for_each_below(course, [&](GameObject& o) {
    if (auto* checkpoint = o.get_component<Checkpoint>()) checkpoint->motorcyclePrefab = bike_template;
  });
}

void show_victory_with(GameObject& course, GameObject& fireworks) {
  // Each victory object gets its own ShowWithMe on the fireworks, since one holds a single target.
  for_each_below(course, [&](GameObject& o) {
    if (o.get_component<PlaceVictoryObject>()) fireworks.add_component<ShowWithMe>().target = o;
  });
}

}  // namespace game
