/*
 * Assembles two low-poly models, a truck and a bike, from tinted boxes and cylinders gathered in a
 * local PropMesh and merged by its build at the end. Both are laid out side-on in x and y with the
 * wheels touching y = 0, and details such as hubs and the side window go on the -z face.
 */
#include "game/scenes/level/transporter.h"

#include "game/scenes/level/prop_mesh.h"

namespace game {

namespace {

unsigned hex(glm::vec4 c) {
  // Clamps first so that a channel cannot spill into its neighbour, then rounds: 0.5 becomes 128,
  // and (1, 0.5, 0) becomes 0xFF8000. Alpha is dropped.
  auto byte = [](float v) { return static_cast<unsigned>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The quarter turn about x lays the cylinder's axis along z, so the size's y is the wheel's width.
// The hub has half the tyre's diameter and stands 0.03 out of its -z face, which keeps the two
// surfaces from coinciding.
void wheel(PropMesh& m, glm::vec3 at, float radius, float width, unsigned tyre, unsigned hub) {
  m.cylinder({at, {2.0f * radius, width, 2.0f * radius}, {90.0f, 0.0f, 0.0f}}, tyre, 12);
  m.cylinder({at - glm::vec3(0.0f, 0.0f, width / 2 + 0.01f), {radius, 0.04f, radius}, {90.0f, 0.0f, 0.0f}}, hub, 8);
}

}  // namespace

engine::MeshPtr transporter_mesh() {
  PropMesh m;
  m.box({{0.0f, 0.75f, 0.0f}, {6.2f, 0.3f, 2.2f}}, 0x3A3F4B);    // chassis
  m.box({{-0.4f, 1.05f, 0.0f}, {5.0f, 0.22f, 2.3f}}, 0x3A8DDE);  // the flat deck
  // The deck's top is at 1.16 and the boards reach 1.185, just enough to show above it. At 1.3
  // apart and 1.1 long they leave gaps of 0.2.
  for (float x : {-2.6f, -1.3f, 0.0f, 1.3f})                     // its boards
    m.box({{x, 1.17f, -0.6f}, {1.1f, 0.03f, 0.8f}}, 0x2F77BF);
  m.box({{-0.4f, 1.22f, -1.12f}, {5.0f, 0.12f, 0.08f}}, 0xFFC83D);                          // the deck's edge
  m.box({{3.2f, 1.75f, 0.0f}, {1.9f, 1.8f, 2.3f}}, 0xE5484D);                               // cab
  m.box({{3.2f, 2.72f, 0.0f}, {1.7f, 0.14f, 2.1f}}, 0xC23B40);                              // its roof
  m.box({{3.3f, 2.05f, -1.16f}, {1.2f, 0.7f, 0.03f}}, 0x9FD3F0);                            // side window
  m.box({{4.16f, 2.05f, 0.0f}, {0.03f, 0.7f, 1.9f}}, 0x9FD3F0);                             // windscreen
  m.box({{4.2f, 1.1f, 0.0f}, {0.12f, 0.35f, 2.2f}}, 0xB8BEC8);                              // bumper
  for (float z : {-0.8f, 0.8f}) m.box({{4.22f, 1.4f, z}, {0.06f, 0.22f, 0.3f}}, 0xFFF2B0);  // lamps
  m.box({{-3.35f, 0.75f, 0.0f}, {1.6f, 0.08f, 1.0f}, {0.0f, 0.0f, -24.0f}}, 0x8A93A8);      // loading ramp
  // One cylinder as wide as the deck stands for both wheels of an axle. The centre height equals
  // the radius, so the tyres meet the ground.
  for (float x : {-2.0f, -0.8f, 3.2f}) wheel(m, {x, 0.48f, 0.0f}, 0.48f, 2.3f, 0x1A1A1A, 0xB8BEC8);
  return m.build();
}

engine::MeshPtr deck_bike_mesh(const BikeLook& look) {
  PropMesh m;
  const unsigned frame = hex(look.frame), trim = hex(look.trim), tyre = hex(look.tyre), rim = hex(look.rim);
  for (float x : {-0.62f, 0.62f}) wheel(m, {x, 0.34f, 0.0f}, 0.34f, 0.12f, tyre, rim);
  m.box({{0.05f, 0.72f, 0.0f}, {0.62f, 0.24f, 0.26f}, {0.0f, 0.0f, 6.0f}}, frame);    // tank
  m.box({{-0.38f, 0.74f, 0.0f}, {0.5f, 0.1f, 0.24f}}, trim);                          // seat
  // Turned 30 degrees, it rises from about (-0.54, 0.38) by the rear hub to (-0.06, 0.66) above
  // the engine's middle.
  m.box({{-0.3f, 0.52f, 0.0f}, {0.56f, 0.08f, 0.08f}, {0.0f, 0.0f, 30.0f}}, frame);   // swing arm
  m.box({{0.5f, 0.6f, 0.0f}, {0.07f, 0.62f, 0.07f}, {0.0f, 0.0f, -24.0f}}, rim);      // fork
  m.box({{0.4f, 0.95f, 0.0f}, {0.06f, 0.06f, 0.6f}}, trim);                           // handlebar
  m.box({{-0.05f, 0.42f, 0.0f}, {0.32f, 0.24f, 0.22f}}, 0x6B6F76);                    // engine
  m.box({{-0.72f, 0.66f, 0.0f}, {0.36f, 0.05f, 0.18f}, {0.0f, 0.0f, -8.0f}}, frame);  // rear fender
  return m.build();
}

}  // namespace game
