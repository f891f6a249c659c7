#include "game/scenes/menu/menu_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/services/locale_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/master_mute.h"
#include "game/audio/my_audio_settings.h"
#include "game/audio/play_sound.h"
#include "game/help/controls_overlay.h"
#include "game/menu/gui_manager.h"
#include "game/menu/menus.h"
#include "game/scenes/menu/menu_panels.h"
#include "game/ui/looks.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Scene;

/// The sound manager: menu music on its own source, voice-overs on its first child's.
void build_sound_manager(Scene& scene) {
  GameObject& manager = scene.create("SoundManager");
  auto& music = manager.add_component<engine::AudioSource>();
  auto& sounds = manager.add_component<PlaySound>();
  sounds.LoadDefaultClips();
  music.set_clip(sounds.menuSound);
  music.set_loop(true);
  GameObject& voices = scene.create("voiceOvers", &manager);
  voices.add_component<engine::AudioSource>();
  manager.add_component<MyAudioSettings>();
}

}  // namespace

void build_menu_scene(Scene& scene) {
  // A stored mute holds before the sound manager wakes and starts the menu music; the menu's
  // start shows it on the music button later.
  ApplyStoredMasterMute();
  build_sound_manager(scene);
  menu_scene::MenuWorld world = menu_scene::build_menu_world(scene);

  // The controller object carries the scene's localization library as well.
  GameObject& root = scene.create("MainMenu");
  root.add_component<Menus>();
  root.add_component<engine::services::LocaleManager>();
  MainMenu& menu = root.add_component<MainMenu>();

  GameObject& canvas_object = scene.create("MenuCanvas");
  engine::ui::rect_transform(canvas_object);
  canvas_object.add_component<engine::ui::Canvas>();

  menu.liveMenu = world.liveMenu;
  menu.liveMenuCam = world.liveMenuCam;
  menu.BikeCam = world.BikeCam;
  menu.MCamera = world.MCamera;
  menu.confettiParticle = world.confettiParticle;
  menu.garageBikes = world.garageBikes;
  for (GameObject* bike : world.Bikes) menu.Bikes.push_back(bike);

  // Keyboard browsing of the showroom's bike on the main screen.
  if (GameObject* table = world.liveMenu->find("turntable")) {
    auto& keys = world.liveMenu->add_component<GUIManager>();
    for (GameObject* bike : table->children()) keys.bikes.push_back(bike);
  }

  // Every screen exists before any is filled, so controls can name screens built after them.
  // Drawing order is this order: screens first, dialogs over them.
  const ui_kit::Kit ui(scene, ui_kit::menu_look());
  const auto screen = [&](const char* name, MainMenu::Object& field, bool shown) {
    GameObject& object = ui.fill(canvas_object, name);
    field = &object;
    object.set_active(shown);
  };
  screen("NewGamePanel", menu.NewGamePanel, true);
  screen("garagePanel", menu.garagePanel, false);
  screen("ModeSelctionPanel", menu.ModeSelctionPanel, false);
  screen("LevelSelctionPanel", menu.LevelSelctionPanel, false);
  screen("settingPanel", menu.settingPanel, false);
  screen("languageSelectionPanel", menu.languageSelectionPanel, false);
  MainMenu::Object rate_dialog;
  screen("rateDialog", rate_dialog, false);
  screen("dailyBonus", menu.dailyBonus, false);
  screen("QuitPanel", menu.QuitPanel, false);
  screen("LoadingPanel", menu.LoadingPanel, false);
  screen("congoratDialog", menu.congoratDialog, false);

  menu_scene::MenuBuild build{scene, menu, canvas_object, world, ui, rate_dialog.get()};
  menu_scene::build_main_panel(build);
  menu_scene::build_garage_panel(build);
  menu_scene::build_mode_panel(build);
  menu_scene::build_level_panel(build);
  menu_scene::build_rate_dialog(build);
  menu_scene::build_settings_panel(build);
  menu_scene::build_dialogs(build);
  // Child 11 of the main panel, after the reward notice: the way to the controls overlay.
  help::question_button(ui, *menu.NewGamePanel, {{1.0f, 0.5f}, {-48.0f, 236.0f}, {72.0f, 72.0f}},
                        help::build_controls_overlay(ui));
  menu_scene::build_consent(build);
}

}  // namespace game
