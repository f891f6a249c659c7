// Input state fed by synthetic SDL events and by the scripted backend, one frame at a time.
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Input;
using engine::TouchPhase;

// Checks the input state one frame at a time, feeding it hand-made SDL events or calling the
// scripted methods directly. begin_frame() is the hinge: it ends the one-frame states, such as a
// key going down or a touch having ended, and what is fed afterwards belongs to the new frame. The
// builders here fill in just the event fields the tests need and leave the rest at zero. The tests
// cover keys, axes, touches, gamepads and tilt, including how several sources share one answer.
SDL_Event key_event(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// y counts down from the top of the window, as SDL reports it. which names the mouse; passing
// SDL_TOUCH_MOUSEID marks the event as made by SDL from a touch.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event mouse_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, not pixels. The default touch device only has
// to differ from SDL_MOUSE_TOUCHID, which marks a finger made up from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// For a size change SDL carries the new width and height in data1 and data2; other window events
// here leave them at zero.
SDL_Event window_event(SDL_WindowEventID id, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

TEST(InputKeys, DownHeldUpAcrossFramesAndRepeatsIgnored) {
  Input in;
  in.begin_frame();
  in.feed(key_event(SDL_KEYDOWN, SDLK_UP));
  EXPECT_TRUE(in.get_key_down(SDLK_UP));
  EXPECT_TRUE(in.get_key("up"));
  EXPECT_TRUE(in.get_key("Up"));  // names are case-insensitive

  in.begin_frame();
  // The system sends repeats while a key is held. The key stays held, but a repeat must not count
  // as a new press.
  in.feed(key_event(SDL_KEYDOWN, SDLK_UP, /*repeat=*/true));
  EXPECT_FALSE(in.get_key_down(SDLK_UP));
  EXPECT_TRUE(in.get_key(SDLK_UP));

  in.begin_frame();
  in.feed(key_event(SDL_KEYUP, SDLK_UP));
  EXPECT_TRUE(in.get_key_up("up"));
  EXPECT_FALSE(in.get_key("up"));

  // The release shows for its own frame only.
  in.begin_frame();
  EXPECT_FALSE(in.get_key_up("up"));
}

TEST(InputKeys, ScriptedPressLastsOneFrameAndNamesResolve) {
  Input in;
  EXPECT_EQ(Input::key_code("escape"), SDLK_ESCAPE);
  EXPECT_EQ(Input::key_code("Space"), SDLK_SPACE);
  EXPECT_EQ(Input::key_code("R"), SDLK_r);
  EXPECT_EQ(Input::key_name(SDLK_LEFT), "left");
  // An unknown name gives an empty result, and pressing it by name reports false.
  EXPECT_FALSE(Input::key_code("no such key"));
  EXPECT_FALSE(in.key_down("no such key"));

  in.begin_frame();
  // No release is sent: the press ends by itself at the next begin_frame, which shows it as an up
  // for that frame, and the frame after shows nothing.
  ASSERT_TRUE(in.key_press("space"));
  EXPECT_TRUE(in.get_key_down("space"));
  EXPECT_TRUE(in.get_key("space"));
  in.begin_frame();
  EXPECT_FALSE(in.get_key("space"));
  EXPECT_FALSE(in.get_key_down("space"));
  EXPECT_TRUE(in.get_key_up("space"));
  in.begin_frame();
  EXPECT_FALSE(in.get_key_up("space"));
}

TEST(InputAxes, KeysAndStickGiveRawValues) {
  struct Case {
    std::vector<const char*> keys;
    glm::vec2 stick;
    float horizontal, vertical;
  };
  // Opposite keys cancel to 0. The stick is ignored inside a dead zone of a quarter, and beyond it
  // its value passes through as it is, 0.6 staying 0.6 and not being rescaled.
  const Case cases[] = {
      {{}, {0, 0}, 0, 0},
      {{"right"}, {0, 0}, 1, 0},
      {{"a"}, {0, 0}, -1, 0},
      {{"left", "right"}, {0, 0}, 0, 0},
      {{"up"}, {0, 0}, 0, 1},
      {{"s"}, {0, 0}, 0, -1},
      {{}, {0.1f, -0.1f}, 0, 0},         // inside the dead zone
      {{}, {0.22f, 0.0f}, 0, 0},         // a worn pad's rest, still inside a quarter
      {{}, {0.6f, -0.8f}, 0.6f, -0.8f},  // stick outside it
      {{"left"}, {0.6f, 0.0f}, -1, 0},   // keys win over the stick
  };
  for (const Case& c : cases) {
    // A new Input for each case, so no key stays held from the one before.
    Input in;
    for (const char* k : c.keys) in.key_down(k);
    in.set_stick(c.stick);
    EXPECT_FLOAT_EQ(in.get_axis_raw("Horizontal"), c.horizontal) << c.keys.size();
    EXPECT_FLOAT_EQ(in.get_axis_raw("Vertical"), c.vertical);
  }
  Input in;
  in.key_down("up");
  // An axis name that is not handled reads as 0, even with a key held.
  EXPECT_EQ(in.get_axis_raw("Mouse X"), 0.0f);
}

TEST(InputTouch, MouseIsTouchZeroThroughEveryPhase) {
  Input in;
  // The height is needed to turn y over: with 360, a mouse y of 60 becomes 300 from the bottom.
  in.feed(window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360));
  in.begin_frame();
  in.feed(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 60));
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.get_touch(0).finger_id, 0);
  EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.get_touch(0).position, glm::vec2(100, 300));  // origin bottom-left
  // The reference size is twice this window, so both coordinates double.
  EXPECT_EQ(in.to_reference(in.get_touch(0).position), glm::vec2(200, 600));
  EXPECT_TRUE(in.mouse_button(0));

  in.begin_frame();
  EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Stationary);

  in.begin_frame();
  in.feed(mouse_motion(110, 50));
  EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Moved);
  // The mouse went from y 60 to 50, which is up on the screen, so after turning over the y change
  // is +10.
  EXPECT_EQ(in.get_touch(0).delta, glm::vec2(10, 10));

  in.begin_frame();
  // Checked before the release is fed: the new frame alone clears the movement.
  EXPECT_EQ(in.get_touch(0).delta, glm::vec2(0, 0));
  in.feed(mouse_button(SDL_MOUSEBUTTONUP, 110, 50));
  // The ended touch stays listed for this frame, so code that polls once a frame can see it; the
  // next begin_frame removes it.
  EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(in.mouse_button(0));

  in.begin_frame();
  EXPECT_EQ(in.touch_count(), 0);
  in.feed(mouse_motion(5, 5));  // hovering makes no touch
  EXPECT_EQ(in.touch_count(), 0);
}

TEST(InputTouch, TapWithinOneFrameShowsBeganThenEnded) {
  Input in;
  in.begin_frame();
  in.touch_down(3, {640, 360});
  // Down and up fall in the same frame. Began is shown first and Ended is put off to the next
  // frame, so code that polls once a frame misses neither.
  in.touch_up(3);
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.get_touch(0).finger_id, 3);
  EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Began);
  in.begin_frame();
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Ended);
  in.begin_frame();
  EXPECT_EQ(in.touch_count(), 0);
}

TEST(InputTouch, FingersGetSmallIdsAndSynthesisedDuplicatesAreIgnored) {
  Input in;
  in.set_window_size(1000, 500);
  in.begin_frame();
  // SDL's finger ids can be any number, so each finger is given the smallest free id: 900 becomes
  // 0 and 901 becomes 1.
  in.feed(finger(SDL_FINGERDOWN, 900, 0.1f, 0.2f));
  in.feed(finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f));
  // SDL mirrors touches as mouse events and the mouse as touches; neither may count twice.
  in.feed(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID));
  in.feed(finger(SDL_FINGERDOWN, 0, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));
  ASSERT_EQ(in.touch_count(), 2);
  EXPECT_EQ(in.get_touch(0).finger_id, 0);
  EXPECT_EQ(in.get_touch(1).finger_id, 1);
  // 0.1 of 1000 is 100 across, and 0.2 down from the top of 500 leaves 400 from the bottom.
  EXPECT_EQ(in.get_touch(0).position, glm::vec2(100, 400));

  in.begin_frame();
  in.feed(finger(SDL_FINGERUP, 900, 0.1f, 0.2f));
  // The ended touch is dropped here, which frees id 0 for the finger fed next.
  in.begin_frame();
  in.feed(finger(SDL_FINGERDOWN, 902, 0.3f, 0.3f));
  ASSERT_EQ(in.touch_count(), 2);
  // Touches are listed in order of arrival, so the index is not the id: the finger with id 1 has
  // moved up to index 0.
  EXPECT_EQ(in.get_touch(0).finger_id, 1);
  EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.get_touch(1).finger_id, 0);  // the freed id is reused
  EXPECT_EQ(in.get_touch(1).phase, TouchPhase::Began);

  // Turning it off refuses a further finger while others are down, but leaves the two already
  // there.
  in.set_multi_touch_enabled(false);
  in.feed(finger(SDL_FINGERDOWN, 903, 0.7f, 0.7f));
  EXPECT_EQ(in.touch_count(), 2);
}

TEST(InputTouch, FocusLossCancelsTouchesAndReleasesEverything) {
  Input in;
  in.begin_frame();
  in.touch_down(0, {100, 100});
  in.key_down("right");
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  in.feed(pad);
  // Moves the presses into an earlier frame, so the touch, key and button are all being held when
  // the focus goes.
  in.begin_frame();
  in.feed(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_EQ(in.touch_count(), 1);
  // Canceled and not Ended, so an interrupted touch can be told from a finger that was lifted.
  // Keys and buttons show an ordinary release.
  EXPECT_EQ(in.get_touch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(in.get_key("right"));
  EXPECT_TRUE(in.get_key_up("right"));
  EXPECT_FALSE(in.get_gamepad_button(SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(in.get_gamepad_button_up(SDL_CONTROLLER_BUTTON_A));
  EXPECT_EQ(in.get_axis_raw("Horizontal"), 0.0f);
  in.begin_frame();
  EXPECT_EQ(in.touch_count(), 0);
  in.touch_move(0, {200, 200});  // a move after the cancel starts nothing
  EXPECT_EQ(in.touch_count(), 0);
}

TEST(InputGamepad, ButtonsByIndexAndStickFromAxisEvents) {
  Input in;
  SDL_Event e{};
  in.begin_frame();
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  in.feed(e);
  EXPECT_TRUE(in.get_gamepad_button_down(SDL_CONTROLLER_BUTTON_B));
  EXPECT_FALSE(in.get_gamepad_button(SDL_CONTROLLER_BUTTON_A));
  in.begin_frame();
  EXPECT_FALSE(in.get_gamepad_button_down(SDL_CONTROLLER_BUTTON_B));
  EXPECT_TRUE(in.get_gamepad_button(SDL_CONTROLLER_BUTTON_B));
  // The event is used again with only its type changed, so the button is still B.
  e.type = SDL_CONTROLLERBUTTONUP;
  in.feed(e);
  EXPECT_TRUE(in.get_gamepad_button_up(SDL_CONTROLLER_BUTTON_B));

  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL's vertical stick axis is negative upwards, while the game's axis is positive upwards, so
  // -32767 over 32767 turns into +1.
  axis.caxis.value = -32767;  // stick pushed up
  in.feed(axis);
  EXPECT_FLOAT_EQ(in.get_axis_raw("Vertical"), 1.0f);
}

TEST(InputGamepad, TheLastDeviceUsedIsKnownForPrompts) {
  Input in;
  // The keyboard is the answer before anything has been used.
  EXPECT_EQ(in.last_device(), engine::InputDevice::keyboard);
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  in.feed(e);
  EXPECT_EQ(in.last_device(), engine::InputDevice::gamepad);
  in.touch_down(0, {100.0f, 100.0f});
  EXPECT_EQ(in.last_device(), engine::InputDevice::pointer);
  SDL_Event nudge{};
  nudge.type = SDL_CONTROLLERAXISMOTION;
  nudge.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // About 0.12 of the full range, well inside the stick's dead zone.
  nudge.caxis.value = 4000;  // a resting stick's drift is not the player picking the pad up
  in.feed(nudge);
  EXPECT_EQ(in.last_device(), engine::InputDevice::pointer);
  in.key_down("w");
  EXPECT_EQ(in.last_device(), engine::InputDevice::keyboard);
}

TEST(InputTilt, AccelerometerWhenReportedElseTiltKeys) {
  Input in;
  // With no sensor and no key the device counts as lying flat, with gravity of 1 along -z.
  EXPECT_EQ(in.acceleration(), glm::vec3(0, 0, -1));
  in.key_down("e");
  EXPECT_EQ(in.acceleration(), glm::vec3(0.5f, 0, -1));
  // Each key tilts by half of gravity to its own side, so the two together cancel, and letting go
  // of e leaves q's -0.5.
  in.key_down("q");
  EXPECT_EQ(in.acceleration(), glm::vec3(0, 0, -1));
  in.key_up("e");
  EXPECT_EQ(in.acceleration(), glm::vec3(-0.5f, 0, -1));
  EXPECT_FALSE(in.has_accelerometer());

  SDL_Event s{};
  s.type = SDL_CONTROLLERSENSORUPDATE;
  s.csensor.sensor = SDL_SENSOR_ACCEL;
  // SDL gives acceleration in metres per second squared, so the engine divides by standard
  // gravity. It also turns the axes: -0.5 on the sensor's x becomes +0.5, and 0.8 on its y becomes
  // -0.8 on z.
  s.csensor.data[0] = -SDL_STANDARD_GRAVITY * 0.5f;  // tipped to the right
  s.csensor.data[1] = SDL_STANDARD_GRAVITY * 0.8f;
  in.feed(s);
  EXPECT_TRUE(in.has_accelerometer());
  // q is still held here, yet x is +0.5 and not -0.5: once a sensor has reported, the tilt keys no
  // longer count.
  const glm::vec3 a = in.acceleration();
  EXPECT_NEAR(a.x, 0.5f, 1e-5f);
  EXPECT_NEAR(a.z, -0.8f, 1e-5f);
  EXPECT_EQ(in.orientation(), engine::ScreenOrientation::LandscapeLeft);
}

}  // namespace
