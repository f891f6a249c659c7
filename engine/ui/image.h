#pragma once
// Image: a coloured procedural sprite with an optional fill (progress bars, radial timers).
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

enum class FillMethod { none, horizontal, vertical, radial };
/// Horizontal: left/right. Vertical: bottom/top. Radial: where the filled arc starts.
enum class FillOrigin { left, right, bottom, top };

/// The share 0..1 of a full turn from the radial fill's start to the point (u, v) of the unit square.
float radial_fill_fraction(float u, float v, FillOrigin origin, bool clockwise);

class Image : public Graphic {
 public:
  Shape shape = Shape::rect;
  /// Corner radius of a rounded rect, in canvas units.
  float corner_radius = 24.0f;
  /// Non-analytic shapes keep their square aspect, centred in the rect.
  bool preserve_aspect = true;
  /// Vertical gradient: 0 is flat; g lightens the top by g/2 and darkens the bottom by g.
  float gradient = 0.0f;
  /// Outline inside the shape's edge, in canvas units (0: none), and its colour.
  float outline_width = 0.0f;
  glm::vec4 outline_color{0.0f, 0.0f, 0.0f, 0.35f};

  FillMethod fill_method = FillMethod::none;
  FillOrigin fill_origin = FillOrigin::left;
  bool fill_clockwise = true;
  /// 0..1, clamped when set.
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount);

  /// True when the fill keeps this point (in the image's unit square, y-up) visible.
  bool fill_covers(float u, float v) const;

 private:
  float fill_amount_ = 1.0f;
};

}  // namespace engine::ui
