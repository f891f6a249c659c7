// The UI drawn by the GPU under a private Xvfb (Mesa's software GL): what reaches the pixels agrees
// with the layout, the fill rules and the fonts.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/draw_list.h"
#include "engine/ui/gl/ui_gl.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/gl_window.h"
#include "tests/ui/ui_fixture.h"

namespace {

constexpr glm::ivec2 kSize{320, 180};  // a quarter of the reference canvas

class UiDraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gl_test::start_display(); }
  static void TearDownTestSuite() { gl_test::stop_display(); }

  void SetUp() override {
    if (!gl_test::display_available()) GTEST_SKIP() << "Xvfb is not installed";
    window_ = gl_test::open_exact_window(kSize);
    ASSERT_NE(window_, nullptr) << "no hidden window on the private X server";
    ui_ = std::make_unique<ui_test::UiFixture>(kSize);
  }
  void TearDown() override {
    if (window_) engine::ui::release_gl();
    ui_.reset();
    window_.reset();
  }

  /// An image filling a square of `side` canvas units at the canvas centre.
  engine::ui::Image& square(float side, engine::ui::Shape shape) {
    auto& image = *ui_->element("Square", {0.5f, 0.5f}, {0, 0}, {side, side}).get_component<engine::ui::Image>();
    image.shape = shape;
    return image;
  }
  engine::Image draw() { return gl_test::draw_ui_on_black(*ui_->scene, *window_); }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<ui_test::UiFixture> ui_;
};

TEST_F(UiDraw, PanelsAreRoundedAndTheirColourIsExact) {
  engine::ui::Image& panel = square(480, engine::ui::Shape::rounded_rect);  // 120 px on screen
  panel.color = engine::ui::rgb(0x1B1F2A);
  panel.corner_radius = 96;  // 24 px
  const engine::Image frame = draw();
  const glm::u8vec4 centre = frame.pixel(160, 90);
  EXPECT_EQ(glm::ivec3(centre.r, centre.g, centre.b), glm::ivec3(0x1B, 0x1F, 0x2A));
  const glm::u8vec4 corner = frame.pixel(101, 31);  // inside the square, outside the rounded corner
  EXPECT_EQ(glm::ivec3(corner.r, corner.g, corner.b), glm::ivec3(0));
  const glm::u8vec4 edge = frame.pixel(101, 90);  // inside, by the straight edge
  EXPECT_EQ(glm::ivec3(edge.r, edge.g, edge.b), glm::ivec3(0x1B, 0x1F, 0x2A));
}

// A soft shadow and the crisp edge of the box over it, in one frame: the shadow fades over its
// softness, the box's edge stays within a pixel or two.
TEST_F(UiDraw, SoftShadowsFadeWhileEdgesStayCrisp) {
  engine::ui::Image& panel = square(480, engine::ui::Shape::rect);  // x 100..220, y 30..150 on screen
  panel.color = engine::ui::rgb(0xFF0000);
  panel.set_shadow(1.0f, 40.0f, 40.0f);  // 10 px lower, 10 px of blur
  panel.shadow_color = engine::ui::rgb(0xFFFFFF);
  const engine::Image frame = draw();
  int fading = 0;
  for (int y = 150; y < 175; ++y) {
    const int g = frame.pixel(160, y).g;
    if (g > 20 && g < 235) ++fading;
  }
  EXPECT_GE(fading, 8) << "the shadow's lower edge fades out";
  int edge = 0;  // by the left edge the shadow is grey or white, the box red
  for (int x = 90; x < 110; ++x) {
    const glm::u8vec4 p = frame.pixel(x, 90);
    if (p.r - p.g > 20 && p.r - p.g < 235) ++edge;
  }
  EXPECT_LE(edge, 2) << "the box's own edge is crisp";
}

// The GPU's fills match Image::fill_covers at every sample away from the fill's edges.
TEST_F(UiDraw, FillsMatchTheFillRule) {
  engine::ui::Image& image = square(640, engine::ui::Shape::rect);  // 160 px, from (80, 10)
  struct Fill {
    engine::ui::FillMethod method;
    engine::ui::FillOrigin origin;
    bool clockwise;
    float amount;
  };
  for (const Fill& fill : {Fill{engine::ui::FillMethod::radial, engine::ui::FillOrigin::top, true, 0.65f},
                           Fill{engine::ui::FillMethod::radial, engine::ui::FillOrigin::left, false, 0.3f},
                           Fill{engine::ui::FillMethod::horizontal, engine::ui::FillOrigin::right, true, 0.4f},
                           Fill{engine::ui::FillMethod::vertical, engine::ui::FillOrigin::bottom, true, 0.7f}}) {
    image.fill_method = fill.method;
    image.fill_origin = fill.origin;
    image.fill_clockwise = fill.clockwise;
    image.set_fill_amount(fill.amount);
    const engine::Image frame = draw();
    int checked = 0;
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 16; ++col) {
        const float u = (static_cast<float>(col) + 0.5f) / 16.0f, v = (static_cast<float>(row) + 0.5f) / 16.0f;
        // Skip samples next to the fill's edge, where a pixel may go either way.
        const float du = 0.02f;
        const bool c = image.fill_covers(u, v);
        if (c != image.fill_covers(u + du, v) || c != image.fill_covers(u - du, v) ||
            c != image.fill_covers(u, v + du) || c != image.fill_covers(u, v - du))
          continue;
        const glm::u8vec4 p =
            frame.pixel(80 + static_cast<int>(u * 160.0f), 10 + static_cast<int>((1.0f - v) * 160.0f));
        EXPECT_EQ(p.r > 128, c) << "fill " << static_cast<int>(fill.method) << " at (" << u << ", " << v << ")";
        ++checked;
      }
    EXPECT_GT(checked, 200);
  }
}

TEST_F(UiDraw, ShapesAndTextReachThePixels) {
  engine::ui::Image& star = square(480, engine::ui::Shape::star);
  star.color = engine::ui::rgb(0xFFC83D);
  auto& label = ui_->scene->create("Label", ui_->canvas_object);
  engine::ui::rect_transform(label).place({0.5f, 0.0f}, {0, 40}, {1200, 80});  // y 160..180 on screen
  auto& text = label.add_component<engine::ui::Text>();
  text.text = "HELLO";
  text.font_size = 64;
  const engine::Image frame = draw();

  const glm::u8vec4 centre = frame.pixel(160, 90);
  EXPECT_EQ(glm::ivec3(centre.r, centre.g, centre.b), glm::ivec3(0xFF, 0xC8, 0x3D));
  const glm::u8vec4 between_arms = frame.pixel(104, 34);
  EXPECT_LT(between_arms.r + between_arms.g, 20);

  int ink = 0, stray = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x) {
      const glm::u8vec4 p = frame.pixel(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) (y >= 158 ? ink : stray) += 1;
    }
  EXPECT_GT(ink, 40) << "the label is drawn in its line";
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(engine::ui::last_draw_stats().texts, 1);
  EXPECT_EQ(engine::ui::last_draw_stats().text_textures_made, 1);
  draw();
  EXPECT_EQ(engine::ui::last_draw_stats().text_textures_made, 0) << "the next frame reuses the texture";
}

// A redraw of a few damaged pixels gives them what a whole frame would and leaves the rest alone,
// though it skips the quads that cannot reach them (a panel, a text and a shape on each side).
TEST_F(UiDraw, AClippedRedrawMatchesTheWholeFrameInsideTheClip) {
  for (const float x : {-400.0f, 400.0f}) {
    auto& panel = *ui_->element("Panel", {0.5f, 0.5f}, {x, 0}, {360, 400}).get_component<engine::ui::Image>();
    panel.shape = engine::ui::Shape::rounded_rect;
    panel.color = engine::ui::rgb(0x2A6FDB);
    panel.corner_radius = 40;
    auto& star = *ui_->element("Star", {0.5f, 0.5f}, {x, 120}, {160, 160}).get_component<engine::ui::Image>();
    star.shape = engine::ui::Shape::star;
    star.color = engine::ui::rgb(0xFFC83D);
    auto& label = ui_->scene->create("Label", ui_->canvas_object);
    engine::ui::rect_transform(label).place({0.5f, 0.5f}, {x, -100}, {320, 80});
    auto& text = label.add_component<engine::ui::Text>();
    text.text = "GO";
    text.font_size = 64;
  }
  const engine::Image whole = draw();

  // Most of the left-hand panel, in GL's pixels (y up).
  const engine::PixelRect clip{{20, 10}, {170, 150}};
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  engine::ui::draw(*ui_->scene, kSize, &clip);
  const engine::Image part = engine::read_back_buffer(kSize);
  EXPECT_EQ(engine::ui::last_draw_stats().quads, 3) << "the right-hand quads are not sent";

  int inside_ink = 0, wrong = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x) {
      const int gl_y = kSize.y - 1 - y;
      const bool inside = x >= clip.min.x && x < clip.max.x && gl_y >= clip.min.y && gl_y < clip.max.y;
      const glm::u8vec4 want = inside ? whole.pixel(x, y) : glm::u8vec4(0, 0, 0, 255);
      const glm::u8vec4 got = part.pixel(x, y);
      if (glm::ivec3(got.r, got.g, got.b) != glm::ivec3(want.r, want.g, want.b)) ++wrong;
      if (inside && want.r + want.g + want.b > 0) ++inside_ink;
    }
  EXPECT_GT(inside_ink, 1000) << "the clip holds the left panel, its star and its label";
  EXPECT_EQ(wrong, 0);

  // An idle screen redraws the same few pixels for minutes: the label outside them stays made.
  for (int i = 0; i < 700; ++i) engine::ui::draw(*ui_->scene, kSize, &clip);
  draw();
  EXPECT_EQ(engine::ui::last_draw_stats().text_textures_made, 0) << "the right-hand label was dropped as idle";
}

// The programs a frame will draw with can be compiled ahead, on the drawing context or on one of
// their own, without a pixel of the frame changing: one sample quad per program, nothing drawn.
TEST_F(UiDraw, ProgramsCompiledAheadTouchNoPixel) {
  engine::ui::Image& star = square(480, engine::ui::Shape::star);
  star.color = engine::ui::rgb(0xFFC83D);
  star.set_shadow(1.0f, 40.0f, 40.0f);
  auto& label = ui_->scene->create("Label", ui_->canvas_object);
  engine::ui::rect_transform(label).place({0.5f, 0.0f}, {0, 40}, {1200, 80});
  auto& text = label.add_component<engine::ui::Text>();
  text.text = "HELLO";
  text.font_size = 64;
  const engine::Image whole = draw();

  const std::vector<engine::ui::DrawQuad> samples = engine::ui::lay_out_for_programs(*ui_->scene, kSize);
  std::set<int> programs;
  std::set<engine::ui::QuadKind> kinds;
  for (const engine::ui::DrawQuad& q : samples) {
    EXPECT_TRUE(programs.insert(engine::ui::gl::UiGl::program_key(q)).second) << "one sample a program";
    kinds.insert(q.kind);
  }
  EXPECT_EQ(kinds.count(engine::ui::QuadKind::shape), 1u);
  EXPECT_EQ(kinds.count(engine::ui::QuadKind::text), 1u);

  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  engine::ui::compile_programs(samples, kSize);
  engine::ui::warm_programs(samples, kSize);
  const engine::Image after = engine::read_back_buffer(kSize);
  int touched = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x)
      if (const glm::u8vec4 p = after.pixel(x, y); p.r + p.g + p.b > 0) ++touched;
  EXPECT_EQ(touched, 0);

  const engine::Image again = draw();
  int differ = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x) differ += again.pixel(x, y) != whole.pixel(x, y);
  EXPECT_EQ(differ, 0) << "the frame after is the frame before";
}

}  // namespace

// A shape texture made for small quads leaves out the levels they never read: the pixels are the
// ones the whole texture gives, for a flat shape and a shaded one, crisp and soft.
TEST_F(UiDraw, SmallShapesDrawTheSameFromATextureMadeForThem) {
  engine::ui::Image& coin = square(160, engine::ui::Shape::coin);  // 40 px on screen
  coin.color = engine::ui::rgb(0xFFC83D);
  auto& star = *ui_->element("Star", {0.2f, 0.5f}, {0, 0}, {96, 96}).get_component<engine::ui::Image>();
  star.shape = engine::ui::Shape::star;
  star.color = engine::ui::rgb(0x3DA0FF);
  star.set_shadow(0.6f, 8.0f, 12.0f);

  const auto small_after_large = [&] {
    coin.game_object().get_component<engine::ui::RectTransform>()->size_delta = {1200, 1200};
    star.game_object().get_component<engine::ui::RectTransform>()->size_delta = {1200, 1200};
    draw();  // the textures are made whole for 300 px quads
    coin.game_object().get_component<engine::ui::RectTransform>()->size_delta = {160, 160};
    star.game_object().get_component<engine::ui::RectTransform>()->size_delta = {96, 96};
    return draw();
  };
  const engine::Image whole = small_after_large();
  engine::ui::release_gl();
  const engine::Image made_small = draw();
  EXPECT_EQ(made_small.rgba, whole.rgba);
  const glm::u8vec4 centre = made_small.pixel(160, 90);
  EXPECT_GT(centre.r, 100) << "the coin is drawn";
}
