// Settings, language, quit, loading and the congratulation dialog.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/mirror.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/master_mute.h"
#include "game/dialogs/disable_dialog_after_delay.h"
#include "game/flow/load_level_splash_script.h"
#include "game/menu/camera_view_choice.h"
#include "game/menu/desktop_settings.h"
#include "game/scenes/menu/menu_panels.h"
#include "game/scenes/menu/pop_in.h"
#include "game/ui/switch_look.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;
using namespace ui_kit;

/// A dimmed full-screen dialog with a centred box and its title; returns the box.
GameObject& dialog_box(MenuBuild& b, GameObject& screen, glm::vec2 size, const std::string& title,
                       const std::string& key) {
  // The dimmer and the box are siblings under the screen. PopIn goes on the box alone, so the
  // dimming is no part of that effect, and callers add their controls to the returned box rather
  // than to the screen.
  b.ui.dimmer(screen, "dim");
  GameObject& box =
      b.ui.panel(screen, "box", {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, size}, .title = title, .title_key = key});
  box.add_component<PopIn>();
  return box;
}

/// An animator that keeps turning its object about z.
void spinner(GameObject& object, float seconds_per_turn) {
  // The clip runs from 0 to -360 degrees. Both ends are the same orientation, so the loop restarts
  // without a visible jump. With the 1.2 seconds that build_loading passes, that averages 300
  // degrees a second.
  auto& animator = object.add_component<engine::anim::Animator>();
  engine::anim::Clip spin;
  spin.name = "spin";
  spin.duration = seconds_per_turn;
  spin.loop = true;
  spin.add_key("", engine::anim::Channel::rotation, 0.0f, glm::vec3(0.0f));
  spin.add_key("", engine::anim::Channel::rotation, seconds_per_turn, {0.0f, 0.0f, -360.0f});
  animator.add_clip(std::move(spin));
}

// The settings in two columns of rows, a label on the reading side and its control beside it.
constexpr float kLeftLabel = -395.0f, kLeftControl = -170.0f;
// All four column positions are centres measured from the middle of the box. A label is 220 wide,
// so the left labels span -505 to -285, and the 230 wide sliders at -170 begin exactly there.
// Widening either one means moving a column.
constexpr float kRightLabel = 110.0f, kRightControl = 335.0f;
// Both columns index these same heights, which keeps their rows level. The step is 80 and the
// tallest row control is 76, so a taller control needs a larger step.
constexpr float kRows[] = {150.0f, 70.0f, -10.0f, -90.0f};
// The two centres end up 176 apart. With buttons 166 wide that leaves 10 between them, so this
// value and the width in choice_button have to change together.
constexpr float kChoiceGap = 88.0f;  // a two-way choice's buttons either side of its column

/// A two-way choice's button with its check badge on the corner, clear of the word.
ui::Button& choice_button(MenuBuild& b, GameObject& box, const std::string& name, glm::vec2 at, const std::string& word,
                          const std::string& key, Shape shape, engine::Ref<GameObject>& check) {
  // Shared by the steering and camera choices. It builds the look and fills in the check reference
  // but attaches no action: the caller wires the returned button.
  ui::Button& choice = b.ui.button(box, name,
                                   {.place = {{0.5f, 0.5f}, at, {166.0f, 76.0f}},
                                    .color = kBlue,
                                    .icon = shape,
                                    .word = word,
                                    .key = key,
                                    .font_size = 22});
  // The chosen way stays bright with its check; the other is the one to press.
  choice.disabled_alpha = 1.0f;
  GameObject& badge = b.ui.image(choice.game_object(), "ControlImage",
                                 {.place = {{1.0f, 1.0f}, {-4.0f, -4.0f}, {34.0f, 34.0f}}, .shape = Shape::circle})
                          .game_object();
  b.ui.image(badge, "check", {.place = {{0.5f, 0.5f}, {}, {24.0f, 24.0f}}, .shape = Shape::check, .color = kGreen});
  // The reference is to the circle, not to the tick inside it. The tick is the circle's child, so
  // switching this one object shows or hides both.
  check = &badge;
  return choice;
}

/// One steering choice: its button sends "control"; its check shows while it is the choice.
ui::Button& steering_choice(MenuBuild& b, GameObject& box, float x, const std::string& word, const std::string& key,
                            Shape shape, MainMenu::Object& check) {
  // Both steering buttons carry the name "control", so the name alone does not tell which of them
  // was pressed. What sets the two apart here is the position, the word, the icon and the check
  // each one fills.
  return b.dispatch(choice_button(b, box, "control", {x, kRows[0]}, word, key, shape, check));
}

/// The level camera: the chase view or the side view, each button bound to SetCameraView.
void camera_view_choice(MenuBuild& b, GameObject& box, float y) {
  // The chooser sits on the box and collects both buttons and both checks by index. That index is
  // also the argument of SetCameraView, so words, shapes, buttons and checks must stay in the same
  // order: 0 is the chase view, 1 the side view.
  auto& chooser = box.add_component<CameraViewChoice>();
  const std::pair<const char*, const char*> words[] = {{"CHASE VIEW", "settings.chase_view"},
                                                       {"SIDE VIEW", "settings.side_view"}};
  const Shape shapes[] = {Shape::arrow_right, Shape::arrow_up};
  for (int i = 0; i < 2; ++i) {
    // With the column at 335 and the gap at 88, the chase button is centred at 247 and the side
    // button at 423, in line with the steering pair two rows above.
    const float x = kRightControl + (i == 0 ? -kChoiceGap : kChoiceGap);
    ui::Button& choice = choice_button(b, box, "SetCameraView " + std::to_string(i), {x, y}, words[i].first,
                                       words[i].second, shapes[i], chooser.checks[static_cast<std::size_t>(i)]);
    chooser.buttons[static_cast<std::size_t>(i)] = &choice;
    // The click handler outlives this function, so it holds a Ref and tests it before the call
    // instead of keeping a bare reference to the component. The index is copied for the same
    // reason.
    engine::Ref<CameraViewChoice> to(&chooser);
    choice.add_on_click([to, i] {
      if (to) to->SetCameraView(i);
    });
  }
}

void row_label(MenuBuild& b, GameObject& box, const std::string& name, float x, float y, const std::string& word,
               const std::string& key) {
  // Left alignment inside a fixed 220 wide area makes all labels of a column start at the same x,
  // however long the word is.
  b.ui.label(box, name,
             {.place = {{0.5f, 0.5f}, {x, y}, {220.0f, 60.0f}},
              .text = word,
              .key = key,
              .font_size = 26,
              .bold = false,
              .align = ui::TextAlign::middle_left});
}

// Builds a slider in the left column, connects it to its setter and stores it in the caller's
// field. The setter is a plain function pointer, so a DesktopSettings member passed here has to be
// static.
void volume_slider(MenuBuild& b, GameObject& box, const char* name, float y, engine::Ref<ui::Slider>& field,
                   void (*set)(int)) {
  ui::Slider& slider = b.ui.slider(box, name, {.place = {{0.5f, 0.5f}, {kLeftControl, y}, {230.0f, 44.0f}}});
  // The cast drops the fraction, so 62.9 reaches the setter as 62. The pointer is captured by
  // value because the parameter is gone by the time the slider moves.
  slider.set_on_value_changed([set](float value) { set(static_cast<int>(value)); });
  field = &slider;
}

// The panels in b.menu must exist before this runs, since settingPanel is dereferenced at once and
// NewGamePanel is bound into the close button. The rate dialog is optional.
void build_settings(MenuBuild& b) {
  GameObject& screen = *b.menu.settingPanel;
  GameObject& box = dialog_box(b, screen, {1080.0f, 580.0f}, "SETTINGS", "settings.title");
  // This component goes on the screen, not the box, and its two slider fields stay unset until the
  // volume_slider calls below fill them.
  auto& desktop = screen.add_component<DesktopSettings>();
  box.add_component<ui::MirrorInRightToLeft>();

  // Left: what is heard and the window.
  row_label(b, box, "soundLabel", kLeftLabel, kRows[0], "Sound", "settings.sound");
  ui::Button& music =
      b.dispatch(b.ui.button(box, "music", {.place = {{0.5f, 0.5f}, {kLeftControl, kRows[0]}, {130.0f, 72.0f}}}));
  // Both speaker images use the same spot on the button, so only one of them should be active at a
  // time.
  const Place sprite_at{{0.5f, 0.5f}, {}, {48.0f, 48.0f}};
  GameObject& on =
      b.ui.image(music.game_object(), "MusicOnOffSprite0", {.place = sprite_at, .shape = Shape::speaker}).game_object();
  GameObject& off =
      b.ui.image(music.game_object(), "MusicOnOffSprite1", {.place = sprite_at, .shape = Shape::speaker_off})
          .game_object();
  // The pair starts out as "on". The order in MusicOnOffSprite matters to whoever switches them:
  // index 0 is the sounding speaker, index 1 the silent one.
  off.set_active(false);
  b.menu.MusicOnOffSprite = {&on, &off};
  // The face says the state too: green while sound plays, grey while it is off.
  auto& mute_look = music.game_object().add_component<SwitchLook>();
  // SwitchLook asks whether the thing is on, while the game keeps a muted flag, hence the
  // negation. Without it the button would be green while muted.
  mute_look.is_on = [] { return !IsMasterMuted(); };
  mute_look.face = music.game_object().get_component<ui::Image>();
  mute_look.on_color = kGreen;
  mute_look.off_color = kGrey;

  row_label(b, box, "musicVolumeLabel", kLeftLabel, kRows[1], "Music", "settings.music");
  volume_slider(b, box, "SetMusicVolume", kRows[1], desktop.musicSlider, &DesktopSettings::SetMusicVolume);
  row_label(b, box, "effectsVolumeLabel", kLeftLabel, kRows[2], "Effects", "settings.effects");
  volume_slider(b, box, "SetEffectsVolume", kRows[2], desktop.effectsSlider, &DesktopSettings::SetEffectsVolume);
  row_label(b, box, "fullscreenLabel", kLeftLabel, kRows[3], "Fullscreen", "settings.fullscreen");
  // The switch takes two functions: one reads the state and the other is the click action. They
  // must belong to the same setting, or the switch would show one thing and change another.
  b.ui.switch_button(box, "ToggleFullscreen", {.place = {{0.5f, 0.5f}, {kLeftControl, kRows[3]}, {130.0f, 60.0f}}},
                     &DesktopSettings::IsFullscreen)
      .add_on_click(&DesktopSettings::ToggleFullscreen);

  // Right: how the bike is driven and seen.
  row_label(b, box, "steeringLabel", kRightLabel, kRows[0], "Steering", "settings.steering");
  // steering_choice writes the check badge straight into ControlImage, so that container must
  // already hold two entries. Entry 0 belongs to Handle and entry 1 to Gravity.
  b.menu.Handle = &steering_choice(b, box, kRightControl - kChoiceGap, "BUTTONS", "settings.buttons", Shape::arrow_left,
                                   b.menu.ControlImage[0]);
  b.menu.Gravity = &steering_choice(b, box, kRightControl + kChoiceGap, "TILT", "settings.tilt", Shape::restart,
                                    b.menu.ControlImage[1]);
  row_label(b, box, "touchControlsLabel", kRightLabel, kRows[1], "Touch buttons", "settings.touch_buttons");
  b.ui.switch_button(box, "ToggleTouchControls", {.place = {{0.5f, 0.5f}, {kRightControl, kRows[1]}, {130.0f, 60.0f}}},
                     &DesktopSettings::TouchControlsShown)
      .add_on_click(&DesktopSettings::ToggleTouchControls);
  row_label(b, box, "viewLabel", kRightLabel, kRows[2], "Camera", "settings.camera");
  camera_view_choice(b, box, kRows[2]);

  // The three bottom buttons are centred at -300, 0 and 300 and are 250 wide. That leaves 50
  // between neighbours, and the row covers 850 of the box's 1080.
  b.call(b.ui.button(box, "privacy",
                     {.place = {{0.5f, 0.0f}, {-300.0f, 64.0f}, {250.0f, 80.0f}},
                      .color = kGrey,
                      .icon = Shape::lock,
                      .word = "PRIVACY",
                      .key = "menu.privacy",
                      .font_size = 24}),
         [](MainMenu& m) { m.privacy(); });
  // The rate dialog opens on its rating box, in place of the settings.
  ui::Button& rate = b.ui.button(box, "rateDialog",
                                 {.place = {{0.5f, 0.0f}, {0.0f, 64.0f}, {250.0f, 80.0f}},
                                  .color = kGold,
                                  .icon = Shape::star,
                                  .word = "RATE",
                                  .key = "menu.rate_word",
                                  .font_size = 24});
  // The click is wired only if the rate dialog has been built by now, so it has to come before the
  // settings. Otherwise the button still appears but gets no action here.
  if (b.rateDialog) {
    GameObject* rating = b.rateDialog->find("RateUsBox");
    GameObject* thanks = b.rateDialog->find("ThanksBox");
    // The first list is switched on and the second off. Turning the thanks box off as well makes
    // the dialog open on the rating even if it was last left on the thanks.
    switch_on_click(rate, {b.rateDialog, rating}, {thanks, b.menu.settingPanel.get()});
  }
  ui::Button& close = b.ui.button(box, "closeSetting",
                                  {.place = {{0.5f, 0.0f}, {300.0f, 64.0f}, {250.0f, 80.0f}},
                                   .icon = Shape::check,
                                   .word = "CLOSE",
                                   .key = "common.close",
                                   .font_size = 28,
                                   .focus = KeyFocus::back});
  switch_on_click(close, {b.menu.NewGamePanel.get()}, {b.menu.settingPanel.get()});
}

/// The round close control in a dialog's top-right corner.
ui::Button& close_corner(MenuBuild& b, GameObject& box, const char* name) {
  // Only the look and the back role are set here. The caller must attach the closing action to the
  // returned button.
  return b.ui.button(box, name,
                     {.place = {{1.0f, 1.0f}, {-40.0f, -40.0f}, {56.0f, 56.0f}},
                      .color = kRed,
                      .icon = Shape::cross,
                      .focus = KeyFocus::back});
}

void build_language(MenuBuild& b) {
  GameObject& screen = *b.menu.languageSelectionPanel;
  GameObject& box = dialog_box(b, screen, {620.0f, 400.0f}, "LANGUAGE", "language.title");
  b.call(b.ui.button(box, "SetLanguange 1",
                     {.place = {{0.5f, 0.5f}, {0.0f, 30.0f}, {420.0f, 88.0f}},
                      .color = kBlue,
                      .word = "English",
                      .key = "language.english"}),
         [](MainMenu& m) { m.SetLanguange(1); });
  // Kept in a variable because its text needs an extra setting before the click is attached.
  ui::Button& arabic = b.ui.button(box, "SetLanguange 2",
                                   {.place = {{0.5f, 0.5f}, {0.0f, -80.0f}, {420.0f, 88.0f}},
                                    .color = kBlue,
                                    .word = "العربية",
                                    .key = "language.arabic"});
  // The flag is set on this one text, so the Arabic word is marked right-to-left even while the
  // menu is in another language. If the child or its text is not found, the step is skipped and
  // the button still works.
  if (auto* word = arabic.game_object().find("word"))
    if (auto* text = word->get_component<ui::Text>()) text->right_to_left = true;
  b.call(arabic, [](MainMenu& m) { m.SetLanguange(2); });
  // The list of things to show is empty: closing only takes this panel away and leaves whatever
  // else is on as it was.
  switch_on_click(close_corner(b, box, "closeLanguage"), {}, {b.menu.languageSelectionPanel.get()});
}

void build_quit(MenuBuild& b) {
  GameObject& box = dialog_box(b, *b.menu.QuitPanel, {620.0f, 320.0f}, "QUIT GAME?", "menu.quit_title");
  b.ui.label(box, "message",
             {.place = {{0.5f, 0.5f}, {0.0f, 20.0f}, {560.0f, 50.0f}},
              .text = "Do you really want to quit?",
              .key = "menu.quit_question",
              .font_size = 26,
              .bold = false});
  b.dispatch(b.ui.button(box, "quitYes",
                         {.place = {{0.5f, 0.0f}, {-140.0f, 70.0f}, {230.0f, 88.0f}},
                          .color = kRed,
                          .icon = Shape::cross,
                          .word = "YES",
                          .key = "common.yes",
                          .font_size = 32}));
  // "No" goes back to the main panel through the back flow.
  b.dispatch(b.ui.button(box, "back",
                         {.place = {{0.5f, 0.0f}, {140.0f, 70.0f}, {230.0f, 88.0f}},
                          .icon = Shape::check,
                          .word = "NO",
                          .key = "common.no",
                          .font_size = 32,
                          .focus = KeyFocus::back}));
}

void build_loading(MenuBuild& b) {
  GameObject& screen = *b.menu.LoadingPanel;
  // The backdrop is an image on the panel itself, not a dimmer with a box as in the other dialogs,
  // so the opaque colour hides the menu during the load.
  auto& back = screen.add_component<ui::Image>();
  back.shape = Shape::rect;
  back.color = ui::rgb(0x0E1118);
  back.gradient = 0.5f;
  b.ui.label(screen, "text",
             {.place = {{0.5f, 0.5f}, {0.0f, -90.0f}, {600.0f, 70.0f}},
              .text = "LOADING...",
              .key = "menu.loading",
              .font_size = 44});
  auto& arc =
      b.ui.image(screen, "spinner",
                 {.place = {{0.5f, 0.5f}, {0.0f, 40.0f}, {110.0f, 110.0f}}, .shape = Shape::ring, .color = kGold});
  // A radial fill of 0.7 draws 252 of the ring's 360 degrees. The gap is what makes the turning
  // visible, as a full ring in one colour would seem to stand still.
  arc.fill_method = ui::FillMethod::radial;
  arc.set_fill_amount(0.7f);
  spinner(arc.game_object(), 1.2f);
  // The panel's loader runs the level's load, its bar following the load's progress.
  auto& loader = screen.add_component<LoadLevel_splashScript>();
  loader.slider = &b.ui.bar(screen, "slider", {.place = {{0.5f, 0.5f}, {0.0f, -160.0f}, {560.0f, 22.0f}}});
}

void build_congratulation(MenuBuild& b) {
  GameObject& dialog = *b.menu.congoratDialog;
  // It only informs: touches go through to the screen below.
  b.ui.face(dialog,
            {.place = {{0.5f, 0.5f}, {0.0f, 150.0f}, {680.0f, 170.0f}},
             .color = {kPanel, 0.94f},
             .relief = {.gradient = 0.3f, .outline = 4.0f, .outline_color = kGold, .shadow = {0.5f, 8.0f, 18.0f}},
             .blocks_taps = false});
  b.ui.image(dialog, "star",
             {.place = {{0.0f, 0.5f}, {70.0f, 0.0f}, {90.0f, 90.0f}}, .shape = Shape::star, .color = kGold});
  // No text is given here. The message is written later through congoratText, so its length is
  // unknown and wrapping is turned on. The area is shifted 50 to the right to leave the left end
  // to the star.
  ui::Text& text =
      b.ui.label(dialog, "congoratText", {.place = {{0.5f, 0.5f}, {50.0f, 0.0f}, {540.0f, 150.0f}}, .font_size = 30});
  text.wrap = true;
  b.menu.congoratText = &text;
  // The dialog gets no button of its own, so this component with its delay of 3 stands in for a
  // close control.
  dialog.add_component<DisableDialogAfterDelay>().delay = 3.0f;
  dialog.add_component<PopIn>();
}

}  // namespace

// The order within is free, as the two panels do not refer to each other. The rate dialog, if
// there is one, has to be in place before this call.
void build_settings_panel(MenuBuild& b) {
  build_settings(b);
  build_language(b);
}

void build_dialogs(MenuBuild& b) {
  build_spin_panel(b);
  // This and the next two calls each fill a panel of their own that b.menu must already hold, and
  // none of them uses what another builds.
  build_quit(b);
  build_loading(b);
  build_congratulation(b);
}

}  // namespace game::menu_scene
