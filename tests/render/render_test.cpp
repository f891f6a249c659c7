// What the renderer puts on screen, read back pixel by pixel under Mesa's software GL.
#include <array>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/light.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sky/backdrop.h"
#include "tests/render/gl_fixture.h"

namespace {

using render_test::at_world;
using render_test::near;

constexpr glm::ivec3 kBlack{0, 0, 0};
constexpr glm::ivec3 kRed{255, 0, 0};
constexpr glm::ivec3 kGreen{0, 255, 0};
constexpr glm::ivec3 kBlue{0, 0, 255};

class Render : public render_test::GlFixture {
 protected:
  /// The follow camera's view: 10 m back at a 36° yaw, 5 m up, looking at `target`.
  engine::Camera& follow_camera(glm::vec3 target) {
    auto& object = scene->create("Follow");
    const float yaw = glm::radians(36.0f);
    const glm::vec3 eye = target + glm::vec3(-10.0f * std::sin(yaw), 5.0f, -10.0f * std::cos(yaw));
    object.transform().set_position(eye);
    object.transform().set_rotation(glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
    auto& camera = object.add_component<engine::Camera>();
    camera.clear_flags = engine::ClearFlags::color;
    camera.clear_color = {0.0f, 0.0f, 0.0f, 1.0f};
    return camera;
  }
  static int luminance(glm::ivec3 c) { return c.r * 3 + c.g * 6 + c.b; }
};

// Side on and through the game's follow camera alike, a box shows where the camera maps it, in
// its colour, and nothing shows beside it (a mirrored view or a wrong winding blanks or moves it).
TEST_F(Render, ABoxIsDrawnWhereTheCameraSeesIt) {
  shape("Box", engine::make_box(), flat({1, 0, 0}), {1.0f, 0.0f, 0.0f});
  auto& side = ortho_camera();
  auto& follow = follow_camera({1.0f, 0.0f, 0.0f});
  for (engine::Camera* camera : {&side, &follow}) {
    SCOPED_TRACE(camera->game_object().name());
    side.set_enabled(camera == &side);
    follow.set_enabled(camera == &follow);
    const engine::Image image = draw();
    ASSERT_EQ(image.width, render_test::kSize.x);
    EXPECT_EQ(at_world(image, *camera, {1.0f, 0.0f, 0.0f}), kRed);
    EXPECT_EQ(at_world(image, *camera, {1.3f, 0.3f, -0.5f}), kRed) << "the front face";
    EXPECT_EQ(at_world(image, *camera, {-1.0f, 0.0f, 0.0f}), kBlack);
    EXPECT_EQ(at_world(image, *camera, {1.0f, 1.2f, 0.0f}), kBlack);
  }
  // x grows to the right of the screen and y upwards, as the course is laid out.
  const glm::vec3 left = side.world_to_screen_point({-1, 0, 0}), right = side.world_to_screen_point({1, 1, 0});
  EXPECT_LT(left.x, right.x);
  EXPECT_LT(left.y, right.y);
}

// A quad turned away from the camera is culled, unless its material is double-sided; one of each
// in a frame draws both kinds of mesh, the second kind's program made when first needed.
TEST_F(Render, OnlyDoubleSidedMeshesShowTheirBackFaces) {
  auto& camera = ortho_camera();
  const auto away = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
  shape("OneSided", engine::make_quad(), flat({1, 0, 0}), {-1.0f, 0.0f, 0.0f}).transform().set_rotation(away);
  auto both = flat({0, 1, 0});
  both->double_sided = true;
  shape("DoubleSided", engine::make_quad(), both, {1.0f, 0.0f, 0.0f}).transform().set_rotation(away);
  shape("Facing", engine::make_quad(), flat({0, 0, 1}), {0.0f, 1.2f, 0.0f});
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    const engine::Image image = draw();
    EXPECT_EQ(at_world(image, camera, {-1.0f, 0.0f, 0.0f}), kBlack);
    EXPECT_EQ(at_world(image, camera, {1.0f, 0.0f, 0.0f}), kGreen);
    EXPECT_EQ(at_world(image, camera, {0.0f, 1.2f, 0.0f}), kBlue);
  }
}

TEST_F(Render, NearerMeshesHideFartherOnesWhateverTheOrder) {
  auto& camera = ortho_camera();
  shape("Near", engine::make_box(), flat({0, 1, 0}), {0.0f, 0.0f, -1.0f});
  shape("Far", engine::make_box({2, 2, 1}), flat({1, 0, 0}), {0.0f, 0.0f, 1.0f});
  const engine::Image image = draw();
  EXPECT_EQ(at_world(image, camera, {0.0f, 0.0f, 0.0f}), kGreen);
  EXPECT_EQ(at_world(image, camera, {0.8f, 0.0f, 0.0f}), kRed) << "the far box shows around the near one";
}

// See-through meshes blend over what is behind them, farthest first, whatever order they were
// made in; an opaque mesh made after them is still seen through them.
TEST_F(Render, SeeThroughMeshesBlendBackToFront) {
  auto& camera = ortho_camera();
  const auto quad = engine::make_quad({2.0f, 2.0f});
  shape("Near blue", quad, flat({0, 0, 1}, 0.5f), {0.5f, 0.0f, -0.5f});
  shape("Far red", quad, flat({1, 0, 0}, 0.5f), {-0.5f, 0.0f, 0.5f});
  shape("Wall", engine::make_quad({6.0f, 3.0f}), flat({1, 1, 1}), {0.0f, 0.0f, 2.0f});
  const engine::Image image = draw();
  EXPECT_TRUE(near(at_world(image, camera, {-1.2f, 0.0f, 0.0f}), {255, 128, 128}))
      << at_world(image, camera, {-1.2f, 0.0f, 0.0f}).g;
  EXPECT_TRUE(near(at_world(image, camera, {1.2f, 0.0f, 0.0f}), {128, 128, 255}));
  // Red first, blue over it: (255,128,128) halfway to blue. The other order would read (191,64,128).
  const glm::ivec3 both = at_world(image, camera, {0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(near(both, {128, 64, 191})) << both.r << "," << both.g << "," << both.b;
  EXPECT_EQ(at_world(image, camera, {2.5f, 0.0f, 0.0f}), (glm::ivec3{255, 255, 255}));
}

TEST_F(Render, SwappingAMaterialChangesTheColourFromTheNextFrame) {
  auto& camera = ortho_camera();
  const auto red = flat({1, 0, 0});
  auto& a = shape("A", engine::make_box(), red, {-1.0f, 0.0f, 0.0f});
  auto& b = shape("B", engine::make_box(), red, {1.0f, 0.0f, 0.0f});
  EXPECT_EQ(at_world(draw(), camera, {-1, 0, 0}), kRed);

  a.set_material(flat({0, 1, 0}));
  engine::Image image = draw();
  EXPECT_EQ(at_world(image, camera, {-1, 0, 0}), kGreen);
  EXPECT_EQ(at_world(image, camera, {1, 0, 0}), kRed);

  // Changing the shared material changes every renderer holding it; a renderer's own copy only it.
  red->color = {0, 0, 1, 1};
  b.material().color = {1, 1, 0, 1};
  a.set_material(red);
  image = draw();
  EXPECT_EQ(at_world(image, camera, {-1, 0, 0}), kBlue);
  EXPECT_EQ(at_world(image, camera, {1, 0, 0}), (glm::ivec3{255, 255, 0}));
}

TEST_F(Render, ChangedGeometryIsDrawnFromTheNextFrame) {
  auto& camera = ortho_camera();
  const auto mesh = engine::make_box();
  shape("Box", mesh, flat({1, 0, 0}));
  EXPECT_EQ(at_world(draw(), camera, {0, 0, 0}), kRed);

  // The same mesh object, now a box 2 m to the right: uploaded again and culled by its new bounds.
  const auto moved = engine::make_box();
  std::vector<engine::Vertex> vertices = moved->vertices();
  for (engine::Vertex& v : vertices) v.position.x += 2.0f;
  mesh->set(vertices, moved->indices());
  const engine::Image image = draw();
  EXPECT_EQ(at_world(image, camera, {0, 0, 0}), kBlack);
  EXPECT_EQ(at_world(image, camera, {2, 0, 0}), kRed);
}

// A face square to the light shows the material's own colour; one turned away gets the fill
// alone; the course's top face reads lighter than its front, with a darker lip between.
TEST_F(Render, TheLightShadesFacesByHowTheyTurnToIt) {
  auto& camera = ortho_camera();
  auto& light_object = scene->create("Light");
  auto& light = light_object.add_component<engine::Light>();
  light.color = glm::vec3(1.0f);
  const auto white = engine::Material::make(glm::vec3(1.0f));
  shape("Box", engine::make_box(), white);

  light_object.transform().set_rotation(glm::quat(1, 0, 0, 0));  // travelling along +z, onto the front
  const glm::ivec3 lit = at_world(draw(), camera, {0, 0, 0});
  light_object.transform().set_euler_angles({0.0f, 180.0f, 0.0f});  // from behind
  const glm::ivec3 unlit = at_world(draw(), camera, {0, 0, 0});
  EXPECT_TRUE(near(lit, {255, 255, 255}, 2)) << lit.r;
  EXPECT_LT(luminance(unlit), luminance(lit) * 2 / 3);
  EXPECT_GT(luminance(unlit), 0) << "the fill keeps shadowed faces readable";

  scene->find("Box")->set_active(false);
  light_object.transform().set_euler_angles({50.0f, 30.0f, 0.0f});
  const std::vector<glm::vec2> line{{-6.0f, 0.0f}, {6.0f, 0.0f}};
  shape("Ground", engine::make_extruded_chain(line), engine::Material::make(glm::vec3(0.6f)));
  auto& follow = follow_camera({0.0f, 0.0f, 0.0f});
  camera.set_enabled(false);
  const engine::Image image = draw();
  const glm::ivec3 top = at_world(image, follow, {0.0f, 0.0f, 0.0f});
  const glm::ivec3 front = at_world(image, follow, {0.0f, -0.8f, -2.0f});
  const glm::ivec3 lip = at_world(image, follow, {0.0f, -0.06f, -2.0f});
  EXPECT_GT(luminance(top), luminance(front));
  EXPECT_GT(luminance(front), luminance(lip));
}

TEST_F(Render, EachThemeHasItsOwnSky) {
  auto& camera = ortho_camera();
  camera.clear_flags = engine::ClearFlags::sky;
  auto& backdrop = scene->create("Backdrop").add_component<engine::Backdrop>();
  std::vector<glm::ivec3> skies;
  for (auto theme : {engine::SkyTheme::warehouse, engine::SkyTheme::miami, engine::SkyTheme::mega_city,
                     engine::SkyTheme::rocky_mountain}) {
    backdrop.theme = theme;
    const engine::Image image = draw();
    const glm::u8vec4 p = image.pixel(image.width / 2, 2);
    const glm::ivec3 sky{p.r, p.g, p.b};
    EXPECT_NE(sky, kBlack) << "theme " << static_cast<int>(theme);
    for (const glm::ivec3& other : skies) EXPECT_FALSE(near(sky, other, 8)) << "theme " << static_cast<int>(theme);
    skies.push_back(sky);
  }
  backdrop.set_enabled(false);
  EXPECT_EQ(at_world(draw(), camera, {0, 0, 0}), kBlack) << "without a backdrop the clear colour shows";
}

// Cameras stacked in strips, as the course overview draws them, each far along the course from the
// others: every strip's sky is the one its camera shows drawn alone, in the first frame and again
// after every camera moved on (the skyline scrolling with it).
TEST_F(Render, EverySkyOfAFrameShowsItsOwnCamerasScenery) {
  scene->create("Backdrop").add_component<engine::Backdrop>(engine::SkyTheme::mega_city);
  constexpr int kStrips = 6;
  std::vector<engine::Camera*> cameras;
  for (int i = 0; i < kStrips; ++i) {
    engine::Camera& camera = ortho_camera();
    camera.clear_flags = engine::ClearFlags::sky;
    camera.viewport_rect = {0.0f, static_cast<float>(i) / kStrips, 1.0f, 1.0f / kStrips};
    camera.transform().set_position({40.0f * static_cast<float>(i), 0.0f, -10.0f});
    cameras.push_back(&camera);
  }
  const auto strip = [](const engine::Image& image, int i) {
    const int rows = image.height / kStrips, top = image.height - (i + 1) * rows;
    const auto begin = image.rgba.begin() + static_cast<std::ptrdiff_t>(top) * image.width * 4;
    return std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(rows) * image.width * 4);
  };
  std::vector<std::vector<std::uint8_t>> before;
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    for (engine::Camera* c : cameras)
      c->transform().set_position(c->transform().position() + glm::vec3(25.0f * frame, 0, 0));
    const engine::Image all = draw();
    for (int i = 0; i < kStrips; ++i) {
      for (int j = 0; j < kStrips; ++j) cameras[j]->set_enabled(i == j);
      EXPECT_TRUE(strip(all, i) == strip(draw(), i)) << "strip " << i;
      if (frame == 0) {
        before.push_back(strip(all, i));
      } else {
        EXPECT_TRUE(strip(all, i) != before[i]) << "strip " << i << " did not scroll";
      }
    }
    for (engine::Camera* c : cameras) c->set_enabled(true);
    EXPECT_TRUE(strip(all, 0) != strip(all, kStrips - 1)) << "the cameras see different stretches of skyline";
  }
}

TEST_F(Render, ParticlesShowWhileAliveAndStopClearsThem) {
  auto& camera = ortho_camera();
  auto& object = scene->create("Sparks");
  engine::ParticleSettings s;
  s.speed = {0.0f, 0.0f};
  s.size = {1.0f, 1.0f};
  s.lifetime = {5.0f, 5.0f};
  s.colors = {glm::vec4(1.0f, 0.8f, 0.2f, 1.0f)};
  s.additive = true;
  auto& sparks = object.add_component<engine::ParticleSystem>(s);
  EXPECT_EQ(at_world(draw(), camera, {0, 0, 0}), kBlack);
  sparks.emit(3);
  const glm::ivec3 glow = at_world(draw(), camera, {0, 0, 0});
  EXPECT_GT(glow.r, 200);
  EXPECT_EQ(renderer->stats().particles, 3);
  EXPECT_EQ(at_world(draw(), camera, {1.5f, 0, 0}), kBlack) << "a soft disc, not a screen-wide quad";
  sparks.stop(/*clear=*/true);
  EXPECT_EQ(at_world(draw(), camera, {0, 0, 0}), kBlack);
}

TEST_F(Render, MeshesOutOfViewAreNotDrawn) {
  ortho_camera();
  shape("Here", engine::make_box(), flat({1, 0, 0}));
  shape("Far away", engine::make_box(), flat({1, 0, 0}), {500.0f, 0.0f, 0.0f});
  auto& hidden = shape("Hidden", engine::make_box(), flat({1, 0, 0}));
  hidden.visible = false;
  draw();
  EXPECT_EQ(renderer->stats().meshes, 1);
}

}  // namespace

// A camera drawn over by a later one that paints every pixel of its viewport (a colour or a sky
// clear) is not drawn at all; one that only clears depth, or paints part of the picture, leaves
// the earlier camera's picture showing where it does not paint.
TEST_F(Render, ACameraPaintedOverWholeByALaterOneIsNotDrawn) {
  struct Case {
    engine::ClearFlags clear;
    glm::vec4 rect;
    bool under_drawn;
  };
  const Case cases[] = {
      {engine::ClearFlags::color, {0, 0, 1, 1}, false},
      {engine::ClearFlags::sky, {0, 0, 1, 1}, false},  // no backdrop: the sky camera clears to its colour
      {engine::ClearFlags::depth_only, {0, 0, 1, 1}, true},
      {engine::ClearFlags::nothing, {0, 0, 1, 1}, true},
      {engine::ClearFlags::color, {0, 0, 0.5f, 1}, true},
  };
  shape("Box", engine::make_box(), flat({1, 0, 0}));
  auto& under = ortho_camera();
  auto& over = ortho_camera();
  over.depth = 1.0f;
  over.clear_color = {0.0f, 1.0f, 0.0f, 1.0f};
  over.transform().set_position({100.0f, 0.0f, -10.0f});  // sees nothing but its clear
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.clear));
    over.clear_flags = c.clear;
    over.viewport_rect = c.rect;
    const engine::Image image = draw();
    EXPECT_EQ(renderer->stats().cameras, c.under_drawn ? 2 : 1);
    EXPECT_EQ(renderer->stats().meshes, c.under_drawn ? 1 : 0);
    // Right of the picture's middle, where the box is and the half-width camera does not paint.
    EXPECT_EQ(at_world(image, under, {0.4f, 0.0f, 0.0f}), c.under_drawn ? kRed : kGreen);
    EXPECT_EQ(under.pixel_size(), render_test::kSize);
  }
}
