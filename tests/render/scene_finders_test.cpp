// The renderer's finders answer from the scene's registry what a walk over the whole scene would:
// cameras by depth, then by the order their objects were made, whatever order they were switched
// on in; the first light and backdrop made that are on; nothing on a hidden object.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/sky/backdrop.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::Backdrop;
using engine::Camera;
using engine::Light;

struct SceneFindersTest : ::testing::Test, core_test::CoreFixture {
  // The answers of a walk over every object, oldest first.
  static std::vector<Camera*> walked_cameras(const engine::Scene& scene) {
    std::vector<Camera*> out;
    for (Camera* c : scene.find_components<Camera>())
      if (c->enabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
  }
  template <class T>
  static T* walked_first(const engine::Scene& scene) {
    for (T* t : scene.find_components<T>())
      if (t->enabled()) return t;
    return nullptr;
  }
  static void expect_as_walked(const engine::Scene& scene, const char* when) {
    EXPECT_EQ(Camera::in_draw_order(scene), walked_cameras(scene)) << when;
    EXPECT_EQ(Light::find(scene), walked_first<Light>(scene)) << when;
    EXPECT_EQ(Backdrop::find(scene), walked_first<Backdrop>(scene)) << when;
  }
};

TEST_F(SceneFindersTest, CamerasLightsAndBackdropsAreFoundAsAWalkOfTheSceneWould) {
  auto& scene = empty_scene();
  std::vector<Camera*> cams;
  for (float depth : {1.0f, 0.0f, 1.0f, 0.0f, 5.0f}) {
    cams.push_back(&scene.create("camera").add_component<Camera>());
    cams.back()->depth = depth;
  }
  std::vector<Light*> lights;
  std::vector<Backdrop*> backdrops;
  for (int i = 0; i < 3; ++i) {
    lights.push_back(&scene.create("light").add_component<Light>());
    backdrops.push_back(&scene.create("backdrop").add_component<Backdrop>());
  }
  expect_as_walked(scene, "as made");
  EXPECT_EQ(Camera::in_draw_order(scene), (std::vector<Camera*>{cams[1], cams[3], cams[0], cams[2], cams[4]}));

  // Switched off and on again out of the order they were made in.
  cams[0]->set_enabled(false);
  lights[0]->set_enabled(false);
  backdrops[0]->game_object().set_active(false);
  expect_as_walked(scene, "the first of each off");
  EXPECT_EQ(Light::find(scene), lights[1]);
  cams[0]->set_enabled(true);
  lights[1]->set_enabled(false);
  lights[0]->set_enabled(true);
  expect_as_walked(scene, "on again in another order");
  EXPECT_EQ(Light::find(scene), lights[0]);

  // The camera looked through: the deepest tagged one, else the deepest, the oldest of equals.
  cams[4]->game_object().set_active(false);
  EXPECT_EQ(Camera::main(scene), cams[0]);
  cams[3]->game_object().set_tag("MainCamera");
  cams[1]->game_object().set_tag("MainCamera");
  EXPECT_EQ(Camera::main(scene), cams[1]);
  cams[4]->game_object().set_active(true);
  EXPECT_EQ(Camera::main(scene), cams[1]) << "deeper, but not tagged";
  cams[4]->game_object().set_tag("MainCamera");
  EXPECT_EQ(Camera::main(scene), cams[4]);
}

}  // namespace
