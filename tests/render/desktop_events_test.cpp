// SDL events of a desktop frame reach the UI first and the world's input only when the UI does
// not take them; they apply at the start of the frame, after input has aged.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/play/event_router.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/core/core_fixture.h"

namespace {

class DesktopEvents : public ::testing::Test, public core_test::CoreFixture {
 protected:
  DesktopEvents() {
    engine::ui::set_screen_size(1280, 720);
    input.set_window_size(1280, 720);
    scene = &empty_scene();
    auto& canvas = scene->create("Canvas");
    canvas.add_component<engine::ui::Canvas>();
    // A 200×100 button in the middle of the screen.
    auto& object = scene->create("Play", &canvas);
    engine::ui::rect_transform(object).place({0.5f, 0.5f}, {0, 0}, {200, 100});
    object.add_component<engine::ui::Image>();
    object.add_component<engine::ui::Button>().add_on_click([this] { ++clicks; });
  }

  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  void frame(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) router.push(e);
    router.apply(scene);
    frames(1);
  }

  engine::Input input;
  app::EventRouter router{input};
  engine::Scene* scene;
  int clicks = 0;
};

TEST_F(DesktopEvents, AClickOnTheUiNeverReachesTheWorld) {
  frame({mouse(SDL_MOUSEBUTTONDOWN, 640, 360)});
  EXPECT_EQ(input.touch_count(), 0);
  frame({mouse(SDL_MOUSEMOTION, 700, 380), mouse(SDL_MOUSEBUTTONUP, 700, 380)});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(input.touch_count(), 0) << "the drag and the release belong to the press the UI took";

  frame({mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.get_touch(0).finger_id, 0) << "the mouse is touch 0";
  EXPECT_EQ(input.get_touch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(input.get_touch(0).position, glm::vec2(100, 620)) << "screen points have y up";
  frame({mouse(SDL_MOUSEBUTTONUP, 100, 100)});
  EXPECT_EQ(input.get_touch(0).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(clicks, 1);
}

// Two fingers: the one on the button is the UI's, the other steers the bike; the mouse events
// SDL makes up from touches are not counted again.
TEST_F(DesktopEvents, EachFingerGoesToWhateverIsUnderIt) {
  frame({finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 12, 0.1f, 0.9f),
         mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_NEAR(input.get_touch(0).position.x, 128.0f, 0.5f);
  EXPECT_NEAR(input.get_touch(0).position.y, 72.0f, 0.5f);
  frame({finger(SDL_FINGERUP, 11, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 12, 0.2f, 0.9f)});
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.get_touch(0).phase, engine::TouchPhase::Moved);
  // The freed UI pointer is reused by the next finger without confusing the one still down.
  frame({finger(SDL_FINGERDOWN, 13, 0.52f, 0.5f), finger(SDL_FINGERUP, 13, 0.52f, 0.5f)});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(input.touch_count(), 1);
}

// Events wait for the frame: applying them ages input first, so a key pressed between frames
// is "down" in exactly the next frame and held after it.
TEST_F(DesktopEvents, KeysLandInTheNextFrameOnly) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // W steers; it never works a panel, so it reaches the game with the button on screen.
  key.key.keysym.sym = SDLK_w;
  router.push(key);
  EXPECT_FALSE(input.get_key("w")) << "nothing applies before the frame starts";
  router.apply(scene);
  EXPECT_TRUE(input.get_key_down("w"));
  EXPECT_EQ(router.pending(), 0u);
  router.apply(scene);
  EXPECT_FALSE(input.get_key_down("w"));
  EXPECT_TRUE(input.get_key("w"));

  // Losing focus ends the UI's press without a click and cancels the world's touches.
  frame({mouse(SDL_MOUSEBUTTONDOWN, 640, 360), finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f)});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  frame({focus, mouse(SDL_MOUSEBUTTONUP, 640, 360)});
  EXPECT_EQ(clicks, 0);
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.get_touch(0).phase, engine::TouchPhase::Canceled);
}

}  // namespace
