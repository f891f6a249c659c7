// Redrawing only what changed: which pixels a change damages, and that redrawing just those on
// top of the last frame gives the very frame a whole redraw gives.
#include <SDL2/SDL_events.h>

#include "engine/platform/redraw_policy.h"
#include "engine/render/gl/damage.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/pipeline/world_damage.h"
#include "engine/render/sky/backdrop.h"
#include "tests/render/gl_fixture.h"

namespace {

bool covers(const engine::Damage& d, glm::ivec2 p) {
  for (const engine::PixelRect& r : d.rects)
    if (p.x >= r.min.x && p.x < r.max.x && p.y >= r.min.y && p.y < r.max.y) return true;
  return false;
}

TEST(DamageRects, TouchingRectsMergeAndFarOnesStayApartUpToTheLimit) {
  engine::Damage d;
  d.add(engine::PixelRect{{0, 0}, {10, 10}});
  d.add(engine::PixelRect{{10, 0}, {20, 10}});  // touches: one rect
  ASSERT_EQ(d.rects.size(), 1u);
  EXPECT_EQ(d.rects[0].max, glm::ivec2(20, 10));
  d.add(engine::PixelRect{{100, 100}, {110, 110}});
  d.add(engine::PixelRect{{200, 0}, {210, 10}});
  d.add(engine::PixelRect{{300, 0}, {310, 10}});
  EXPECT_EQ(d.rects.size(), 4u);
  d.add(engine::PixelRect{{400, 0}, {410, 10}});  // one too many: the closest two merge
  EXPECT_EQ(d.rects.size(), engine::Damage::kMaxRects);
  for (glm::ivec2 p :
       {glm::ivec2{5, 5}, glm::ivec2{105, 105}, glm::ivec2{205, 5}, glm::ivec2{305, 5}, glm::ivec2{405, 5}})
    EXPECT_TRUE(covers(d, p)) << p.x;
  d.add(engine::PixelRect{{50, 50}, {50, 60}});  // empty
  EXPECT_EQ(d.rects.size(), engine::Damage::kMaxRects);
}

// Untouched, a little world motion is drawn at the calm rate with everything gathered meanwhile;
// input, UI changes and whole-screen changes are drawn at once; nothing changed draws nothing.
TEST(RedrawPolicy, CalmRateOnlyForSmallWorldMotionWhileUntouched) {
  const engine::Damage none;
  const engine::Damage whole{true, {}};
  engine::Damage small;
  small.add(engine::PixelRect{{10, 10}, {20, 20}});
  engine::Damage elsewhere;
  elsewhere.add(engine::PixelRect{{100, 100}, {110, 110}});

  engine::RedrawPolicy policy(10.0);                        // one calm frame per 0.1 s
  EXPECT_TRUE(policy.decide(none, none, false, 0.0).full);  // the first frame: all of it
  EXPECT_TRUE(policy.decide(none, none, false, 0.01).none());
  // Under a second since the start counts as touched: drawn at once.
  EXPECT_FALSE(policy.decide(small, none, false, 0.02).none());
  double t = 2.0;
  EXPECT_FALSE(policy.decide(small, none, false, t).none());
  EXPECT_TRUE(policy.decide(elsewhere, none, false, t + 0.05).none());  // too soon: kept
  const engine::Damage gathered = policy.decide(none, none, false, t + 0.1);
  ASSERT_EQ(gathered.rects.size(), 1u);
  EXPECT_EQ(gathered.rects[0].min, glm::ivec2(100, 100));
  struct Case {
    const char* what;
    engine::Damage world, ui;
    bool whole;
  };
  const Case at_once[] = {{"a UI change", none, small, false},
                          {"the whole screen", whole, none, false},
                          {"a frame asked whole", none, none, true}};
  for (const Case& c : at_once) {
    t += 1.0;
    EXPECT_FALSE(policy.decide(small, none, false, t).none()) << c.what;
    EXPECT_FALSE(policy.decide(c.world, c.ui, c.whole, t + 0.01).none()) << c.what;
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  t += 1.0;
  EXPECT_FALSE(policy.decide(small, none, false, t).none());
  policy.note_event(key, t);
  EXPECT_FALSE(policy.decide(small, none, false, t + 0.01).none()) << "input";
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  policy.note_event(exposed, t);
  EXPECT_TRUE(policy.decide(none, none, false, t + 0.02).full) << "exposed";
}

// Between calm frames the loop may sleep: the policy names when the next one is due, and while the
// player is about (or the UI changes) it is always now.
TEST(RedrawPolicy, NamesWhenTheNextCalmFrameIsDue) {
  const engine::Damage none;
  engine::Damage small;
  small.add(engine::PixelRect{{10, 10}, {20, 20}});
  engine::RedrawPolicy policy(10.0);
  policy.decide(none, none, false, 0.0);
  EXPECT_FALSE(policy.decide(small, none, false, 0.5).none());
  EXPECT_DOUBLE_EQ(policy.next_due(), 0.5) << "under a second since the start counts as touched";
  EXPECT_FALSE(policy.decide(small, none, false, 2.0).none());
  EXPECT_DOUBLE_EQ(policy.next_due(), 2.1) << "a calm frame drawn: the next one a period on";
  EXPECT_TRUE(policy.decide(small, none, false, 2.03).none());
  EXPECT_DOUBLE_EQ(policy.next_due(), 2.1) << "motion kept for the calm frame";
  EXPECT_FALSE(policy.decide(none, none, false, 2.1).none());
  EXPECT_TRUE(policy.decide(none, none, false, 2.15).none());
  EXPECT_DOUBLE_EQ(policy.next_due(), 2.25) << "nothing changed, still calm";
  EXPECT_FALSE(policy.decide(none, small, false, 2.16).none());
  EXPECT_DOUBLE_EQ(policy.next_due(), 2.16) << "a UI change: run on";
  engine::RedrawPolicy eager(0.0);
  eager.decide(none, none, false, 0.0);
  EXPECT_TRUE(eager.decide(none, none, false, 5.0).none());
  EXPECT_DOUBLE_EQ(eager.next_due(), 5.0) << "no calm rate: never sleeps";
}

class Damage : public render_test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (!window) return;
    camera = &ortho_camera();
    still = &shape("Still", engine::make_box(), flat({1, 0, 0}), {-2.0f, 0.0f, 0.0f});
    moving = &shape("Moving", engine::make_box(), flat({0, 0, 1}), {1.0f, 0.0f, 0.0f});
  }
  engine::Camera* camera = nullptr;
  engine::MeshRenderer* still = nullptr;
  engine::MeshRenderer* moving = nullptr;
  engine::WorldDamage damage;
};

TEST_F(Damage, AMovedMeshDamagesWhereItWasAndIsAndNothingElse) {
  const glm::ivec2 size = render_test::kSize;
  camera->set_pixel_size(size);                   // as drawing sets it
  EXPECT_TRUE(damage.update(*scene, size).full);  // the first frame is all new
  EXPECT_TRUE(damage.update(*scene, size).none());

  moving->transform().set_position({1.5f, 0.5f, 0.0f});
  const engine::Damage moved = damage.update(*scene, size);
  EXPECT_FALSE(moved.full);
  const auto px = [&](glm::vec3 world) { return glm::ivec2(glm::vec2(camera->world_to_screen_point(world))); };
  EXPECT_TRUE(covers(moved, px({1.0f, 0.0f, 0.0f})));    // where it was
  EXPECT_TRUE(covers(moved, px({1.5f, 0.5f, 0.0f})));    // where it is
  EXPECT_FALSE(covers(moved, px({-2.0f, 0.0f, 0.0f})));  // the box that stood still
  EXPECT_TRUE(damage.update(*scene, size).none());

  still->shared_material()->color = {0, 1, 0, 1};  // a new colour is a change too
  EXPECT_TRUE(covers(damage.update(*scene, size), px({-2.0f, 0.0f, 0.0f})));
  still->game_object().set_active(false);  // gone: where it was
  EXPECT_TRUE(covers(damage.update(*scene, size), px({-2.0f, 0.0f, 0.0f})));

  camera->transform().set_position({0.1f, 0.0f, -10.0f});  // every pixel moves
  EXPECT_TRUE(damage.update(*scene, size).full);
  EXPECT_TRUE(damage.update(*scene, {size.x + 1, size.y}).full);

  // While the camera moves every frame is whole, and so is the first still frame after them;
  // from the next one on, a moved box damages where it was last drawn and where it is.
  EXPECT_TRUE(damage.update(*scene, size).full);
  moving->transform().set_position({0.0f, 1.0f, 0.0f});
  camera->transform().set_position({0.2f, 0.0f, -10.0f});
  EXPECT_TRUE(damage.update(*scene, size).full);
  moving->transform().set_position({-0.5f, -1.0f, 0.0f});
  camera->transform().set_position({0.0f, 0.0f, -10.0f});
  EXPECT_TRUE(damage.update(*scene, size).full);
  EXPECT_TRUE(damage.update(*scene, size).full) << "the first still frame";
  EXPECT_TRUE(damage.update(*scene, size).none());
  moving->transform().set_position({1.0f, 0.0f, 0.0f});
  const engine::Damage after = damage.update(*scene, size);
  EXPECT_FALSE(after.full);
  EXPECT_TRUE(covers(after, px({-0.5f, -1.0f, 0.0f})));
  EXPECT_TRUE(covers(after, px({1.0f, 0.0f, 0.0f})));
  EXPECT_FALSE(covers(after, px({0.0f, 1.0f, 0.0f})));
}

// The frame after a partial redraw is the frame a whole redraw makes, sky and all.
TEST_F(Damage, RedrawingTheDamagedPixelsGivesTheWholeFrame) {
  scene->create("Sky").add_component<engine::Backdrop>(engine::SkyTheme::mega_city);
  camera->clear_flags = engine::ClearFlags::sky;
  const glm::ivec2 size = render_test::kSize;
  draw();
  damage.update(*scene, size);
  moving->transform().set_position({0.6f, -0.4f, 0.0f});
  const engine::Damage d = damage.update(*scene, size);
  ASSERT_FALSE(d.full);
  ASSERT_FALSE(d.rects.empty());
  // No swap in between: the back buffer still holds the last frame.
  for (const engine::PixelRect& r : d.rects) renderer->render(*scene, size, &r);
  const engine::Image partial = engine::read_back_buffer(size);
  const engine::Image whole = draw();
  ASSERT_EQ(partial.rgba.size(), whole.rgba.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < whole.rgba.size(); ++i) differing += partial.rgba[i] != whole.rgba[i];
  EXPECT_EQ(differing, 0u);
}

// Where the window says it keeps its back buffer, a swap leaves the last frame in it, which is
// what redrawing in place builds on.
TEST_F(Damage, AKeptBackBufferStillHoldsTheFrameAfterASwap) {
  if (!window->keeps_back_buffer()) GTEST_SKIP() << "this driver does not keep its back buffer";
  const engine::Image drawn = draw();
  window->swap();
  const engine::Image after = engine::read_back_buffer(render_test::kSize);
  EXPECT_TRUE(drawn.rgba == after.rgba);
}

}  // namespace
