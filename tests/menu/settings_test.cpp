// The settings a desktop player expects: the volume sliders (stored, heard, restored with the
// next menu), the sound switch that shows its state, fullscreen through the window service, and
// the switch that hides the on-screen driving buttons.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/window_control.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/audio/volume_settings.h"
#include "game/ui/palette.h"
#include "game/ui/switch_look.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuFixture;

// The helpers look a control up by name again on each call and keep no pointer, so a test can
// start the menu a second time and read the new one through the same calls.
class SettingsTest : public MenuFixture {
 public:
  // The name must exist in the scene. Hidden objects are found too: the overlay test below asks
  // for controlsOverlay while it is not shown.
  engine::GameObject& control(const char* name) {
    engine::GameObject* o = scene().find(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  engine::ui::Slider& slider(const char* name) { return *control(name).get_component<engine::ui::Slider>(); }
  /// Presses and lets go at `share` of the control's width, as a finger would.
  void press_along(const char* name, float share) {
    // The rect is in screen coordinates, so a share of 0 is the left edge and 1 the right edge;
    // 0.25 on a control 200 wide lands 50 in from the left, at mid-height.
    const engine::ui::Rect r = engine::ui::rect_transform(control(name)).screen_rect();
    const glm::vec2 at{r.min.x + share * r.size().x, r.center().y};
    engine::ui::handle_pointer(scene(), 1, engine::ui::PointerPhase::down, at);
    engine::ui::handle_pointer(scene(), 1, engine::ui::PointerPhase::up, at);
    // Down and up share one point, so this is a tap and not a drag; the frame passes before the
    // caller reads what the tap changed.
    frames(1);
  }
  // Reads what the switch draws, not what is stored, so a test can hold the two against each
  // other.
  bool looks_on(const char* name) { return control(name).get_component<game::ui_kit::SwitchLook>()->shown_on(); }
  engine::AudioSystem& audio() { return *runtime.service<engine::AudioSystem>(); }
};

TEST_F(SettingsTest, VolumeSlidersStoreTheirValueTheMixFollowsAndTheNextMenuShowsIt) {
  start_menu();
  click("setting");
  frames(1);
  EXPECT_FLOAT_EQ(slider("SetMusicVolume").value(), 100.0f) << "a fresh install plays at full volume";
  // Full volume on the slider means the music bus stands at its own BusLevel, with no gain taken
  // off.
  EXPECT_FLOAT_EQ(audio().bus_volume(engine::AudioBus::music), game::BusLevel(game::VolumeKind::music));

  // A quarter of the width should store about 25. The press lands on a screen position, hence the
  // tolerance of 1; the mix is worked out from the value really stored, so it can be held to 1e-5.
  press_along("SetMusicVolume", 0.25f);
  EXPECT_NEAR(stored("MusicVolume"), 25, 1);
  EXPECT_NEAR(audio().bus_volume(engine::AudioBus::music),
              game::BusLevel(game::VolumeKind::music) * game::VolumeGain(stored("MusicVolume")), 1e-5f);
  press_along("SetEffectsVolume", 0.0f);
  EXPECT_EQ(stored("EffectsVolume"), 0);
  EXPECT_FLOAT_EQ(audio().bus_volume(engine::AudioBus::effects), 0.0f);
  EXPECT_GT(stored("MusicVolume"), 0) << "each slider keeps to its own setting";

  // The next menu restores both, on the sliders and in the mix.
  audio().set_bus_volume(engine::AudioBus::music, 1.0f);
  // The bus has just been put to 1 by hand, so the quieter mix of the first menu is no longer
  // there, and the level read below has to come from the stored setting.
  start_menu();
  click("setting");
  frames(1);
  EXPECT_FLOAT_EQ(slider("SetMusicVolume").value(), static_cast<float>(stored("MusicVolume")));
  EXPECT_FLOAT_EQ(slider("SetEffectsVolume").value(), 0.0f);
  EXPECT_LT(audio().bus_volume(engine::AudioBus::music), game::BusLevel(game::VolumeKind::music));
}

TEST_F(SettingsTest, SwitchesShowWhatTheyControl) {
  start_menu();
  click("setting");
  frames(1);
  // Alpha is left out of the colour checks: both sides are cut down to vec3 before they are
  // compared.
  auto face = [&](const char* name) { return control(name).get_component<engine::ui::Image>()->color; };
  const glm::vec4 green = engine::ui::rgb(game::ui_kit::kGreen), grey = engine::ui::rgb(game::ui_kit::kGrey);

  EXPECT_TRUE(looks_on("music"));
  EXPECT_EQ(glm::vec3(face("music")), glm::vec3(green));
  click("music");
  frames(1);
  // The stored flag runs opposite to the look: 1 means muted, so the switch is off while the
  // setting is 1.
  EXPECT_EQ(stored("music"), 1);
  EXPECT_FALSE(looks_on("music")) << "muted, the sound switch no longer looks on";
  EXPECT_EQ(glm::vec3(face("music")), glm::vec3(grey));
  click("music");
  frames(1);
  EXPECT_TRUE(looks_on("music"));

  EXPECT_TRUE(looks_on("ToggleTouchControls"));
  click("ToggleTouchControls");
  frames(1);
  // Inverted in the same way: the setting says hide, the switch says show, so 1 goes with a switch
  // that looks off.
  EXPECT_EQ(stored("HideTouchControls"), 1);
  EXPECT_FALSE(looks_on("ToggleTouchControls"));
}

TEST_F(SettingsTest, FullscreenAsksTheWindowAndShowsItsAnswer) {
  // The service and its callback are in place before the menu starts, so the switch has a window
  // to ask from its first frame.
  auto& window = runtime.set_service(std::make_shared<engine::WindowControl>());
  std::vector<bool> asked;
  // Captured by reference, so setting it later changes the window's answer without attaching
  // again.
  bool refuse = false;
  window.attach(
      [&](bool fullscreen) {
        asked.push_back(fullscreen);
        // The callback returns the state the window ends up in, not whether it obeyed: asked for
        // true while refusing, it answers false.
        return refuse ? !fullscreen : fullscreen;
      },
      false);
  start_menu();
  click("setting");
  frames(1);
  EXPECT_FALSE(looks_on("ToggleFullscreen"));
  click("ToggleFullscreen");
  frames(1);
  // Comparing the whole list also proves that one click asks once, and that starting the menu
  // asked for nothing.
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_TRUE(looks_on("ToggleFullscreen"));
  EXPECT_EQ(stored("WindowFullscreen"), 1);

  // F11 left fullscreen behind the game's back: the switch follows the window.
  window.window_changed(false);
  frames(1);
  EXPECT_FALSE(looks_on("ToggleFullscreen"));

  refuse = true;  // a window manager that will not go fullscreen
  click("ToggleFullscreen");
  frames(1);
  EXPECT_FALSE(looks_on("ToggleFullscreen"));
  // The click asked for true and the window answered false; the answer is what gets stored.
  EXPECT_EQ(stored("WindowFullscreen"), 0);
}

TEST_F(SettingsTest, ControlsOverlayOpensByF1AndTheQuestionControlAndCloses) {
  start_menu();
  // Uses the state in the hierarchy, so the overlay also counts as hidden when a parent of it is
  // inactive.
  auto overlay_shown = [&] { return control("controlsOverlay").active_in_hierarchy(); };
  EXPECT_FALSE(overlay_shown());
  press({"f1"});
  EXPECT_TRUE(overlay_shown());
  EXPECT_TRUE(can_click("HideControls"));
  // Opened by a key, the keyboard's column is the one that stands out.
  const auto colour = [&](const char* cell) { return control(cell).get_component<engine::ui::Text>()->color; };
  // White marks the column that stands out. The last number in a cell's name is its column: 1 is
  // the keyboard's, 3 the one for mouse and touch.
  EXPECT_EQ(colour("row 0 1"), engine::ui::rgb(0xFFFFFF));
  EXPECT_NE(colour("row 0 2"), engine::ui::rgb(0xFFFFFF));
  press({"f1"});
  EXPECT_FALSE(overlay_shown()) << "F1 again closes it";

  // The touch has to come before the overlay opens, because the column is picked by the device
  // used last.
  input->touch_down(0, {20.0f, 20.0f});  // a finger was the last thing used
  input->touch_up(0);
  click("ShowControls");
  frames(1);
  EXPECT_TRUE(overlay_shown()) << "the main panel's ? opens it";
  EXPECT_EQ(colour("row 0 3"), engine::ui::rgb(0xFFFFFF)) << "then the mouse and touch column stands out";
  EXPECT_NE(colour("row 0 1"), engine::ui::rgb(0xFFFFFF));
  click("HideControls");
  frames(1);
  EXPECT_FALSE(overlay_shown());
  // Closing must also give the main panel back its input, not just hide the overlay.
  EXPECT_TRUE(can_click("career"));
}

TEST_F(SettingsTest, PanelsWhoseOrderCarriesMeaningMirrorInArabic) {
  game::MainMenu& menu = start_menu();
  click("setting");
  seconds(0.5);  // past the panel's pop-in
  // Centres are compared, so the widths of a label and its control do not matter.
  auto x = [&](const char* name) { return engine::ui::rect_transform(control(name)).screen_rect().center().x; };
  const struct {
    const char* before;  // on the left in English
    const char* after;
  } pairs[] = {
      {"soundLabel", "music"}, {"musicVolumeLabel", "SetMusicVolume"}, {"steeringLabel", "ToggleTouchControls"}};
  for (const auto& p : pairs) EXPECT_LT(x(p.before), x(p.after)) << p.before;
  // Kept from the English layout as the reference for both the mirrored place and the way back.
  const float slider_x = x("SetMusicVolume");

  menu.SetLanguange(2);
  menu.settingPanel->set_active(true);
  seconds(0.5);
  for (const auto& p : pairs) EXPECT_GT(x(p.before), x(p.after)) << p.before << " reads from the right in Arabic";
  // On a screen 1280 wide a mirrored centre is 1280 minus the old one: 800 would become 480, the
  // same distance from the middle at 640.
  EXPECT_NEAR(x("SetMusicVolume"), 1280.0f - slider_x, 1.0f) << "mirrored across the middle";
  menu.garagePanel->set_active(true);
  frames(1);
  EXPECT_GT(x("garageHome"), 640.0f) << "the garage's home control moves to the right";
  EXPECT_GT(x("prevB"), x("nextB")) << "and its arrows swap";

  menu.SetLanguange(1);
  menu.settingPanel->set_active(true);
  seconds(0.5);
  EXPECT_NEAR(x("SetMusicVolume"), slider_x, 1.0f) << "and back in English";
  EXPECT_LT(x("garageHome"), 640.0f);
  EXPECT_LT(x("prevB"), x("nextB"));
}

TEST_F(SettingsTest, SwitchWordsStayClearOfTheKnobInEveryLanguage) {
  game::MainMenu& menu = start_menu();
  for (int language : {1, 2}) {
    menu.SetLanguange(language);
    menu.settingPanel->set_active(true);
    seconds(0.5);
    for (const char* name : {"ToggleFullscreen", "ToggleTouchControls"}) {  // one off, one on
      SCOPED_TRACE(std::string(name) + " in language " + std::to_string(language));
      engine::GameObject& control_object = control(name);
      const engine::ui::Rect knob = engine::ui::rect_transform(*control_object.find("knob")).screen_rect();
      engine::GameObject& word_object = *control_object.find("word");
      const engine::ui::Rect word = engine::ui::rect_transform(word_object).screen_rect();
      // The side is measured rather than assumed, since both the switch's state and the language
      // can change it; the word then has to end before the knob or begin after it.
      const bool knob_right = knob.center().x > word.center().x;
      EXPECT_TRUE(knob_right ? word.max.x <= knob.min.x : word.min.x >= knob.max.x)
          << "the word's place is beside the knob";
      const auto& lines = word_object.get_component<engine::ui::Text>()->layout();
      // One line means the word did not wrap. The check is fatal because lines[0] is read next.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_LE(static_cast<float>(lines[0].pixels.x), word.size().x + 1.0f) << "and the word fits in it";
    }
  }
}

}  // namespace
