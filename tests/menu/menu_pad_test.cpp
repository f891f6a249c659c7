// A player with only a game pad: SDL's virtual controller stands in for the device, its events
// reach the game through the desktop's event router exactly as a real pad's do.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/play/event_router.h"
#include "tests/menu/menu_fixture.h"

namespace {

class MenuPadTest : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device_, 0) << SDL_GetError();
    input->open_gamepads();
    joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    ASSERT_NE(joystick_, nullptr);
    runtime.set_input_hook([this] { router_.apply(runtime.active_scene()); });
    pump();
  }
  void TearDown() override {
    runtime.set_input_hook({});
    if (device_ >= 0 && SDL_JoystickIsVirtual(device_)) SDL_JoystickDetachVirtual(device_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }
  /// Hands SDL's pending events to the router; the next frame applies them.
  void pump() {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) router_.push(e);
  }
  /// A press and release of `button`, a frame each, then a few frames for the screen to settle.
  void tap(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, 1);
    pump();
    frames(1);
    SDL_JoystickSetVirtualButton(joystick_, button, 0);
    pump();
    frames(3);
  }

  app::EventRouter router_{*input};
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(MenuPadTest, APadAloneWalksFromTheMainPanelToTheLevelListAndBack) {
  game::MainMenu& menu = start_menu();
  tap(SDL_CONTROLLER_BUTTON_A);  // shows the focus on PLAY
  EXPECT_TRUE(shown(menu.NewGamePanel));
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(shown(menu.garagePanel));
  tap(SDL_CONTROLLER_BUTTON_A);  // the focus is on SELECT
  ASSERT_TRUE(shown(menu.ModeSelctionPanel));
  tap(SDL_CONTROLLER_BUTTON_A);  // the first mode
  ASSERT_TRUE(shown(menu.LevelSelctionPanel));
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(shown(menu.ModeSelctionPanel)) << "B presses the screen's back arrow";
  EXPECT_FALSE(shown(menu.LevelSelctionPanel));
}

TEST_F(MenuPadTest, PullingThePadOutLetsGoOfEverythingItHeld) {
  start_menu();
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, 1);  // the throttle button
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  pump();
  frames(1);
  ASSERT_TRUE(input->get_gamepad_button(SDL_CONTROLLER_BUTTON_X));
  ASSERT_GT(input->get_axis_raw("Horizontal"), 0.5f);

  SDL_JoystickDetachVirtual(device_);
  device_ = -1;
  pump();
  frames(1);
  EXPECT_FALSE(input->get_gamepad_button(SDL_CONTROLLER_BUTTON_X)) << "no throttle stuck on";
  EXPECT_EQ(input->get_axis_raw("Horizontal"), 0.0f);
  EXPECT_EQ(input->gamepad_count(), 0);
}

}  // namespace
