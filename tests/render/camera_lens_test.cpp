// The camera's lens shift moves the picture, not the view: what it looks at lands off centre by
// the shift, the drawn picture (the projection) and the point conversions agree, and they invert.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera/camera.h"

namespace {

TEST(CameraLens, ShiftPutsTheOpticalAxisOffCentreInThePictureAndThePointConversions) {
  engine::ManualClock clock;
  engine::Runtime runtime(&clock);
  runtime.scenes().add("lens", [](engine::Scene& s) { s.create("camera").add_component<engine::Camera>(); });
  runtime.scenes().load(0);
  auto& cam = *runtime.active_scene()->find_component<engine::Camera>();
  for (const engine::Projection p : {engine::Projection::perspective, engine::Projection::orthographic}) {
    SCOPED_TRACE(p == engine::Projection::perspective ? "perspective" : "orthographic");
    cam.projection = p;
    cam.lens_shift = {-0.5f, 0.25f};
    const glm::vec3 ahead(0.0f, 0.0f, 10.0f), aside(2.0f, -1.0f, 10.0f);
    const glm::vec3 v = cam.world_to_viewport_point(ahead);
    EXPECT_NEAR(v.x, 0.25f, 1e-5f);
    EXPECT_NEAR(v.y, 0.625f, 1e-5f);
    // The picture: clip space of the view matrix's output, divided by w, is the viewport point.
    for (const glm::vec3& world : {ahead, aside}) {
      const glm::vec4 clip = cam.view_projection() * glm::vec4(world, 1.0f);
      const glm::vec3 want = cam.world_to_viewport_point(world);
      EXPECT_NEAR(0.5f + 0.5f * clip.x / clip.w, want.x, 1e-5f);
      EXPECT_NEAR(0.5f + 0.5f * clip.y / clip.w, want.y, 1e-5f);
      const glm::vec3 back = cam.viewport_to_world_point(want);
      EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-4f);
    }
    // No shift: the centre, as before.
    cam.lens_shift = glm::vec2(0.0f);
    EXPECT_NEAR(cam.world_to_viewport_point(ahead).x, 0.5f, 1e-6f);
  }
}

}  // namespace
