// The first thing a player sees of a ride: the test track through the follow camera, with the
// red bike 0 drawn where the camera sees its frame.
#include <memory>
#include <set>

#include "engine/input/input.h"
#include "game/bike/bike_tags.h"
#include "game/scenes/test_track/test_track.h"
#include "tests/render/gl_fixture.h"

namespace {

class TestTrackView : public render_test::GlFixture {};

TEST_F(TestTrackView, TheBikeIsInViewInItsColour) {
  runtime.set_service(std::make_shared<engine::Input>());
  scene = &load([](engine::Scene& s) { game::build_test_track(s, 0); }, "test track");
  frames(30);  // the bike settles on its wheels and the camera swings round behind it
  const engine::Image image = draw();

  std::set<int> colours;
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) {
      const glm::u8vec4 p = image.pixel(x, y);
      colours.insert(p.r << 16 | p.g << 8 | p.b);
    }
  EXPECT_GT(colours.size(), 50u) << "a blank or flat frame";

  const engine::Camera* camera = engine::Camera::main(*scene);
  ASSERT_NE(camera, nullptr);
  const engine::GameObject* body = scene->find(game::bike_names::kBody);
  ASSERT_NE(body, nullptr);
  const glm::vec3 at = camera->world_to_screen_point(body->transform().position());
  ASSERT_GT(at.z, 0.0f) << "the bike is behind the camera";
  int red = 0;
  for (int dy = -10; dy <= 10; ++dy)
    for (int dx = -10; dx <= 10; ++dx) {
      const glm::ivec3 c = render_test::at_screen(image, at + glm::vec3(dx, dy, 0.0f));
      if (c.r > 140 && c.g < 90 && c.b < 90) ++red;
    }
  EXPECT_GE(red, 8) << "no red of the bike's frame around its position on screen";
}

}  // namespace
