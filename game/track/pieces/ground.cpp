// Riding surfaces: flat or sloping strips, rounded hills, wedge ramps and curved kickers. All are
// "Ground": the wheels ride them, the rider must not touch them.
#include <cmath>
#include <vector>

#include "engine/render/mesh/shapes.h"
#include "game/track/pieces/pieces.h"

namespace game::track {

namespace {

constexpr const char* kGround = "Ground";

// A solid outline (left to right along the top, then down and back) as a collider and a ribbon.
void solid_outline(const Site& site, engine::GameObject& o, const std::vector<glm::vec2>& top, float thickness) {
  engine::ChainExtrudeDef def;
  def.depth = kTrackDepth;
  def.thickness = thickness;
  draw(o, engine::make_extruded_chain(top, def), paint(site.colors().deck));
  auto& edge = o.add_component<engine::EdgeCollider>();
  edge.points = top;
  edge.set_friction(0.9f);
}

}  // namespace

void build_ground_strip(const Site& site) {
  const float length = site.number("length");
  const float angle = site.number("angle");
  const float thickness = site.number("thickness");
  engine::GameObject& o = piece_root(site, "ground strip");
  o.set_tag(kGround);
  o.transform().set_local_euler_angles({0.0f, 0.0f, angle});
  solid_outline(site, o, {{0.0f, 0.0f}, {length, 0.0f}}, thickness);
}

void build_hill(const Site& site) {
  const float length = site.number("length");
  const float height = site.number("height");
  engine::GameObject& o = piece_root(site, "hill");
  o.set_tag(kGround);
  std::vector<glm::vec2> top;
  const int n = 24;
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    top.push_back({t * length, height * 0.5f * (1.0f - std::cos(6.2831853f * t))});
  }
  solid_outline(site, o, top, height + 1.0f);
}

void build_ramp(const Site& site) {
  const float length = site.number("length");
  const float height = site.number("height");
  const bool down = site.number("down") > 0.5f;
  engine::GameObject& o = piece_root(site, down ? "ramp down" : "ramp");
  o.set_tag(kGround);
  const std::vector<glm::vec2> wedge = down ? std::vector<glm::vec2>{{0, 0}, {0, height}, {length, 0}}
                                            : std::vector<glm::vec2>{{0, 0}, {length, height}, {length, 0}};
  draw(o, engine::make_extruded_polygon(wedge, kTrackDepth), paint(site.colors().deck));
  auto& c = o.add_component<engine::PolygonCollider>();
  c.points = wedge;
  c.set_friction(0.9f);
  // The lip is striped so the take-off reads from far off.
  const float lip_x = down ? 0.0f : length;
  stripe_look(site.scene, o, kTrackDepth, {lip_x - (down ? -0.02f : 0.02f), height - 0.08f, -kTrackDepth / 2 - 0.03f},
              site.colors());
  box_look(site.scene, o, "lip", {0.1f, 0.1f, kTrackDepth}, site.colors().stripe, {lip_x, height - 0.05f, 0.0f}, 0.0f,
           0.2f);
}

void build_kicker(const Site& site) {
  const float length = site.number("length");
  const float height = site.number("height");
  engine::GameObject& o = piece_root(site, "kicker");
  o.set_tag(kGround);
  // A quarter curve that steepens towards the lip.
  std::vector<glm::vec2> outline;
  std::vector<glm::vec2> surface;
  const int n = 12;
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    surface.push_back({t * length, height * t * t});
  }
  outline = surface;
  outline.push_back({length, 0.0f});
  draw(o, engine::make_extruded_polygon(outline, kTrackDepth), paint(site.colors().wood));
  auto& edge = o.add_component<engine::EdgeCollider>();
  edge.points = surface;
  edge.set_friction(0.9f);
  auto& back = o.add_component<engine::EdgeCollider>();
  back.points = {{length, height}, {length, 0.0f}};
  box_look(site.scene, o, "lip", {0.1f, 0.1f, kTrackDepth}, site.colors().stripe, {length, height - 0.05f, 0.0f}, 0.0f,
           0.2f);
}

}  // namespace game::track
