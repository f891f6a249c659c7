// Settings, language, quit, loading, the spin-wheel panel and the congratulation dialog.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogs/disable_dialog_after_delay.h"
#include "game/scenes/menu/pop_in.h"
#include "game/scenes/menu/menu_panels.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;

/// A dimmed full-screen dialog with a centred box and its title; returns the box.
GameObject& dialog_box(MenuBuild& b, GameObject& screen, glm::vec2 size, const std::string& title,
                       const std::string& key) {
  dimmer(b.scene, "dim", screen);
  GameObject& box = panel(b.scene, "box", screen, {{0.5f, 0.5f}, {0.0f, 0.0f}, size});
  box.add_component<PopIn>();
  label(b.scene, "title", box, {{0.5f, 1.0f}, {0.0f, -48.0f}, {size.x - 40.0f, 60.0f}}, title, 40, key);
  return box;
}

/// An animator that keeps turning its object about z.
void spinner(GameObject& object, float seconds_per_turn) {
  auto& animator = object.add_component<engine::anim::Animator>();
  engine::anim::Clip spin;
  spin.name = "spin";
  spin.duration = seconds_per_turn;
  spin.loop = true;
  spin.add_key("", engine::anim::Channel::rotation, 0.0f, glm::vec3(0.0f));
  spin.add_key("", engine::anim::Channel::rotation, seconds_per_turn, {0.0f, 0.0f, -360.0f});
  animator.add_clip(std::move(spin));
}

/// One steering choice: its button sends "control"; its check shows while it is the choice.
ui::Button& steering_choice(MenuBuild& b, GameObject& box, float x, const std::string& word, const std::string& key,
                            Shape shape, MainMenu::Object& check) {
  ui::Button& choice = button(b.scene, "control", box, {{0.5f, 0.5f}, {x, -40.0f}, {230.0f, 96.0f}},
                              {kBlue, shape, word, key, 28});
  b.dispatch(choice);
  // The chosen way stays bright with its check; the other is the one to press.
  choice.disabled_alpha = 1.0f;
  // A badge on the corner, clear of the word.
  GameObject& badge = icon(b.scene, "ControlImage", choice.game_object(), {{1.0f, 1.0f}, {-4.0f, -4.0f}, {34.0f, 34.0f}},
                           Shape::circle, ui::rgb(kWhite)).game_object();
  icon(b.scene, "check", badge, {{0.5f, 0.5f}, {}, {24.0f, 24.0f}}, Shape::check, ui::rgb(kGreen));
  check = &badge;
  return choice;
}

void build_settings(MenuBuild& b) {
  GameObject& screen = *b.menu.settingPanel;
  GameObject& box = dialog_box(b, screen, {720.0f, 480.0f}, "SETTINGS", "settings.title");

  label(b.scene, "soundLabel", box, {{0.5f, 0.5f}, {-160.0f, 100.0f}, {300.0f, 60.0f}}, "Sound", 30, "settings.sound",
        ui::TextAlign::middle_left, false);
  ui::Button& music = b.dispatch(button(b.scene, "music", box, {{0.5f, 0.5f}, {150.0f, 100.0f}, {200.0f, 88.0f}},
                                        {kGreen, Shape::count, "", ""}));
  GameObject& on = icon(b.scene, "MusicOnOffSprite0", music.game_object(), {{0.5f, 0.5f}, {}, {56.0f, 56.0f}},
                        Shape::speaker, ui::rgb(kWhite)).game_object();
  GameObject& off = icon(b.scene, "MusicOnOffSprite1", music.game_object(), {{0.5f, 0.5f}, {}, {56.0f, 56.0f}},
                         Shape::speaker_off, ui::rgb(kWhite)).game_object();
  off.set_active(false);
  b.menu.MusicOnOffSprite = {&on, &off};

  label(b.scene, "steeringLabel", box, {{0.5f, 0.5f}, {0.0f, 30.0f}, {640.0f, 40.0f}}, "Steering", 26,
        "settings.steering", ui::TextAlign::middle_center, false);
  b.menu.Handle = &steering_choice(b, box, -125.0f, "BUTTONS", "settings.buttons", Shape::arrow_left,
                                   b.menu.ControlImage[0]);
  b.menu.Gravity = &steering_choice(b, box, 125.0f, "TILT", "settings.tilt", Shape::restart, b.menu.ControlImage[1]);

  b.call(button(b.scene, "privacy", box, {{0.5f, 0.0f}, {-150.0f, 70.0f}, {250.0f, 80.0f}},
                {kGrey, Shape::lock, "PRIVACY", "menu.privacy", 24}),
         [](MainMenu& m) { m.privacy(); });
  ui::Button& close = button(b.scene, "closeSetting", box, {{0.5f, 0.0f}, {150.0f, 70.0f}, {250.0f, 80.0f}},
                             {kGreen, Shape::check, "CLOSE", "common.close", 28});
  switch_on_click(close, {b.menu.NewGamePanel.get()}, {b.menu.settingPanel.get()});
}

void build_language(MenuBuild& b) {
  GameObject& screen = *b.menu.languageSelectionPanel;
  GameObject& box = dialog_box(b, screen, {620.0f, 400.0f}, "LANGUAGE", "language.title");
  b.call(button(b.scene, "SetLanguange 1", box, {{0.5f, 0.5f}, {0.0f, 30.0f}, {420.0f, 88.0f}},
                {kBlue, Shape::count, "English", "language.english", 34}),
         [](MainMenu& m) { m.SetLanguange(1); });
  ui::Button& arabic = button(b.scene, "SetLanguange 2", box, {{0.5f, 0.5f}, {0.0f, -80.0f}, {420.0f, 88.0f}},
                              {kBlue, Shape::count, "العربية", "language.arabic", 34});
  if (auto* word = arabic.game_object().find("word"))
    if (auto* text = word->get_component<ui::Text>()) text->right_to_left = true;
  b.call(arabic, [](MainMenu& m) { m.SetLanguange(2); });
  ui::Button& close = button(b.scene, "closeLanguage", box, {{1.0f, 1.0f}, {-40.0f, -40.0f}, {56.0f, 56.0f}},
                             {kRed, Shape::cross, "", ""});
  switch_on_click(close, {}, {b.menu.languageSelectionPanel.get()});
}

void build_quit(MenuBuild& b) {
  GameObject& box = dialog_box(b, *b.menu.QuitPanel, {620.0f, 320.0f}, "QUIT GAME?", "menu.quit_title");
  label(b.scene, "message", box, {{0.5f, 0.5f}, {0.0f, 20.0f}, {560.0f, 50.0f}}, "Do you really want to quit?",
        26, "menu.quit_question", ui::TextAlign::middle_center, false);
  b.dispatch(button(b.scene, "quitYes", box, {{0.5f, 0.0f}, {-140.0f, 70.0f}, {230.0f, 88.0f}},
                    {kRed, Shape::cross, "YES", "common.yes", 32}));
  // "No" goes back to the main panel through the back flow.
  b.dispatch(button(b.scene, "back", box, {{0.5f, 0.0f}, {140.0f, 70.0f}, {230.0f, 88.0f}},
                    {kGreen, Shape::check, "NO", "common.no", 32}));
}

void build_loading(MenuBuild& b) {
  GameObject& screen = *b.menu.LoadingPanel;
  auto& back = screen.add_component<ui::Image>();
  back.shape = Shape::rect;
  back.color = ui::rgb(0x0E1118);
  back.gradient = 0.5f;
  label(b.scene, "text", screen, {{0.5f, 0.5f}, {0.0f, -90.0f}, {600.0f, 70.0f}}, "LOADING...", 44, "menu.loading");
  GameObject& ring = icon(b.scene, "spinner", screen, {{0.5f, 0.5f}, {0.0f, 40.0f}, {110.0f, 110.0f}}, Shape::ring,
                          ui::rgb(kGold)).game_object();
  auto& arc = *ring.get_component<ui::Image>();
  arc.fill_method = ui::FillMethod::radial;
  arc.set_fill_amount(0.7f);
  spinner(ring, 1.2f);
}

void build_spin_panel(MenuBuild& b) {
  GameObject& screen = *b.menu.dailyBonus;
  screen.add_component<engine::AudioSource>();
  GameObject& box = dialog_box(b, screen, {640.0f, 600.0f}, "LUCKY SPIN", "wheel.title");
  GameObject& wheel = node(b.scene, "wheel", box, {{0.5f, 0.5f}, {0.0f, -20.0f}, {380.0f, 380.0f}});
  auto& disc = wheel.add_component<ui::Image>();
  disc.shape = Shape::circle;
  disc.color = ui::rgb(0x2B3245);
  disc.outline_width = 10.0f;
  disc.outline_color = ui::rgb(kGold);
  constexpr unsigned kSlices[] = {kRed, kBlue, kGreen, 0xA55EEA, kRed, kBlue, kGreen, 0xA55EEA};
  for (int i = 0; i < 8; ++i) {
    const float angle = glm::radians(22.5f + 45.0f * i);
    const glm::vec2 at{std::cos(angle) * 120.0f, std::sin(angle) * 120.0f};
    GameObject& slice = icon(b.scene, "prize" + std::to_string(i), wheel, {{0.5f, 0.5f}, at, {64.0f, 64.0f}},
                             Shape::circle, ui::rgb(kSlices[i])).game_object();
    icon(b.scene, "coin", slice, {{0.5f, 0.5f}, {}, {40.0f, 40.0f}}, Shape::coin, ui::rgb(kGold));
  }
  icon(b.scene, "hub", wheel, {{0.5f, 0.5f}, {}, {70.0f, 70.0f}}, Shape::star, ui::rgb(kGold));
  icon(b.scene, "pointer", box, {{0.5f, 0.5f}, {0.0f, 190.0f}, {56.0f, 56.0f}}, Shape::arrow_down, ui::rgb(kWhite));
  ui::Button& close = button(b.scene, "closeSpin", box, {{1.0f, 1.0f}, {-40.0f, -40.0f}, {56.0f, 56.0f}},
                             {kRed, Shape::cross, "", ""});
  switch_on_click(close, {}, {b.menu.dailyBonus.get()});
}

void build_congratulation(MenuBuild& b) {
  GameObject& dialog = *b.menu.congoratDialog;
  ui::rect_transform(dialog).place({0.5f, 0.5f}, {0.0f, 150.0f}, {680.0f, 170.0f});
  auto& face = dialog.add_component<ui::Image>();
  face.shape = Shape::rounded_rect;
  face.color = ui::rgb(kPanel, 0.94f);
  face.gradient = 0.3f;
  face.outline_width = 4.0f;
  face.outline_color = ui::rgb(kGold);
  face.set_shadow(0.5f, 8.0f, 18.0f);
  // It only informs: touches go through to the screen below.
  face.raycast_target = false;
  icon(b.scene, "star", dialog, {{0.0f, 0.5f}, {70.0f, 0.0f}, {90.0f, 90.0f}}, Shape::star, ui::rgb(kGold));
  ui::Text& text = label(b.scene, "congoratText", dialog, {{0.5f, 0.5f}, {50.0f, 0.0f}, {540.0f, 150.0f}}, "", 30);
  text.wrap = true;
  b.menu.congoratText = &text;
  dialog.add_component<DisableDialogAfterDelay>().delay = 3.0f;
  dialog.add_component<PopIn>();
}

}  // namespace

void build_settings_panel(MenuBuild& b) {
  build_settings(b);
  build_language(b);
}

void build_dialogs(MenuBuild& b) {
  build_spin_panel(b);
  build_quit(b);
  build_loading(b);
  build_congratulation(b);
}

}  // namespace game::menu_scene
