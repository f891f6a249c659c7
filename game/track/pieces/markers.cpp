// Markers and props: checkpoint volumes with their flag, the victory podium, and the spinning
// props that stand behind the course.
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "game/audio/sound_files.h"
#include "game/track/checkpoint.h"
#include "game/track/pieces/pieces.h"
#include "game/track/props/place_victory_object.h"
#include "game/track/props/spinners.h"

namespace game::track {

// The gate root carries the trigger, the chime and the Checkpoint script, while posts and banner
// are children that only look and have no collider. The script finds nothing by name here: its
// renderer and sound are handed over at the end, so the banner must exist first.
void build_checkpoint(const Site& site) {
  engine::GameObject& gate = piece_root(site, "checkpoint");
  gate.set_tag("Checkpoint");
  // Eight high and centred 3 up, the volume reaches from 1 below the piece's origin to 7 above it,
  // so a bike in mid-jump still crosses it.
  trigger_box(gate, {1.0f, 8.0f}, {0.0f, 3.0f});
  auto& chime = gate.add_component<engine::AudioSource>();
  chime.play_on_awake = false;
  chime.set_clip(engine::AudioClip::load_sound(sounds::kCheckpointChime));
  // Two posts and a banner over the track; the banner turns green when the checkpoint is taken.
  for (float z : {-kTrackDepth / 2 - 0.3f, kTrackDepth / 2 + 0.3f})
    box_look(site.scene, gate, "post", {0.2f, 4.6f, 0.2f}, site.colors().frame, {0.0f, 2.3f, z});
  // The banner's depth of 4.6 spans from post centre to post centre, at z -2.3 and 2.3. Its own
  // paint call keeps a colour change off the posts.
  engine::GameObject& banner =
      box_look(site.scene, gate, "banner", {0.15f, 0.7f, kTrackDepth + 0.6f}, 0xB0B4BC, {0.0f, 4.3f, 0.0f}, 0.0f, 0.3f);
  auto& checkpoint = gate.add_component<Checkpoint>();
  checkpoint.objectToChangeColor = banner.get_component<engine::MeshRenderer>();
  checkpoint.audioSource = chime;
}

void build_victory(const Site& site) {
  const glm::vec2 spot{site.number("spot x"), site.number("spot y")};
  engine::GameObject& root = piece_root(site, "victory");
  // This mark stays active and outside the podium, so its position can be read while the podium is
  // still parked 30 below.
  engine::GameObject& mark = child(site.scene, root, "posForRider", {spot.x, spot.y, kBehind + 1.0f});
  // The podium waits out of sight until the finish shows it; then it takes its place.
  engine::GameObject& podium = child(site.scene, root, "victory object", {0.0f, -30.0f, 0.0f});
  // Heights and colours pair up by index. Step 0 stands at x -1.2 and is 0.9 high, step 1 at 0 is
  // 1.4 and step 2 at 1.2 is 0.6. Lifting each by half its height puts all their feet at y 0.
  static constexpr unsigned kSteps[] = {0xC0C4CC, 0xFFC83D, 0xB87333};
  static constexpr float kHeights[] = {0.9f, 1.4f, 0.6f};
  for (int i = 0; i < 3; ++i)
    box_look(site.scene, podium, "step", {1.2f, kHeights[i], 1.2f}, kSteps[i],
             {-1.2f + 1.2f * static_cast<float>(i), kHeights[i] / 2, 0.0f}, 0.0f, 0.15f);
  // The cup's y of 1.4 is the middle step's height, so the two must change together.
  engine::GameObject& cup = child(site.scene, podium, "trophy", {0.0f, 1.4f, 0.0f});
  look(site.scene, cup, "base", engine::make_box({0.4f, 0.15f, 0.4f}), paint(0x5A4634), {0.0f, 0.08f, 0.0f});
  look(site.scene, cup, "stem", engine::make_cylinder(0.06f, 0.35f, engine::Axis::y), paint(0xFFC83D, 0.4f),
       {0.0f, 0.32f, 0.0f});
  look(site.scene, cup, "bowl", engine::make_cylinder(0.28f, 0.4f, engine::Axis::y), paint(0xFFC83D, 0.5f),
       {0.0f, 0.7f, 0.0f});
  cup.add_component<engine::anim::Animator>().add_clip(spin_clip("", {0, 1, 0}, 3.0f));
  podium.add_component<PlaceVictoryObject>().posForRider = mark;
  // Switching off comes last, once the steps, cup and script are attached and the mark is wired.
  podium.set_active(false);
}

// The tower stands half a unit behind the wheel so the vanes clear it. With a radius of 3 the axle
// sits at height 4, and the vanes reach down to about 1 above the base.
void build_spinner(const Site& site) {
  const float radius = site.number("radius");
  const float behind = site.number("behind");
  engine::GameObject& root = piece_root(site, "spinner");
  box_look(site.scene, root, "tower", {0.5f, radius + 1.0f, 0.5f}, site.colors().frame,
           {0.0f, (radius + 1.0f) / 2, behind + 0.5f});
  // A cog (Warehouse, Mega City) or a windmill (Miami, Rocky Mountain), turning about z.
  engine::GameObject& wheel = child(site.scene, root, "wheel", {0.0f, radius + 1.0f, behind});
  wheel.add_component<rotate>();
  look(site.scene, wheel, "hub", engine::make_cylinder(radius * 0.25f, 0.4f, engine::Axis::z, 16),
       paint(site.colors().accent, 0.2f), glm::vec3(0.0f));
  // Odd modes get four broad vanes, even modes eight narrow ones. Both counts are even, so the
  // alternating colours also alternate where the circle closes.
  const int arms = site.mode % 2 ? 4 : 8;
  for (int i = 0; i < arms; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(arms);
    // The arm is an empty pivot at the hub, turned by its share of the circle. The vane is then
    // shifted by half its length along the arm, so it runs from axle to rim at any angle.
    engine::GameObject& arm = child(site.scene, wheel, "arm", glm::vec3(0.0f), a);
    box_look(site.scene, arm, "vane", {radius, site.mode % 2 ? 0.5f : 0.3f, 0.1f},
             i % 2 ? site.colors().stripe : site.colors().frame, {radius / 2, 0.0f, 0.0f});
  }
}

// Table and ramp are siblings under the root, so the script on the ramp turns the ramp alone. The
// table is 0.3 thick and raised by half of that, which puts its top at the ramp's base.
void build_turntable(const Site& site) {
  const float behind = site.number("behind");
  engine::GameObject& root = piece_root(site, "turntable");
  look(site.scene, root, "table", engine::make_cylinder(2.2f, 0.3f, engine::Axis::y, 28), paint(site.colors().frame),
       {0.0f, 0.15f, behind});
  // A show ramp on the table, turning about its own upright axis.
  engine::GameObject& ramp = child(site.scene, root, "show ramp", {0.0f, 0.3f, behind});
  ramp.add_component<rotateRamp>();
  // The slope climbs 1.1 over a length of 3. Its corners lie about 1.7 from the turning axis,
  // inside the table's radius of 2.2, so the ramp does not overhang as it turns.
  const std::vector<glm::vec2> wedge{{-1.5f, 0.0f}, {1.5f, 1.1f}, {1.5f, 0.0f}};
  look(site.scene, ramp, "wedge", engine::make_extruded_polygon(wedge, 1.6f), paint(site.colors().accent, 0.15f),
       glm::vec3(0.0f));
}

}  // namespace game::track
