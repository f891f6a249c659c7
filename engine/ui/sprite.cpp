/*
 * Produces the UI shapes from formulas instead of image files. Each shape is a signed distance
 * over a square from -1 to 1 with y up, negative inside and positive outside, plus a shade for its
 * darker parts. The rasterizers sample it at texel centres, put the shade into RGB and encode the
 * distance as alpha, either as edge coverage at one pixel size or as a ramp of fixed range. Apart
 * from the star corners, computed at first use, no state is kept.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace engine::ui {
namespace {

using glm::vec2;
constexpr float kPi = 3.14159265358979f;

float sd_circle(vec2 p, float r) { return glm::length(p) - r; }

// Union of two distances with the seam rounded over `k` shape units.
float smooth_min(float a, float b, float k) {
  // Where the distances differ by `k` or more, `h` is 0 or 1 and this is a plain minimum. Where
  // they are equal the result lies k / 4 lower: two edges meeting with k = 0.12 give -0.03, which
  // fills the corner between them.
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1.0f - h);
}

float sd_box(vec2 p, vec2 half, float radius = 0.0f) {
  // The box shrinks by `radius` and the result grows by it again, so rounding leaves the outer
  // size at `half`. Outside, the length term counts; inside, the larger negative component does.
  const vec2 q = glm::abs(p) - half + vec2(radius);
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float sd_segment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  // The nearest point on the line, clamped to the segment, which gives round ends. `a` and `b`
  // must differ, or this divides by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Exact distance to a convex polygon given counter-clockwise (any simple polygon works).
template <std::size_t N>
float sd_polygon(vec2 p, const std::array<vec2, N>& v) {
  // Squared distances are compared, and one root is taken at the end. Neighbouring corners must
  // differ, as each edge's squared length is a divisor.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // The sign flips for each edge that spans the point's height and passes on one side of it.
    // Upward and downward edges have their own condition, so the winding does not matter, and an
    // odd number of flips means inside.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// A five-pointed star's corners, outer first, pointing up.
std::array<vec2, 10> star(float outer, float inner) {
  std::array<vec2, 10> v;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top and steps 36 degrees, with even corners on the outer radius and odd ones
    // on the inner.
    const float a = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
    const float r = (i % 2 == 0) ? outer : inner;
    v[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
  }
  return v;
}

// The stars the shapes use, their corners worked out once rather than at every sample.
const std::array<vec2, 10>& big_star() {
  static const std::array<vec2, 10> v = star(0.98f, 0.42f);
  return v;
}
const std::array<vec2, 10>& outline_star() {
  static const std::array<vec2, 10> v = star(0.9f, 0.38f);
  return v;
}
const std::array<vec2, 10>& coin_star() {
  static const std::array<vec2, 10> v = star(0.4f, 0.17f);
  return v;
}

// Points right; other directions rotate the point first.
float sd_arrow(vec2 p) {
  const float head = sd_polygon(p, std::array<vec2, 3>{vec2(0.05f, -0.75f), vec2(0.9f, 0.0f), vec2(0.05f, 0.75f)});
  // The shaft reaches x = 0.08 and the head starts at 0.05, so the two overlap and leave no seam.
  const float shaft = sd_box(p - vec2(-0.4f, 0.0f), vec2(0.48f, 0.24f));
  return std::min(head, shaft);
}

float sd_speaker(vec2 p) {
  const float body = sd_polygon(p, std::array<vec2, 6>{vec2(-0.85f, -0.3f), vec2(-0.45f, -0.3f), vec2(0.05f, -0.75f),
                                                       vec2(0.05f, 0.75f), vec2(-0.45f, 0.3f), vec2(-0.85f, 0.3f)});
  return body;
}

float arc(vec2 p, float r, float thickness, float from, float to) {
  float a = std::atan2(p.y, p.x);
  // atan2 gives -pi to pi; a full turn is added to angles before `from`, so that a span may run
  // past pi. For a span from 0.6 to about 6.08, the angle -1 becomes 5.28 and lies on the arc.
  if (a < from) a += 2.0f * kPi;
  if (a >= from && a <= to) return std::abs(glm::length(p) - r) - thickness;
  // Beyond the span the nearer end point counts, which gives the arc round ends.
  const vec2 e1 = r * vec2(std::cos(from), std::sin(from)), e2 = r * vec2(std::cos(to), std::sin(to));
  return std::min(glm::length(p - e1), glm::length(p - e2)) - thickness;
}

float sd_heart(vec2 p) {
  // Mirrored, so only the right half is described.
  p.x = std::abs(p.x);
  const float lobes = sd_circle(p - vec2(0.42f, 0.3f), 0.45f);
  const float tip = sd_polygon(p, std::array<vec2, 3>{vec2(0.0f, -0.9f), vec2(0.83f, 0.12f), vec2(0.0f, 0.3f)});
  // Growing the shape by 0.02 also closes the middle: the triangle has an edge on the mirror line,
  // where its distance is 0 rather than negative.
  return std::min(lobes, tip) - 0.02f;
}

float sd_house(vec2 p) {
  const float roof = sd_polygon(p, std::array<vec2, 3>{vec2(-0.95f, 0.05f), vec2(0.95f, 0.05f), vec2(0.0f, 0.9f)});
  // The walls reach up to y = 0.07, past the roof's base at 0.05, so the parts join.
  const float walls = sd_box(p - vec2(0.0f, -0.4f), vec2(0.62f, 0.47f));
  return std::min(roof, walls);
}

// Parts are joined with min, cut out with max of the negated part, and turned into outlines by
// taking abs and subtracting half the line width. `shade` changes the tone only; a darker part is
// still solid.
float shape_sdf(Shape shape, vec2 p, float& shade) {
  shade = 1.0f;
  switch (shape) {
    case Shape::rect: return sd_box(p, vec2(1.0f));
    case Shape::rounded_rect: return sd_box(p, vec2(1.0f), 0.35f);
    case Shape::circle: return sd_circle(p, 0.96f);
    // A band from radius 0.69 to 0.95.
    case Shape::ring: return std::abs(glm::length(p) - 0.82f) - 0.13f;
    case Shape::star: return sd_polygon(p, big_star());
    case Shape::star_outline: return std::abs(sd_polygon(p, outline_star())) - 0.07f;
    case Shape::coin: {
      const float r = glm::length(p);
      // A lit face inside a darker rim, with a raised inner ring and a star struck in the middle.
      if (r > 0.76f || std::abs(r - 0.56f) < 0.05f || sd_polygon(p, coin_star()) < 0.0f) shade = 0.72f;
      return r - 0.96f;
    }
    case Shape::lock: {
      const float body = sd_box(p - vec2(0.0f, -0.32f), vec2(0.68f, 0.52f), 0.1f);
      // The half circle ends at x = -0.4 and 0.4, where two straight legs continue down to y =
      // 0.1, inside the body whose top is at 0.2.
      const float shackle = std::min(arc(p - vec2(0.0f, 0.28f), 0.4f, 0.11f, 0.0f, kPi),
                                     std::min(sd_segment(p, vec2(-0.4f, 0.28f), vec2(-0.4f, 0.1f), 0.11f),
                                              sd_segment(p, vec2(0.4f, 0.28f), vec2(0.4f, 0.1f), 0.11f)));
      const float keyhole = sd_circle(p - vec2(0.0f, -0.25f), 0.12f);
      // The keyhole is a darker spot, not an opening.
      if (keyhole < 0.0f) shade = 0.55f;
      return std::min(body, shackle);
    }
    case Shape::arrow_right: return sd_arrow(p);
    case Shape::arrow_left: return sd_arrow({-p.x, p.y});
    // Turns the point instead of the arrow: (0, 0.9) becomes (0.9, 0), the tip of the
    // right-pointing arrow.
    case Shape::arrow_up: return sd_arrow({p.y, -p.x});
    case Shape::arrow_down: return sd_arrow({-p.y, p.x});
    case Shape::pause:
      return std::min(sd_box(p - vec2(-0.38f, 0.0f), vec2(0.2f, 0.8f), 0.06f),
                      sd_box(p - vec2(0.38f, 0.0f), vec2(0.2f, 0.8f), 0.06f));
    case Shape::play:
      return sd_polygon(p, std::array<vec2, 3>{vec2(-0.6f, -0.85f), vec2(0.85f, 0.0f), vec2(-0.6f, 0.85f)});
    // The doorway reaches y = -0.88, just below the walls' base at -0.87, so it is open at the
    // bottom.
    case Shape::home: return std::max(sd_house(p), -sd_box(p - vec2(0.0f, -0.6f), vec2(0.17f, 0.28f)));
    case Shape::restart: {
      const float ring = arc(p, 0.62f, 0.13f, 0.6f, 2.0f * kPi - 0.2f);
      // The arc's starting point, where the arrow head is attached.
      const vec2 tip(0.62f * std::cos(0.6f), 0.62f * std::sin(0.6f));
      const float head = sd_polygon(
          p, std::array<vec2, 3>{tip + vec2(-0.36f, 0.05f), tip + vec2(0.28f, 0.1f), tip + vec2(0.05f, 0.5f)});
      return std::min(ring, head);
    }
    case Shape::music: {
      const float heads = std::min(sd_circle(p - vec2(-0.45f, -0.6f), 0.25f), sd_circle(p - vec2(0.5f, -0.45f), 0.25f));
      const float stems = std::min(sd_box(p - vec2(-0.25f, 0.05f), vec2(0.07f, 0.65f)),
                                   sd_box(p - vec2(0.7f, 0.2f), vec2(0.07f, 0.65f)));
      // The beam runs from the left side of one stem, x = -0.32, to the right side of the other,
      // 0.77.
      const float beam = sd_polygon(
          p, std::array<vec2, 4>{vec2(-0.32f, 0.55f), vec2(0.77f, 0.7f), vec2(0.77f, 0.92f), vec2(-0.32f, 0.77f)});
      return std::min(heads, std::min(stems, beam));
    }
    case Shape::speaker:
      return std::min(sd_speaker(p), std::min(arc(p - vec2(0.05f, 0.0f), 0.4f, 0.07f, -0.9f, 0.9f),
                                              arc(p - vec2(0.05f, 0.0f), 0.72f, 0.07f, -0.9f, 0.9f)));
    case Shape::speaker_off: {
      const float cross = std::min(sd_segment(p, vec2(0.3f, -0.35f), vec2(0.9f, 0.35f), 0.08f),
                                   sd_segment(p, vec2(0.3f, 0.35f), vec2(0.9f, -0.35f), 0.08f));
      return std::min(sd_speaker(p), cross);
    }
    case Shape::gear: {
      const float a = std::atan2(p.y, p.x);
      // cos(8a) peaks eight times per turn, and the gain of 2.5 with the clamp flattens peaks and
      // gaps. The radius thus runs between 0.88 on a tooth and 0.60 in a gap.
      const float teeth = std::clamp(std::cos(8.0f * a) * 2.5f, -1.0f, 1.0f);
      const float outer = glm::length(p) - (0.74f + 0.14f * teeth);
      return std::max(outer, -sd_circle(p, 0.3f));
    }
    case Shape::flame: {
      // A teardrop body with a curling tip and a side tongue, lit from its core outwards.
      const float body = sd_circle(p - vec2(0.0f, -0.38f), 0.55f);
      const float tip = sd_polygon(p, std::array<vec2, 3>{vec2(-0.5f, -0.25f), vec2(0.52f, -0.2f), vec2(0.12f, 0.97f)});
      const float tongue =
          sd_polygon(p, std::array<vec2, 3>{vec2(-0.56f, -0.2f), vec2(-0.1f, 0.05f), vec2(-0.52f, 0.52f)});
      const float core = smooth_min(
          sd_circle(p - vec2(0.0f, -0.5f), 0.3f),
          sd_polygon(p, std::array<vec2, 3>{vec2(-0.26f, -0.45f), vec2(0.26f, -0.45f), vec2(0.05f, 0.3f)}), 0.12f);
      // The core picks the tone only and does not affect the outline returned below.
      shade = core < 0.0f ? 1.0f : 0.78f;
      return smooth_min(smooth_min(body, tip, 0.12f), tongue, 0.1f);
    }
    case Shape::video: {
      const float body = sd_box(p - vec2(-0.2f, 0.0f), vec2(0.6f, 0.5f), 0.12f);
      const float lens = sd_polygon(
          p, std::array<vec2, 4>{vec2(0.45f, -0.15f), vec2(0.95f, -0.5f), vec2(0.95f, 0.5f), vec2(0.45f, 0.15f)});
      return std::min(body, lens);
    }
    case Shape::heart: return sd_heart(p);
    case Shape::cart: {
      const float basket = sd_polygon(
          p, std::array<vec2, 4>{vec2(-0.6f, -0.3f), vec2(0.65f, -0.3f), vec2(0.85f, 0.45f), vec2(-0.75f, 0.45f)});
      const float handle = sd_segment(p, vec2(-0.75f, 0.45f), vec2(-0.95f, 0.75f), 0.07f);
      const float wheels =
          std::min(sd_circle(p - vec2(-0.4f, -0.62f), 0.16f), sd_circle(p - vec2(0.45f, -0.62f), 0.16f));
      return std::min(basket, std::min(handle, wheels));
    }
    case Shape::garage: {
      const float house = sd_house(p);
      const float door = sd_box(p - vec2(0.0f, -0.55f), vec2(0.4f, 0.33f));
      // Door slats: out of each 0.16 units of height, 0.05 are darker.
      if (door < 0.0f && std::fmod(std::abs(p.y + 0.9f), 0.16f) < 0.05f) shade = 0.6f;
      return house;
    }
    case Shape::check:
      return std::min(sd_segment(p, vec2(-0.7f, 0.0f), vec2(-0.2f, -0.55f), 0.15f),
                      sd_segment(p, vec2(-0.2f, -0.55f), vec2(0.75f, 0.6f), 0.15f));
    case Shape::cross:
      return std::min(sd_segment(p, vec2(-0.65f, -0.65f), vec2(0.65f, 0.65f), 0.15f),
                      sd_segment(p, vec2(-0.65f, 0.65f), vec2(0.65f, -0.65f), 0.15f));
    case Shape::count: break;
  }
  // A value that names no shape lies outside everywhere.
  return 1.0f;
}

// Indexed by the enum's value, so the order must follow Shape. Surplus names fail to compile, but
// a forgotten one leaves an empty name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Shape::count)> kNames = {
    "rect",        "rounded_rect", "circle",     "ring",  "star",  "star_outline", "coin",    "lock",  "arrow_left",
    "arrow_right", "arrow_up",     "arrow_down", "pause", "play",  "home",         "restart", "music", "speaker",
    "speaker_off", "gear",         "flame",      "video", "heart", "cart",         "garage",  "check", "cross"};

}  // namespace

std::string_view shape_name(Shape shape) {
  const auto i = static_cast<std::size_t>(shape);
  return i < kNames.size() ? kNames[i] : std::string_view("?");
}

bool is_analytic(Shape shape) { return shape == Shape::rect || shape == Shape::rounded_rect; }

float shape_distance(Shape shape, float x, float y, float* shade) {
  float s = 1.0f;
  const float d = shape_sdf(shape, {x, y}, s);
  // Callers that need only the distance may pass null.
  if (shade) *shade = s;
  return d;
}

namespace {
// Samples the shape at every texel centre of rows [first_row, first_row + rows) of a size×size
// image; `encode` turns (distance, pixel size) into alpha.
template <class Encode>
std::vector<std::uint8_t> rasterize(Shape shape, int size, int first_row, int rows, Encode encode) {
  size = std::max(size, 1);
  first_row = std::clamp(first_row, 0, size);
  // Rows past the image are dropped, so the result can be shorter than asked for: size 64 with
  // first row 60 and 10 rows yields 4 rows.
  rows = std::clamp(rows, 0, size - first_row);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(rows) * static_cast<std::size_t>(size) * 4);
  const float px = 2.0f / static_cast<float>(size);  // one pixel in shape units
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < size; ++col) {
      const int row = first_row + r;
      // Samples texel centres: at size 4 a pixel is 0.5 wide and the columns lie at -0.75, -0.25,
      // 0.25 and 0.75.
      const float x = (static_cast<float>(col) + 0.5f) * px - 1.0f;
      // Row 0 is the top of the image, while shape space has y up.
      const float y = 1.0f - (static_cast<float>(row) + 0.5f) * px;
      float shade = 1.0f;
      const float d = shape_distance(shape, x, y, &shade);
      const float alpha = std::clamp(encode(d, px), 0.0f, 1.0f);
      const auto lit = static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(shade, 0.0f, 1.0f)));
      // Indexed by `r`, not `row`, as the buffer begins at the first requested row.
      std::uint8_t* out =
          &rgba[(static_cast<std::size_t>(r) * static_cast<std::size_t>(size) + static_cast<std::size_t>(col)) * 4];
      out[0] = out[1] = out[2] = lit;
      // The colour is not multiplied by alpha; transparent texels carry their shade too.
      out[3] = static_cast<std::uint8_t>(std::lround(255.0f * alpha));
    }
  return rgba;
}

// The outline lies at 0.5, and alpha reaches 1 at kShapeDistanceRange inside and 0 at the same
// distance outside. The pixel size is ignored, so an alpha means the same distance at any image
// size.
float distance_alpha(float d, float) { return 0.5f - d / (2.0f * kShapeDistanceRange); }
}  // namespace

std::vector<std::uint8_t> rasterize_shape(Shape shape, int size) {
  // The edge ramp is one pixel wide, from full half a pixel inside to nothing half a pixel
  // outside, so it suits drawing at about this size.
  return rasterize(shape, size, 0, size, [](float d, float px) { return 0.5f - d / px; });
}

std::vector<std::uint8_t> rasterize_shape_distance(Shape shape, int size) {
  return rasterize(shape, size, 0, size, distance_alpha);
}

std::vector<std::uint8_t> rasterize_shape_distance_rows(Shape shape, int size, int first_row, int rows) {
  // Rows keep their position in the whole image, so strips made separately match the rows of
  // rasterize_shape_distance() and can be put together.
  return rasterize(shape, size, first_row, rows, distance_alpha);
}

}  // namespace engine::ui
