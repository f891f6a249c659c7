/*
 * Builds a tiered stand full of cheering spectators out of boxes and cylinders. build_crowd
 * gathers benches and bodies into a single mesh, while each person's raised arms become a separate
 * object that one looping clip sways by name. Colours and wave offsets are computed from the seat
 * count, tier and seed, so the same CrowdDef gives the same crowd each time. build_start_crowd
 * places one such stand beside the start of a single level.
 */
#include "game/scenes/level/crowd.h"

#include <array>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/pose_while_seen.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/level/prop_mesh.h"

namespace game {

namespace {

using engine::GameObject;

constexpr std::array<unsigned, 6> kShirts{0xE5484D, 0x3A8DDE, 0xFFC83D, 0x3CC46A, 0xF28C28, 0xB45FD0};
constexpr std::array<unsigned, 3> kSkins{0xF1C7A5, 0xC68E63, 0x7A4E32};
constexpr std::array<unsigned, 4> kHair{0x2B1D14, 0x5A3A1E, 0xD9B36A, 0x1A1A1A};
constexpr float kShoulder = 1.35f;  // above the tier's top
constexpr float kWave = 1.1f;       // seconds for one wave

// The colours are given to the mesh parts, so one white material can be shared by the bodies and
// the arms.
engine::MaterialPtr skin_material() {
  static const engine::MaterialPtr m = engine::Material::make(glm::vec3(1.0f));
  return m;
}

// Both arms raised in a V from the shoulders, hands at the ends: one mesh per skin tone.
engine::MeshPtr arms_mesh(unsigned skin, unsigned sleeve) {
  PropMesh m;
  for (float side : {-1.0f, 1.0f}) {
    // Side 1 turns by -28 degrees and side -1 by 28, which leans both arms outward along the line
    // their boxes climb. The mesh origin is the shoulder, so turning the object swings the arms
    // from there.
    const glm::vec3 turn{0.0f, 0.0f, -side * 28.0f};
    m.box({{side * 0.38f, 0.22f, 0.0f}, {0.15f, 0.32f, 0.15f}, turn}, sleeve);
    m.box({{side * 0.5f, 0.48f, 0.0f}, {0.12f, 0.3f, 0.12f}, turn}, skin);
    m.box({{side * 0.58f, 0.66f, 0.0f}, {0.16f, 0.14f, 0.14f}, turn}, skin);
  }
  return m.build();
}

// The body box is centred at 1.0 and 0.7 tall, so it ends at 1.35 above the foot. That is
// kShoulder, where the arms are attached; change them together.
void person(PropMesh& m, glm::vec3 foot, unsigned shirt, unsigned skin, unsigned hair) {
  m.box({foot + glm::vec3(0.0f, 0.35f, 0.0f), {0.34f, 0.7f, 0.24f}}, 0x2E3440);       // legs, seated
  m.box({foot + glm::vec3(0.0f, 1.0f, 0.0f), {0.5f, 0.7f, 0.3f}}, shirt);             // body
  m.cylinder({foot + glm::vec3(0.0f, 1.57f, 0.0f), {0.34f, 0.36f, 0.32f}}, skin, 7);  // head
  m.cylinder({foot + glm::vec3(0.0f, 1.78f, 0.02f), {0.36f, 0.1f, 0.34f}}, hair, 7);  // hair
  m.box({foot + glm::vec3(0.0f, 1.36f, -0.005f), {0.16f, 0.08f, 0.3f}}, skin);        // neck
}

}  // namespace

GameObject& build_crowd(engine::Scene& scene, GameObject& parent, const std::string& name, glm::vec3 at,
                        const CrowdDef& def) {
  GameObject& stand = scene.create(name, &parent);
  stand.transform().set_local_position(at);
  PropMesh bodies;
  const float length = def.spacing * static_cast<float>(def.per_tier) + 0.8f;
  // One slot per skin tone and sleeve shade, six in all, filled on first use and shared by the
  // people who match.
  std::array<engine::MeshPtr, kSkins.size() * 2> arms;
  auto& animator = stand.add_component<engine::anim::Animator>();
  engine::anim::Clip wave;
  wave.name = "cheer";
  wave.duration = kWave;
  wave.loop = true;
  // Runs on across tiers, which keeps the arm names unique within the stand; the clip finds its
  // targets by those names.
  int n = 0;
  for (int tier = 0; tier < def.tiers; ++tier) {
    const float y = def.tier_rise * static_cast<float>(tier + 1), z = def.tier_step * static_cast<float>(tier);
    // The tier's bench and its legs down to the ground.
    bodies.box({{length / 2 - 0.4f, y - 0.15f, z}, {length, 0.3f, def.tier_step}}, 0x5B6170);
    // Reaches from the bench's underside at y - 0.3 down to footing below the stand's origin.
    bodies.box({{length / 2 - 0.4f, (y - 0.3f - def.footing) / 2, z - def.tier_step / 2 + 0.1f},
                {length, y - 0.3f + def.footing, 0.1f}},
               0x454A56);
    for (int seat = 0; seat < def.per_tier; ++seat, ++n) {
      // Spreads the looks without a random generator. With seed 1, seat 5 of tier 0 has n = 5 and
      // pick 38: shirt 38 % 6 = 2, skin (19 + 5) % 3 = 0, hair 38 % 4 = 2.
      const int pick = n * 7 + def.seed * 3 + tier;
      const unsigned shirt = kShirts[static_cast<std::size_t>(pick) % kShirts.size()];
      const std::size_t skin = static_cast<std::size_t>(pick / 2 + seat) % kSkins.size();
      // Odd tiers are shifted by 0.1 so that people do not sit exactly behind one another.
      const glm::vec3 foot{def.spacing * static_cast<float>(seat) + 0.1f * static_cast<float>(tier % 2), y, z};
      person(bodies, foot, shirt, kSkins[skin], kHair[static_cast<std::size_t>(pick) % kHair.size()]);
      // Sleeves in one of two shades so neighbours' arms read apart.
      const std::size_t look = skin * 2 + static_cast<std::size_t>(seat % 2);
      if (!arms[look]) arms[look] = arms_mesh(kSkins[skin], seat % 2 ? 0xF2F2F2 : 0x3A3F4B);
      const std::string arm_name = "arms " + std::to_string(n);
      GameObject& a = scene.create(arm_name, &stand);
      a.transform().set_local_position(foot + glm::vec3(0.0f, kShoulder, 0.0f));
      a.add_component<engine::MeshRenderer>(arms[look], skin_material());
      // Each sways its raised arms side to side, a different part of the wave from its neighbours.
      const float phase = static_cast<float>((pick * 5) % 8) / 8.0f;
      // Five keys cover one full sine, so the first and last angles match and the loop does not
      // jump. A phase of 0.75 gives -22, 0, 22, 0 and -22 degrees.
      for (int k = 0; k <= 4; ++k) {
        const float t = kWave * static_cast<float>(k) / 4.0f;
        const float angle = 22.0f * std::sin(6.2831853f * (static_cast<float>(k) / 4.0f + phase));
        wave.add_key(arm_name, engine::anim::Channel::rotation, t, {0.0f, 0.0f, angle});
      }
    }
  }
  // Bodies stay still, so benches and people can share one renderer; only the arms need objects of
  // their own.
  GameObject& people = scene.create("people", &stand);
  people.add_component<engine::MeshRenderer>(bodies.build(), skin_material());
  animator.add_clip(std::move(wave));
  // Every spectator's arms: posed only while a camera can see them.
  stand.add_component<engine::anim::PoseWhileSeen>();
  return stand;
}

glm::vec2 start_crowd_span(const LevelLayout& l) { return {l.start.x - 4.0f, l.start.x + 16.0f}; }

void build_start_crowd(engine::Scene& scene, GameObject& root, const LevelLayout& l) {
  if (l.level != kStartCrowdLevel) return;
  const glm::vec2 span = start_crowd_span(l);
  const float ground = ground_height_at(l, l.start.x);
  CrowdDef def;
  def.tiers = 3;
  def.per_tier = 16;
  def.footing = 2.5f;
  def.seed = 1;
  // The origin lies 1.6 under the ground height at the start, and the footing goes 2.5 deeper, so
  // the legs end 4.1 below that height and still reach the ground where it dips.
  build_crowd(scene, root, "start crowd", {span.x + 0.5f, ground - 1.6f, 6.5f}, def);
}

}  // namespace game
