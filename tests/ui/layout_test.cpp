#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/ui_fixture.h"

namespace {

using engine::ui::Rect;
using engine::ui::rect_transform;

void expect_rect_near(const Rect& got, const Rect& want, float tolerance = 0.01f) {
  EXPECT_NEAR(got.min.x, want.min.x, tolerance);
  EXPECT_NEAR(got.min.y, want.min.y, tolerance);
  EXPECT_NEAR(got.max.x, want.max.x, tolerance);
  EXPECT_NEAR(got.max.y, want.max.y, tolerance);
}

// Expand keeps the whole 1280×720 area on screen at any aspect; match follows one side or a mix.
TEST(CanvasScale, ExpandFitsTheReferenceAreaAndMatchBlendsTheSides) {
  struct Case {
    glm::vec2 screen;
    float expand;
    float match_half;
  };
  const Case cases[] = {
      {{1280, 720}, 1.0f, 1.0f},     {{1920, 1080}, 1.5f, 1.5f},     {{640, 360}, 0.5f, 0.5f},
      {{2560, 720}, 1.0f, 1.41421f}, {{800, 600}, 0.625f, 0.72169f}, {{0, 720}, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(engine::ui::canvas_scale(c.screen), c.expand, 1e-4f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(engine::ui::matched_canvas_scale(c.screen, engine::ui::kReferenceSize, 0.5f), c.match_half, 1e-4f)
        << c.screen.x << "x" << c.screen.y;
  }
  EXPECT_NEAR(engine::ui::matched_canvas_scale({2560, 720}, engine::ui::kReferenceSize, 0.0f), 2.0f, 1e-4f);
  EXPECT_NEAR(engine::ui::matched_canvas_scale({2560, 720}, engine::ui::kReferenceSize, 1.0f), 1.0f, 1e-4f);
  EXPECT_NEAR(engine::ui::matched_canvas_scale({2560, 720}, engine::ui::kReferenceSize, 7.0f), 1.0f, 1e-4f);

  // Laid out for 1280×720, a 4:3 window still shows everything.
  ui_test::UiFixture ui({800, 600});
  auto& side = ui.element("SideButton", {0.5f, 0.5f}, {-540, 0}, {200, 88});
  const engine::ui::Rect r = engine::ui::rect_transform(side).screen_rect();
  EXPECT_GE(r.min.x, 0.0f);
  ui.canvas->scaling = engine::ui::CanvasScaling::match;
  EXPECT_LT(engine::ui::rect_transform(side).screen_rect().min.x, 0.0f) << "matching cuts it off";
}

struct Window {
  glm::ivec2 size;
  friend void PrintTo(const Window& w, std::ostream* os) { *os << w.size.x << "x" << w.size.y; }
};

class Layout : public ::testing::TestWithParam<Window> {};

// Corner-anchored elements stay on their corners and keep their inset in scaled pixels, whatever
// the window; a stretched panel keeps its margins.
TEST_P(Layout, AnchorsAndPivotsFollowTheWindowEdges) {
  const glm::ivec2 screen = GetParam().size;
  ui_test::UiFixture ui(screen);
  const float s = ui.canvas->scale();
  const glm::vec2 w(screen);

  // Top-right, pivot at its own top-right corner, 20 units in from both edges.
  auto& top_right = ui.element("TopRight", {1, 1}, {-20, -20}, {100, 50});
  rect_transform(top_right).pivot = {1, 1};
  expect_rect_near(rect_transform(top_right).screen_rect(), {{w.x - 120 * s, 20 * s}, {w.x - 20 * s, 70 * s}});

  // Bottom-left, centred pivot.
  auto& bottom_left = ui.element("BottomLeft", {0, 0}, {60, 40}, {80, 40});
  expect_rect_near(rect_transform(bottom_left).screen_rect(), {{20 * s, w.y - 60 * s}, {100 * s, w.y - 20 * s}});

  // A panel stretched over the canvas with margins, and a child anchored to its top centre.
  auto& panel = ui.scene->create("Panel", ui.canvas_object);
  rect_transform(panel).stretch({30, 40}, {50, 60});
  expect_rect_near(rect_transform(panel).screen_rect(), {{30 * s, 60 * s}, {w.x - 50 * s, w.y - 40 * s}});
  auto& title = ui.element("Title", {0.5f, 1.0f}, {0, -10}, {200, 40}, &panel);
  rect_transform(title).pivot = {0.5f, 1.0f};
  const float panel_centre_x = (30 * s + w.x - 50 * s) * 0.5f;
  expect_rect_near(rect_transform(title).screen_rect(),
                   {{panel_centre_x - 100 * s, 70 * s}, {panel_centre_x + 100 * s, 110 * s}});

  // The hit test agrees with the rect.
  EXPECT_TRUE(rect_transform(top_right).contains_screen_point({w.x - 21 * s, 21 * s}));
  EXPECT_FALSE(rect_transform(top_right).contains_screen_point({w.x - 19 * s, 21 * s}));
  EXPECT_FALSE(rect_transform(top_right).contains_screen_point({w.x - 21 * s, 71 * s}));
}

INSTANTIATE_TEST_SUITE_P(Windows, Layout,
                         ::testing::Values(Window{{1280, 720}}, Window{{1920, 1080}}, Window{{800, 600}},
                                           Window{{2560, 1080}}, Window{{720, 1280}}),
                         [](const auto& info) {
                           return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

// Scale and rotation of the Transform act about the pivot and carry the children along.
TEST(LayoutTransform, ScaleAndRotationApplyAboutThePivot) {
  ui_test::UiFixture ui;
  auto& box = ui.element("Box", {0.5f, 0.5f}, {0, 0}, {200, 100});
  box.transform().set_local_scale({2.0f, 0.5f, 1.0f});
  expect_rect_near(rect_transform(box).screen_rect(), {{440, 335}, {840, 385}});

  box.transform().set_local_scale({1.0f, 1.0f, 1.0f});
  box.transform().set_local_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  expect_rect_near(rect_transform(box).screen_rect(), {{590, 260}, {690, 460}}, 0.05f);
  EXPECT_TRUE(rect_transform(box).contains_screen_point({640, 270}));   // inside only when turned
  EXPECT_FALSE(rect_transform(box).contains_screen_point({560, 360}));  // inside only when upright

  // A child at the box's right edge ends up above it once the box turns counter-clockwise.
  auto& child = ui.element("Child", {1.0f, 0.5f}, {0, 0}, {20, 20}, &box);
  const glm::vec2 c = rect_transform(child).screen_rect().center();
  EXPECT_NEAR(c.x, 640.0f, 0.05f);
  EXPECT_NEAR(c.y, 260.0f, 0.05f);
}

}  // namespace
