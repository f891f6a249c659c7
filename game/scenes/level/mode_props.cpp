#include "game/scenes/level/mode_props.h"

#include <cmath>

namespace game {

namespace {

using glm::vec3;

// A little variety without a random source: the same course always looks the same.
float vary(int n, float span) { return span * (static_cast<float>((n * 7919) % 13) / 12.0f - 0.5f); }

// ---- Warehouse: crates with slats, pallets, shelving, containers, barrels, lamps.

void crate(PropMesh& m, vec3 f, float s, float turn) {
  m.box({f + vec3(0, s / 2, 0), vec3(s), {0, turn, 0}}, 0xB7833F);
  // Slats across the front and a brace: a crate, not a box.
  for (float y : {0.15f, 0.5f, 0.85f})
    m.box({f + vec3(0, s * y, -s / 2 - 0.02f), {s * 1.02f, s * 0.12f, 0.05f}, {0, turn, 0}}, 0x7E5A2C);
  m.box({f + vec3(0, s / 2, -s / 2 - 0.04f), {s * 1.25f, s * 0.1f, 0.05f}, {0, turn, 45}}, 0x7E5A2C);
}

void pallet_stack(PropMesh& m, vec3 f, int layers) {
  for (int i = 0; i < layers; ++i) {
    const float y = f.y + 0.16f * static_cast<float>(i);
    m.box({{f.x, y + 0.13f, f.z}, {1.6f, 0.04f, 1.2f}}, 0xC49A5C);
    for (float x : {-0.7f, 0.0f, 0.7f}) m.box({{f.x + x, y + 0.05f, f.z}, {0.14f, 0.1f, 1.2f}}, 0x9C7442);
  }
  m.box({{f.x, f.y + 0.16f * layers + 0.4f, f.z}, {1.4f, 0.8f, 1.0f}}, 0x6F8FB0);  // wrapped goods on top
}

void shelving(PropMesh& m, vec3 f, float length, int n) {
  const float h = 5.5f;
  for (float x = -length / 2; x <= length / 2 + 0.01f; x += length / 2)
    m.box({f + vec3(x, h / 2, -0.7f), {0.14f, h, 0.14f}}, 0x2F6FA8);
  for (float y : {0.2f, 1.9f, 3.6f, 5.3f}) {
    m.box({f + vec3(0, y, -0.7f), {length, 0.16f, 0.12f}}, 0xE07B28);
    if (y > 5.0f) break;
    // Goods on each shelf: boxes of a few sizes, never the same row twice.
    for (int k = 0; k < 2; ++k) {
      const float w = 0.9f + 0.35f * static_cast<float>((n + k) % 3);
      const float x = -length / 4 + static_cast<float>(k) * length / 2 + vary(n + k, 1.0f);
      m.box({f + vec3(x, y + 0.12f + w * 0.4f, 0), {w, w * 0.8f, 1.0f}}, (n + k) % 2 ? 0xB7833F : 0xD9C9A3);
    }
  }
}

void container(PropMesh& m, vec3 f, unsigned paint) {
  m.box({f + vec3(0, 1.3f, 0), {6.0f, 2.6f, 2.4f}}, paint);
  for (int i = 0; i < 7; ++i)  // corrugation
    m.box({f + vec3(-2.7f + 0.9f * static_cast<float>(i), 1.3f, -1.22f), {0.2f, 2.4f, 0.06f}}, paint & 0xD0D0D0);
  m.box({f + vec3(3.02f, 1.3f, 0), {0.06f, 2.5f, 2.3f}}, 0x3A3F4B);  // doors
}

void barrels(PropMesh& m, vec3 f, int n) {
  for (int i = 0; i < 2; ++i) {
    const vec3 at = f + vec3(0.75f * static_cast<float>(i), 0.5f, 0.3f * static_cast<float>(i % 2));
    const unsigned paint = (n + i) % 3 == 0 ? 0xC0392B : 0x2E7FB8;
    m.cylinder({at, {0.66f, 1.0f, 0.66f}}, paint, 7);
    m.cylinder({at + vec3(0, 0.2f, 0), {0.7f, 0.08f, 0.7f}}, 0x3A3F4B, 7);
  }
}

void warehouse_prop(PropMesh& m, Depth depth, vec3 f, int n) {
  static constexpr unsigned kContainers[] = {0x2F6FA8, 0xB03A2E, 0x3C8D5A};
  if (depth == Depth::far) return;  // the backdrop's racks stand there
  switch (n % 4) {
    case 0:
      crate(m, f, 1.6f, vary(n, 20.0f));
      crate(m, f + vec3(1.8f, 0, 0.4f), 1.2f, vary(n + 1, 30.0f));
      crate(m, f + vec3(0.6f, 1.6f, 0), 1.1f, vary(n + 2, 30.0f));
      break;
    case 1:
      pallet_stack(m, f, 3);
      barrels(m, f + vec3(2.2f, 0, 0.3f), n);
      break;
    case 2: container(m, f + vec3(0, 0, 1.5f), kContainers[(n / 4) % 3]); break;
    default: depth == Depth::mid ? shelving(m, f, 9.0f, n) : barrels(m, f, n); break;
  }
}

// ---- Miami: palms with fronds, beach huts, umbrellas, a lifeguard tower.

void palm(PropMesh& m, vec3 f, float h, float lean) {
  vec3 p = f;
  const int pieces = 4;
  for (int i = 0; i < pieces; ++i) {  // a trunk that bends as it rises
    const float a = lean * static_cast<float>(i) / pieces;
    const float seg = h / pieces;
    const vec3 mid = p + vec3(std::sin(glm::radians(a)) * seg / 2, std::cos(glm::radians(a)) * seg / 2, 0);
    m.cylinder({mid, {0.42f - 0.03f * i, seg * 1.05f, 0.42f - 0.03f * i}, {0, 0, -a}}, i % 2 ? 0x9B7650 : 0x86633F, 6);
    p += vec3(std::sin(glm::radians(a)) * seg, std::cos(glm::radians(a)) * seg, 0);
  }
  for (int k = 0; k < 6; ++k) {  // fronds drooping out from the crown
    const float around = 60.0f * static_cast<float>(k) + 15.0f;
    const vec3 dir{std::cos(glm::radians(around)), 0, std::sin(glm::radians(around))};
    const unsigned leaf = k % 2 ? 0x2E9E63 : 0x3DB874;
    m.box({p + dir * 0.9f + vec3(0, 0.05f, 0), {1.9f, 0.16f, 1.0f}, {0, -around, 12.0f}}, leaf);
    m.box({p + dir * 2.4f + vec3(0, -0.45f, 0), {1.6f, 0.14f, 0.8f}, {0, -around, -38.0f}}, leaf);
  }
  m.cylinder({p + vec3(0.15f, -0.2f, -0.2f), {0.3f, 0.3f, 0.3f}}, 0x6B4A2A, 6);
}

void hut(PropMesh& m, vec3 f, int n) {
  static constexpr unsigned kWalls[] = {0xF7B6C2, 0x9FD8D0, 0xF6E3A1, 0xB9C8F2};
  const unsigned wall = kWalls[n % 4];
  m.box({f + vec3(0, 0.3f, 0), {3.4f, 0.6f, 2.8f}}, 0xB98A5A);  // deck on stilts
  m.box({f + vec3(0, 1.8f, 0), {3.0f, 2.4f, 2.4f}}, wall);
  for (int i = 0; i < 5; ++i)  // painted boards
    m.box({f + vec3(-1.2f + 0.6f * static_cast<float>(i), 1.8f, -1.22f), {0.08f, 2.3f, 0.04f}}, 0xFFFFFF);
  m.box({f + vec3(0.6f, 1.5f, -1.24f), {0.8f, 1.7f, 0.05f}}, n % 2 ? 0x3A8DDE : 0xE5484D);  // door
  m.roof({f + vec3(0, 3.45f, 0), {3.6f, 0.9f, 2.9f}}, n % 2 ? 0xE5484D : 0x3A8DDE);
}

void umbrella(PropMesh& m, vec3 f, int n) {
  m.cylinder({f + vec3(0, 1.1f, 0), {0.08f, 2.2f, 0.08f}}, 0xF2F2F2, 6);
  m.cone({f + vec3(0, 2.45f, 0), {2.6f, 0.6f, 2.6f}}, n % 2 ? 0xF28C28 : 0x3CC4C4, 8);
  m.box({f + vec3(1.2f, 0.15f, 0.2f), {1.8f, 0.1f, 0.8f}, {0, 0, 8}}, 0xF2F2F2);  // a lounger
}

void lifeguard(PropMesh& m, vec3 f) {
  for (float x : {-0.9f, 0.9f})
    for (float z : {-0.7f, 0.7f}) m.box({f + vec3(x, 1.5f, z), {0.15f, 3.0f, 0.15f}}, 0xF2F2F2);
  m.box({f + vec3(0, 3.3f, 0), {2.4f, 1.4f, 2.0f}}, 0xE5484D);
  m.roof({f + vec3(0, 4.35f, 0), {2.8f, 0.7f, 2.4f}}, 0xF2F2F2);
  m.box({f + vec3(0, 1.5f, -1.2f), {0.6f, 0.08f, 2.6f}, {-50, 0, 0}}, 0xB98A5A);  // ramp
}

void miami_prop(PropMesh& m, Depth depth, vec3 f, int n) {
  if (depth == Depth::far) {
    palm(m, f, 9.0f + vary(n, 3.0f), 14.0f + vary(n + 3, 10.0f));
    palm(m, f + vec3(3.0f, 0, 2.0f), 7.5f, -10.0f);
    return;
  }
  switch (n % 4) {
    case 0:
      palm(m, f, 7.0f + vary(n, 2.0f), 18.0f);
      umbrella(m, f + vec3(3.0f, 0, -0.8f), n);
      break;
    case 1:
      hut(m, f, n);
      palm(m, f + vec3(4.0f, 0, 1.0f), 6.5f, -15.0f);
      break;
    case 2:
      umbrella(m, f, n);
      umbrella(m, f + vec3(3.2f, 0, 0.8f), n + 1);
      break;
    default: depth == Depth::mid ? lifeguard(m, f) : hut(m, f, n + 1); break;
  }
}

// ---- Mega City: glass towers with lit windows, cranes, billboards, girders.

void tower(PropMesh& m, PropMesh& glow, vec3 f, float w, float h, int n) {
  m.box({f + vec3(0, h / 2, 0), {w, h, w * 0.8f}}, n % 2 ? 0x27324A : 0x1F2638);
  m.box({f + vec3(0, h + 0.4f, 0), {w * 0.6f, 0.8f, w * 0.5f}}, 0x3A4257);
  const int cols = static_cast<int>(w / 1.2f), rows = static_cast<int>(h / 1.6f);
  const float pitch = w / static_cast<float>(cols);
  for (int r = 1; r < rows; ++r) {
    // Runs of lit windows along each floor, one panel a run.
    int c = 0;
    while (c < cols) {
      if ((r * 31 + c * 17 + n * 7) % 5 < 2) {
        ++c;
        continue;
      }
      const int first = c;
      while (c < cols && (r * 31 + c * 17 + n * 7) % 5 >= 2 && c - first < 3) ++c;
      const float x0 = -w / 2 + static_cast<float>(first) * pitch + 0.3f,
                  x1 = -w / 2 + static_cast<float>(c) * pitch - 0.3f;
      glow.panel({f + vec3((x0 + x1) / 2, 1.6f * r, -w * 0.4f - 0.03f), {x1 - x0, 0.8f, 1.0f}},
                 (r + first + n) % 7 == 0 ? 0x9FE7FF : 0xFFD98A);
    }
  }
}

void crane(PropMesh& m, PropMesh& glow, vec3 f, float h) {
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.5f, 0.5f}) m.box({f + vec3(x, h / 2, z), {0.15f, h, 0.15f}}, 0xE0A526);
  for (float y = 1.5f; y < h; y += 1.5f) m.box({f + vec3(0, y, -0.5f), {1.3f, 0.1f, 0.1f}, {0, 0, 40}}, 0xE0A526);
  m.box({f + vec3(4.0f, h + 0.4f, 0), {16.0f, 0.7f, 0.8f}}, 0xE0A526);   // jib
  m.box({f + vec3(-3.0f, h + 0.2f, 0), {2.0f, 1.4f, 1.2f}}, 0x5A6070);   // counterweight
  m.box({f + vec3(0.8f, h + 1.2f, 0), {1.6f, 1.6f, 1.2f}}, 0x3A4257);    // cab
  m.box({f + vec3(9.0f, h - 3.0f, 0), {0.05f, 6.0f, 0.05f}}, 0x1A1A1A);  // cable and its load
  m.box({f + vec3(9.0f, h - 6.4f, 0), {2.4f, 0.6f, 0.6f}}, 0x6B7A8F);
  glow.box({f + vec3(12.0f, h + 0.9f, 0), vec3(0.35f)}, 0xFF4040);
}

void billboard(PropMesh& m, PropMesh& glow, vec3 f, int n) {
  for (float x : {-2.5f, 2.5f}) m.box({f + vec3(x, 2.5f, 0.2f), {0.3f, 5.0f, 0.3f}}, 0x6B7A8F);
  m.box({f + vec3(0, 6.5f, 0.15f), {7.4f, 3.4f, 0.2f}}, 0x1A1E28);
  glow.panel({f + vec3(0, 6.5f, -0.02f), {7.0f, 3.0f, 1.0f}}, n % 2 ? 0x29E0F5 : 0xE83FD1);
  glow.panel({f + vec3(-1.2f, 6.9f, -0.06f), {3.6f, 0.5f, 1.0f}}, 0xFFFFFF);
  glow.panel({f + vec3(0.6f, 6.0f, -0.06f), {5.0f, 0.4f, 1.0f}}, 0x1B1F2A);
}

void girders(PropMesh& m, vec3 f) {
  for (float x : {-3.0f, 3.0f}) m.box({f + vec3(x, 2.0f, 0), {0.4f, 4.0f, 0.4f}}, 0x6B7A8F);
  m.box({f + vec3(0, 4.1f, 0), {7.0f, 0.5f, 0.4f}}, 0x6B7A8F);
  m.box({f + vec3(0, 2.2f, 0), {6.6f, 0.15f, 0.15f}, {0, 0, 30}}, 0x56647A);
  m.box({f + vec3(0, 2.2f, 0), {6.6f, 0.15f, 0.15f}, {0, 0, -30}}, 0x56647A);
}

void city_prop(PropMesh& m, PropMesh& glow, Depth depth, vec3 f, int n) {
  if (depth == Depth::far) {
    tower(m, glow, f, 8.0f + vary(n, 3.0f), 24.0f + static_cast<float>((n * 7) % 5) * 6.0f, n);
    if (n % 3 == 1) crane(m, glow, f + vec3(6.0f, 0, 4.0f), 30.0f);
    return;
  }
  switch (n % 3) {
    case 0: billboard(m, glow, f, n); break;
    case 1: depth == Depth::mid ? tower(m, glow, f, 6.0f, 14.0f + vary(n, 6.0f), n) : girders(m, f); break;
    default:
      girders(m, f);
      if (depth == Depth::mid) crane(m, glow, f + vec3(2.0f, 0, 3.0f), 18.0f);
      break;
  }
}

// ---- Rocky Mountain: pines, boulders, cliffs with strata and snow, timber.

void pine(PropMesh& m, vec3 f, float h) {
  m.cylinder({f + vec3(0, h * 0.15f, 0), {0.3f, h * 0.3f, 0.3f}}, 0x5A3B24, 6);
  for (int i = 0; i < 3; ++i) {
    const float k = static_cast<float>(i);
    m.cone({f + vec3(0, h * (0.25f + 0.22f * k) + h * 0.15f, 0),
            {h * (0.5f - 0.12f * k), h * 0.36f, h * (0.5f - 0.12f * k)}},
           i % 2 ? 0x3B7046 : 0x2F5E3A, 6);
  }
}

void boulders(PropMesh& m, vec3 f, int n) {
  for (int i = 0; i < 3; ++i) {
    const float s = 1.6f - 0.4f * static_cast<float>(i);
    m.box({f + vec3(1.3f * static_cast<float>(i), s * 0.4f, 0.5f * static_cast<float>(i % 2)),
           {s * 1.3f, s, s},
           {vary(n + i, 30.0f), vary(n + i + 5, 40.0f), vary(n + i + 2, 24.0f)}},
          i % 2 ? 0xA4553A : 0x8C7B6B);
  }
}

void cliff(PropMesh& m, vec3 f, float h, int n) {
  float y = f.y, w = 10.0f + vary(n, 4.0f);
  int layer = 0;
  while (y < f.y + h) {  // a few thick strata, each stepped back a little
    const float t = 3.0f + vary(n + layer, 1.6f);
    const float x = f.x + vary(n + layer * 3, 2.0f);
    m.box({{x, y + t / 2, f.z}, {w, t, 6.0f}, {0, vary(n + layer, 8.0f), 0}}, layer % 2 ? 0xB4623F : 0xC4764E);
    m.box({{x, y + t - 0.2f, f.z - 3.02f}, {w * 0.98f, 0.4f, 0.05f}}, 0x8E4A31);  // a darker seam
    y += t;
    w *= 0.8f;
    ++layer;
  }
  if (h > 13.0f) m.cone({{f.x, y + 1.2f, f.z}, {w * 1.2f, 3.0f, 5.0f}}, 0xF4F7FB, 6);  // snow on the high ones
}

void timber(PropMesh& m, vec3 f) {
  for (int i = 0; i < 4; ++i)
    m.cylinder({f + vec3(0, 0.25f + 0.45f * static_cast<float>(i < 3 ? 0 : 1), 0.5f * static_cast<float>(i % 3)),
                {0.45f, 4.0f, 0.45f},
                {0, 0, 90}},
               0x8A5A33, 7);
  for (float x : {-2.3f, 2.3f}) m.box({f + vec3(x, 0.6f, 0.5f), {0.2f, 1.2f, 0.2f}}, 0x6B4426);
}

void rocky_prop(PropMesh& m, Depth depth, vec3 f, int n) {
  if (depth == Depth::far) {
    if (n % 2) cliff(m, f + vec3(0, 0, 8.0f), 10.0f + static_cast<float>((n * 5) % 4) * 3.0f, n);
    pine(m, f + vec3(7.0f, 0, -3.0f), 7.0f);
    pine(m, f + vec3(-4.0f, 0, -6.0f), 5.5f);
    return;
  }
  switch (n % 4) {
    case 0:
      pine(m, f, 6.0f + vary(n, 2.0f));
      pine(m, f + vec3(2.2f, 0, 1.5f), 4.5f);
      break;
    case 1:
      boulders(m, f, n);
      pine(m, f + vec3(4.0f, 0, 1.0f), 5.5f);
      break;
    case 2: depth == Depth::mid ? cliff(m, f, 6.0f, n) : timber(m, f); break;
    default:
      pine(m, f, 7.0f);
      boulders(m, f + vec3(2.5f, 0, -0.5f), n + 1);
      break;
  }
}

}  // namespace

void add_skyline(PropMesh& lit, int mode, glm::vec3 foot, int n) {
  if (mode != 3) return;  // the other modes' far scenery is the backdrop's
  const float h = 34.0f + static_cast<float>((n * 5) % 4) * 9.0f, r = h * 1.1f;
  const float turn = vary(n, 40.0f);
  lit.cone({foot + vec3(0, h / 2, 0), {2.0f * r, h, 1.6f * r}, {0, turn, 0}}, n % 2 ? 0x4A5A74 : 0x56667F, 7);
  // The snow cap follows the same faces, a hair outside them.
  const float cap = 0.3f;
  lit.cone({foot + vec3(0, h * (1.0f - cap / 2) - 0.05f, 0),
            {2.0f * r * cap * 1.03f, h * cap * 1.01f, 1.6f * r * cap * 1.03f},
            {0, turn, 0}},
           0xF4F7FB, 7);
}

void add_mode_prop(PropMesh& lit, PropMesh& glow, int mode, Depth depth, glm::vec3 foot, int n) {
  switch (mode) {
    case 1: miami_prop(lit, depth, foot, n); break;
    case 2: city_prop(lit, glow, depth, foot, n); break;
    case 3: rocky_prop(lit, depth, foot, n); break;
    default: warehouse_prop(lit, depth, foot, n); break;
  }
}

void add_overhead(PropMesh& lit, PropMesh& glow, int mode, glm::vec3 foot, float top, int n) {
  switch (mode) {
    case 0: {  // a lamp on its cord from the roof
      const float y = top - 4.0f;
      lit.box({{foot.x, (top + y) / 2, foot.z}, {0.04f, top - y, 0.04f}}, 0x1A1A1A);
      lit.cone({{foot.x, y, foot.z}, {1.6f, 0.7f, 1.6f}}, 0x3A3F4B, 8, 0.25f);
      glow.cylinder({{foot.x, y - 0.38f, foot.z}, {1.1f, 0.06f, 1.1f}}, 0xFFE2A0, 8);
      break;
    }
    case 1:  // a flag on a pole along the beach
      lit.cylinder({{foot.x, foot.y + 3.0f, foot.z}, {0.1f, 6.0f, 0.1f}}, 0xF2F2F2, 6);
      lit.box({{foot.x + 0.7f, foot.y + 5.5f, foot.z}, {1.3f, 0.8f, 0.03f}}, n % 2 ? 0xE5484D : 0xFFC83D);
      break;
    case 2:  // a street light with a neon strip
      lit.box({{foot.x, foot.y + 3.5f, foot.z}, {0.18f, 7.0f, 0.18f}}, 0x56647A);
      lit.box({{foot.x - 0.8f, foot.y + 7.0f, foot.z}, {1.8f, 0.14f, 0.14f}}, 0x56647A);
      glow.box({{foot.x - 1.5f, foot.y + 6.85f, foot.z}, {0.6f, 0.12f, 0.3f}}, n % 2 ? 0x29E0F5 : 0xE83FD1);
      break;
    default: pine(lit, foot, 8.0f + vary(n, 3.0f)); break;
  }
}

}  // namespace game
