#pragma once
// Procedural sprites: every shape the interface draws is computed, not loaded. Rounded rectangles
// and plain rectangles are drawn exactly at any size (their corner radius is in canvas units);
// the other shapes are rasterised once from signed-distance functions into a white RGBA texture
// with grey where a shape has a darker part (a coin's rim), so the tint colours them.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::ui {

enum class Shape {
  rect,
  rounded_rect,
  circle,
  ring,
  star,
  star_outline,
  coin,
  lock,
  arrow_left,
  arrow_right,
  arrow_up,
  arrow_down,
  pause,
  play,
  home,
  restart,
  music,
  speaker,
  speaker_off,
  gear,
  flame,
  video,
  heart,
  cart,
  garage,
  check,
  cross,
  count
};

/// A sprite as a script holds one to swap an image's picture: the shape and the tint it is drawn in.
struct Sprite {
  Shape shape = Shape::rect;
  glm::vec4 color{1.0f};
};

/// The shape's name ("rounded_rect", "coin" ...), for logs and the runner.
std::string_view shape_name(Shape shape);
/// True for the shapes drawn analytically at any size (rect, rounded rect).
bool is_analytic(Shape shape);

/// Signed distance from a point in [-1, 1]² (y up) to the shape's outline, negative inside.
/// `shade` receives 1 where the shape is lit and a lower value on its darker parts.
float shape_distance(Shape shape, float x, float y, float* shade = nullptr);

/// A size×size RGBA8 image of the shape, white (or grey on darker parts) with antialiased alpha.
std::vector<std::uint8_t> rasterize_shape(Shape shape, int size);

/// Shape units on each side of the outline that a distance texture holds.
inline constexpr float kShapeDistanceRange = 0.25f;
/// A size×size distance texture of the shape for the GPU: RGB the shade, alpha
/// 0.5 − d / (2 · kShapeDistanceRange) clamped to 0..1, so the outline sits at 0.5. Edges stay
/// sharp at any size and outlines and shadows come from the same texture.
std::vector<std::uint8_t> rasterize_shape_distance(Shape shape, int size);
/// Rows [first_row, first_row + rows) of rasterize_shape_distance(shape, size), the same bytes.
std::vector<std::uint8_t> rasterize_shape_distance_rows(Shape shape, int size, int first_row, int rows);

}  // namespace engine::ui
