#include "game/scenes/level/scenery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/level/crowd.h"
#include "game/scenes/level/layout_builder.h"
#include "game/scenes/level/mode_props.h"

namespace game {

namespace {

using engine::GameObject;

constexpr float kHalfDepth = 2.0f;  // the ribbon runs from z -2 to 2
constexpr float kYardBelow = 2.5f;  // the yard lies this far below the lowest point of the course

engine::MaterialPtr white() {
  static const engine::MaterialPtr m = engine::Material::make(glm::vec3(1.0f));
  return m;
}

engine::MaterialPtr glowing() {
  static const engine::MaterialPtr m = [] {
    auto g = engine::Material::make(glm::vec3(1.0f));
    g->emission = 0.85f;
    return g;
  }();
  return m;
}

// The riding line's height and slope (degrees) at x, or nothing over a drop or a wall.
struct Slope {
  float y = 0.0f, angle = 0.0f;
  bool ok = false;
};
Slope slope_at(const LevelLayout& l, float x) {
  for (std::size_t i = 0; i + 1 < l.ground.size(); ++i) {
    const glm::vec2 a = l.ground[i], b = l.ground[i + 1];
    if (x < a.x || x > b.x) continue;
    if (b.x - a.x < 0.3f) return {};
    const float t = (x - a.x) / (b.x - a.x);
    return {a.y + t * (b.y - a.y), glm::degrees(std::atan2(b.y - a.y, b.x - a.x)),
            std::abs(b.y - a.y) < 2.0f * (b.x - a.x)};
  }
  return {};
}

// A rhythm along the riding line, so that speed shows on a flat: every `step` metres a mark on
// the top face (`top`, across the depth) and a block on the front face (`front`).
void ride_marks(Stretches& s, const LevelLayout& l, int mode) {
  // Warning bands along the front face: one dark strip a segment, the light blocks laid on it.
  if (mode == 0 || mode == 2)
    for (std::size_t i = 0; i + 1 < l.ground.size(); ++i) {
      const glm::vec2 a = l.ground[i], b = l.ground[i + 1];
      if (b.x - a.x < 0.3f || std::abs(b.y - a.y) >= 2.0f * (b.x - a.x)) continue;
      const glm::vec2 mid = (a + b) / 2.0f;
      const float below = mode == 0 ? 0.34f : 0.3f, height = mode == 0 ? 0.28f : 0.3f;
      s.lit(mid.x).panel({{mid.x, mid.y - below, -kHalfDepth - 0.012f},
                          {glm::length(b - a), height, 1.0f},
                          {0, 0, glm::degrees(std::atan2(b.y - a.y, b.x - a.x))}},
                         mode == 0 ? 0x1A1A1A : 0xD8DCE4);
    }
  const float from = l.ground.front().x, to = l.ground.back().x;
  const int count = static_cast<int>((to - from) / 0.5f);
  for (int i = 0; i < count; ++i) {
    const float x = from + 0.5f * static_cast<float>(i);
    const Slope g = slope_at(l, x);
    if (!g.ok) continue;
    PropMesh& m = s.lit(x);
    auto on_top = [&](float z, glm::vec3 size, unsigned rgb) {
      m.deck({{x, g.y + size.y, z}, size, {0, 0, g.angle}}, rgb);
    };
    auto on_front = [&](float below, float height, float width, unsigned rgb) {
      m.panel({{x, g.y - below - height / 2, -kHalfDepth - 0.015f}, {width, height, 1.0f}, {0, 0, g.angle}}, rgb);
    };
    switch (mode) {
      case 0:  // concrete slabs with joints; yellow and black hazard blocks under the lip
        if (i % 8 == 0) on_top(0.0f, {0.07f, 0.015f, 2.0f * kHalfDepth}, 0x6C7077);
        if (i % 4 == 0) on_front(0.2f, 0.28f, 1.0f, 0xE8B923);
        break;
      case 1:  // boardwalk planks across, and posts down the front
        if (i % 2 == 0) on_top(0.0f, {0.05f, 0.012f, 2.0f * kHalfDepth}, 0x9A6E45);
        if (i % 6 == 0) on_front(0.15f, 1.6f, 0.22f, 0x8A623C);
        break;
      case 2:  // a dashed lane line, and a red and white kerb along the front
        if (i % 10 < 4) on_top(-0.4f, {0.5f, 0.012f, 0.14f}, 0xE8ECF2);
        if (i % 4 == 0) on_front(0.15f, 0.3f, 1.0f, 0xC83A3A);
        break;
      default:  // strata in the front face
        if (i % 2 == 0) on_front(0.75f, 0.22f, 0.52f, 0x8E4A31);
        if (i % 12 == 0) on_top(0.0f, {0.06f, 0.012f, 2.0f * kHalfDepth}, 0xA0573A);
        break;
    }
  }
}

// Lines on the yard near the track, for the same rhythm further back.
void yard_marks(Stretches& s, float from, float to, float y, int mode) {
  const int count = static_cast<int>((to - from) / 12.0f);
  for (int i = 0; i < count; ++i) {
    const float x = from + 12.0f * static_cast<float>(i);
    PropMesh& m = s.lit(x);
    switch (mode) {
      case 0:
        m.deck({{x, y + 0.02f, 14.0f}, {0.08f, 0.02f, 20.0f}}, 0x55585E);
        m.deck({{x + 6.0f, y + 0.02f, 6.8f}, {12.0f, 0.02f, 0.18f}}, 0xE8B923);  // the aisle's painted edge
        break;
      case 1:  // ripples of darker sand
        m.deck({{x + 1.5f, y + 0.02f, 9.0f + static_cast<float>(i % 3) * 5.0f}, {3.5f, 0.02f, 0.5f}}, 0xD9BC86);
        break;
      case 2:
        m.deck({{x, y + 0.02f, 11.0f}, {3.0f, 0.02f, 0.16f}}, 0xD8DCE4);
        m.deck({{x + 6.0f, y + 0.02f, 6.8f}, {12.0f, 0.02f, 0.12f}}, 0xFFC83D);
        break;
      default:
        for (int k = 0; k < 3; ++k)
          m.box({{x + 2.0f * static_cast<float>(k), y + 0.1f, 7.0f + static_cast<float>((i + k * 5) % 9) * 1.6f},
                 {0.5f, 0.25f, 0.4f},
                 {0, static_cast<float>((i + k) * 41 % 90), 0}},
                0x7E6E60);
        break;
    }
  }
}

// The warehouse is indoors: a roof with trusses over the floor and a back wall close the hall.
float roof_height(const LevelLayout& l, float y) {
  float high = l.ground.front().y;
  for (const glm::vec2& p : l.ground) high = std::max(high, p.y);
  return std::max(y + 16.0f, high + 9.0f);
}

void hall(Stretches& s, const LevelLayout& l, float y) {
  const float roof = roof_height(l, y);
  const float from = l.ground.front().x - 80.0f, to = l.ground.back().x + 80.0f;
  for (float x = from; x < to; x += Stretches::kLength) {
    const float len = std::min(Stretches::kLength, to - x);
    PropMesh& m = s.lit(x + 0.1f);
    m.box({{x + len / 2, roof + 0.5f, 32.0f}, {len, 1.0f, 62.0f}}, 0x2E2B29);
    m.box({{x + len / 2, (y + roof) / 2, 61.0f}, {len, roof - y, 1.0f}}, 0x5E544A);
    m.box({{x + len / 2, y + 2.5f, 60.4f}, {len, 0.6f, 0.2f}}, 0xE8B923);  // a painted band along the wall
    for (float dx : {12.0f, 42.0f})                                        // loading bays
      if (dx < len) m.box({{x + dx, y + 2.6f, 60.35f}, {7.0f, 5.2f, 0.2f}}, 0x3E3832);
    for (int k = 0; k < 8; ++k) {
      const float tx = x + 7.5f * static_cast<float>(k) + 3.0f;
      if (tx > x + len) break;
      m.box({{tx, roof - 0.5f, 32.0f}, {0.3f, 1.0f, 62.0f}}, 0x4A4540);  // trusses
    }
  }
}

void props(Stretches& s, const LevelLayout& l, float y) {
  const float from = l.ground.front().x - 20.0f, to = l.ground.back().x + 20.0f;
  struct Row {
    Depth depth;
    float z, step;
  };
  static constexpr Row kRows[] = {{Depth::near, 8.5f, 26.0f}, {Depth::mid, 18.0f, 44.0f}, {Depth::far, 38.0f, 50.0f}};
  const glm::vec2 clear =
      l.level == kStartCrowdLevel ? start_crowd_span(l) : glm::vec2(l.start.x - 6.0f, l.start.x + 10.0f);
  int n = 0;
  for (const Row& row : kRows) {
    // Counted, never stepped: a float stepped toward a far bound can stop moving.
    const int count = static_cast<int>((to - from) / row.step);
    for (int i = 0; i < count; ++i, ++n) {
      const float x =
          from + row.step * (static_cast<float>(i) + 0.3f * static_cast<float>(static_cast<int>(row.depth)));
      const float z = row.z + static_cast<float>(i % 3) * 1.5f;
      // Nothing stands close behind the bike at the start, where it must read clearest (on the
      // crowd's level, the crowd stands there).
      if (row.depth == Depth::near && x > clear.x - 4.0f && x < clear.y + 1.0f) continue;
      add_mode_prop(s.lit(x), s.glow(x), l.mode, row.depth, {x, y, z}, n);
    }
  }
  const int peaks = static_cast<int>((to - from + 400.0f) / 70.0f);
  for (int i = 0; i < peaks; ++i) {
    const float x = from - 200.0f + 70.0f * static_cast<float>(i);
    add_skyline(s.lit(x), l.mode, {x, y - 15.0f, 240.0f + static_cast<float>(i % 3) * 30.0f}, i);
  }
  const int overhead = static_cast<int>((to - from) / 21.0f);
  for (int i = 0; i < overhead; ++i) {
    const float x = from + 10.0f + 21.0f * static_cast<float>(i);
    // Lamps hang over the aisle further back, where the view reaches higher.
    add_overhead(s.lit(x), s.glow(x), l.mode, {x, y, l.mode == 0 ? 24.0f : 6.0f}, roof_height(l, y), i);
  }
  // The hall last: a stretch's parts are drawn in the order they were added, and the props in
  // front then hide the wall and the roof behind them instead of being drawn over them.
  if (l.mode == 0) hall(s, l, y);
}

// Floor pieces: a band right behind the track, its shape by piece and its surface by mode.
struct FloorShape {
  float below;  ///< top this far under the lowest point of the course
  float width;  ///< from just behind the ribbon back
};
constexpr FloorShape kFloorShapes[5] = {{1.2f, 4.0f}, {1.0f, 4.6f}, {0.7f, 3.0f}, {0.9f, 3.6f}, {1.4f, 4.4f}};

void floor_surface(Stretches& s, float from, float to, float top, float z0, float width, int mode) {
  static constexpr unsigned kSurface[] = {0x7D8189, 0xB98A5A, 0x3A3F4B, 0xA65A3C};
  const unsigned surface = kSurface[std::clamp(mode, 0, 3)];
  const float z = z0 + width / 2;
  for (float x = from; x < to; x += Stretches::kLength) {
    const float len = std::min(Stretches::kLength, to - x);
    PropMesh& m = s.lit(x + 0.1f);
    m.box({{x + len / 2, top - 0.5f, z}, {len, 1.0f, width}}, surface);
    const int marks = static_cast<int>(len / 1.0f);
    for (int i = 0; i < marks; ++i) {
      const float mx = x + static_cast<float>(i) + 0.5f;
      switch (mode) {
        case 0:
          if (i % 6 == 0) m.deck({{mx, top + 0.02f, z}, {0.07f, 0.02f, width}}, 0x62666D);
          m.panel({{mx, top - 0.2f, z0 - 0.015f}, {1.0f, 0.26f, 1.0f}}, i % 2 ? 0x1A1A1A : 0xE8B923);
          break;
        case 1:
          m.deck({{mx, top + 0.02f, z}, {0.05f, 0.02f, width}}, 0x8A623C);
          if (i % 3 == 0) m.box({{mx, top - 1.4f, z0 + 0.2f}, {0.22f, 2.0f, 0.22f}}, 0x7A5434);  // posts into the sand
          break;
        case 2:
          if (i % 5 < 2) m.deck({{mx, top + 0.02f, z}, {1.0f, 0.02f, 0.12f}}, 0xE8ECF2);
          m.box({{mx, top + 0.06f, z0 + 0.12f}, {1.0f, 0.12f, 0.24f}}, i % 2 ? 0xD8DCE4 : 0x8A93A8);  // kerb
          break;
        default:
          if (i % 2 == 0)
            m.box({{mx, top + 0.08f, z0 + 0.3f + static_cast<float>((i * 7) % 10) * width / 11.0f},
                   {0.4f, 0.2f, 0.35f},
                   {0, static_cast<float>(i * 31 % 90), 0}},
                  i % 4 ? 0x8C7B6B : 0x6E4A3A);
          if (i % 4 == 0) m.cylinder({{mx, top + 0.15f, z0 + 0.15f}, {0.3f, 1.05f, 0.3f}, {0, 0, 90}}, 0x8A5A33, 6);
          break;
      }
    }
  }
}

}  // namespace

void Stretches::build(engine::Scene& scene, GameObject& parent, const char* name) {
  for (auto& [index, parts] : parts_) {
    GameObject& o = scene.create(std::string(name) + " " + std::to_string(index), &parent);
    if (!parts.lit.empty()) o.add_component<engine::MeshRenderer>(parts.lit.build(), white());
    if (!parts.glow.empty())
      scene.create("glow", &o).add_component<engine::MeshRenderer>(parts.glow.build(), glowing());
  }
  parts_.clear();
}

float lowest_point(const LevelLayout& l) {
  float low = l.ground.front().y;
  for (const glm::vec2& p : l.ground) low = std::min(low, p.y);
  return low;
}

void build_scenery(engine::Scene& scene, GameObject& root, const LevelLayout& l) {
  GameObject& scenery = scene.create("props", &root);
  const float y = lowest_point(l) - kYardBelow;
  const float from = l.ground.front().x, to = l.ground.back().x;
  const float length = to - from + 160.0f;
  Stretches s;
  props(s, l, y);
  yard_marks(s, from - 40.0f, to + 40.0f, y, l.mode);
  s.build(scene, scenery, "stretch");
  // The yard everything stands in, drawn after what stands on it hides much of it.
  GameObject& yard = scene.create("yard", &scenery);
  // Indoors the hall's floor runs on in front of the track too; outdoors the backdrop shows there
  // (the sea, the city below, the valley).
  const float front = l.mode == 0 ? -40.0f : 1.0f;
  yard.transform().set_local_position({(from + to) / 2, y - 0.2f, (front + 61.0f) / 2});
  yard.add_component<engine::MeshRenderer>(engine::make_box({length, 0.4f, 61.0f - front}),
                                           engine::Material::make(engine::rgb_hex(course_colors(l.mode).floor)));
  Stretches marks;
  ride_marks(marks, l, l.mode);
  marks.build(scene, root, "ground marks");
}

GameObject& build_floor(engine::Scene& scene, GameObject& parent, const LevelLayout& l, int index) {
  const FloorShape shape = kFloorShapes[std::clamp(index, 0, 4)];
  GameObject& floor = scene.create("floor " + std::to_string(index), &parent);
  Stretches s;
  floor_surface(s, l.ground.front().x - 30.0f, l.ground.back().x + 30.0f, lowest_point(l) - shape.below,
                kHalfDepth + 0.15f, shape.width, l.mode);
  s.build(scene, floor, "stretch");
  floor.set_active(false);
  return floor;
}

}  // namespace game
