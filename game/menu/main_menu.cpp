// The menu controller's life: creation, enable and disable, the start sequence, the per-frame
// work, the button dispatcher, the back and quit flow, steering and master mute, the
// congratulation dialog and the outside pages.
#include "game/menu/main_menu.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/particles/particle_system.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/links.h"
#include "engine/services/social.h"
#include "game/audio/master_mute.h"
#include "game/camera/smooth_camera_2d.h"
#include "game/dialogs/disable_dialog_after_delay.h"
#include "game/menu/menu_ui.h"
#include "game/state/instance.h"
#include "game/state/keys.h"
#include "game/state/shared_state.h"
#include "game/state/store.h"

namespace game {

namespace keys = state::keys;

namespace {

/// Opens one of the build's outside addresses.
void open_link(std::string engine::services::LinkSettings::*address) {
  engine::services::links().OpenURL(engine::services::link_settings().*address);
}

}  // namespace

engine::Ref<MainMenu> MainMenu::Instance() { return state::find_instance(instance); }

void MainMenu::awake() {
  engine::services::SocialSdk& social = engine::services::social();
  if (social.IsInitialized()) social.ActivateApp();
  else social.Init([] { engine::services::social().ActivateApp(); });
}

void MainMenu::on_enable() {
  rewarded_subscription_ = engine::services::ads().subscribe_rewarded_completed([this] { RewardedVideoCompleteMenu(); },
                                                                                engine::Ref<engine::Component>(this));
}

void MainMenu::on_disable() {
  engine::services::AdService& ads = engine::services::ads();
  ads.unsubscribe(rewarded_subscription_);
  ads.hide_banner();
  ads.hide_big_banner();
  rewarded_subscription_ = 0;
}

void MainMenu::start() {
  engine::Store& store = state::store();
  // 1. The menu's banner.
  engine::services::ads().show_banner();

  // 2. Back from a level with the home button: the main panel.
  if (state::shared.level.LevelPanel) {
    engine::log::debug("level panel");
    menu_ui::show(NewGamePanel, true);
    menu_ui::show(LevelSelctionPanel, false);
    if (SmoothCamera2D::instance && !Bikes.empty()) SmoothCamera2D::instance->target = Bikes[0];
  }

  // 3. The free bike, once level 4 has been left with next.
  if (store.get_int(keys::bike(1)) == 0) {
    engine::log::debug("bike 1 is locked");
    if (keys::get(store, keys::levelFrothCleared) == 1) open_free_bike_offer();
  }

  // 4. Back from a completed level with next: the level or mode selection.
  if (state::shared.level.isLevelComplete) return_to_selection();

  // 5. Spare lives.
  SetLives();

  // 6. Nothing of the last run carries into the next one.
  state::shared.level.isStar.fill(false);
  state::shared.rider.Star = 0;
  state::shared.level.isCheckPointCollected = false;

  // 7-9. Balance, the always-owned first bike and its info panel.
  menu_ui::set_number(coinsText, keys::get(store, keys::coins));
  store.set_int(keys::bike(0), 1);
  // The info panel of the bike on show: bike 0, or the free bike while its offer is open.
  show_info_panel(bikeIndex);

  // 10-11. Settings.
  const bool tilt = keys::get(store, keys::control) == "true";
  isControl = tilt;
  apply_steering(tilt);
  restore_master_mute();

  // 12-14. Progress, hints and the camera on the first bike.
  derive_progress_and_refresh();
  start_sequence(hints());
  if (SmoothCamera2D::instance && !Bikes.empty()) SmoothCamera2D::instance->target = Bikes[0];
}

void MainMenu::update() {
  engine::Input* input = engine::Input::current();
  if (input && input->get_key_down("escape")) BackPressOPerations();
  refresh_garage_display();
}

void MainMenu::BackPressOPerations() {
  if (menu_ui::active(NewGamePanel)) {
    menu_ui::show(NewGamePanel, false);
    menu_ui::show(QuitPanel, true);
    // Not cancelled when the player leaves the quit panel quickly: the exit ad still comes.
    invoke(&MainMenu::showQuitAds, 0.2);
  } else if (menu_ui::active(QuitPanel)) {
    menu_ui::show(QuitPanel, false);
    menu_ui::show(NewGamePanel, true);
  }
}

void MainMenu::showQuitAds() { engine::services::ads().show_exit_ad(); }

void MainMenu::MainMenuButtons(const std::string& ButtonName) {
  const std::string& name = ButtonName;
  if (name == "career") {
    open_bike_selection();
  } else if (name == "garage") {
    open_garage();
  } else if (name == "setting") {
    menu_ui::show(NewGamePanel, false);
    menu_ui::show(settingPanel, true);
  } else if (name == "music") {
    toggle_master_mute();
  } else if (name == "Lback") {
    const Object first = LevelChildSelctionPanel.size() > 0 ? LevelChildSelctionPanel[0] : Object{};
    const Object second = LevelChildSelctionPanel.size() > 1 ? LevelChildSelctionPanel[1] : Object{};
    if (menu_ui::active(first)) {
      menu_ui::show(first, false);
      menu_ui::show(second, true);
    } else if (menu_ui::active(second)) {
      menu_ui::show(first, true);
      menu_ui::show(second, false);
    }
  } else if (name == "back") {
    BackPressOPerations();
  } else if (name == "control") {
    toggle_steering();
  } else if (name == "adclose") {
    // Nothing: the ad closes itself.
  } else if (name == "nextB") {
    browse(+1);
  } else if (name == "prevB") {
    browse(-1);
  } else if (name == "select") {
    select_bike();
  } else if (name == "sound") {
    BackPressOPerations();
  } else if (name == "purchase") {
    purchase();
  } else if (name == "quit") {
    menu_ui::show(NewGamePanel, false);
    menu_ui::show(QuitPanel, false);
  } else if (name == "quitYes") {
    runtime().request_quit();
  } else if (name == "close") {
    menu_ui::show(menu_ui::child(NewGamePanel, {10}), false);
  } else if (name == "reward") {
    engine::services::ads().show_rewarded();
  } else if (name == "rateUs") {
    open_link(&engine::services::LinkSettings::rating_page);
    engine::services::analytics().NewDesignEvent("Rated_from_Main_Menu");
  }
}

void MainMenu::apply_steering(bool tilt) {
  if (Handle) Handle->set_interactable(tilt);
  if (Gravity) Gravity->set_interactable(!tilt);
  menu_ui::show(ControlImage[0], !tilt);
  menu_ui::show(ControlImage[1], tilt);
  isAcceleormeter = tilt;
}

void MainMenu::toggle_steering() {
  isControl = !isControl;
  keys::set(state::store(), keys::control, isControl ? "true" : "false");
  apply_steering(isControl);
}

void MainMenu::restore_master_mute() {
  const bool muted = ApplyStoredMasterMute();
  isMusic = !muted;
  menu_ui::show(MusicOnOffSprite[0], !muted);
  menu_ui::show(MusicOnOffSprite[1], muted);
}

void MainMenu::toggle_master_mute() {
  const bool mute = isMusic;
  SetMasterMute(mute);
  menu_ui::show(MusicOnOffSprite[0], !mute);
  menu_ui::show(MusicOnOffSprite[1], mute);
  isMusic = !isMusic;
}

void MainMenu::ShowCongratulationDialog(const std::string& stringToshow) {
  if (congoratText) congoratText->text = stringToshow;
  // The auto-hide reads its delay when the dialog becomes active, so a dialog already up keeps
  // its first schedule and the 5 s set below applies from the next showing on.
  menu_ui::show(congoratDialog, true);
  if (congoratDialog)
    if (auto* autohide = congoratDialog->get_component<DisableDialogAfterDelay>()) autohide->delay = 5.0f;
  if (confettiParticle && MCamera) {
    engine::GameObject& copy = scene().instantiate(*confettiParticle, MCamera.get());
    copy.set_active(true);
    if (auto* particles = copy.get_component<engine::ParticleSystem>()) particles->play();
  }
}

void MainMenu::RateUS() { open_link(&engine::services::LinkSettings::store_page); }
void MainMenu::moreBtnClicked() { open_link(&engine::services::LinkSettings::more_games); }
void MainMenu::privacy() { open_link(&engine::services::LinkSettings::privacy_policy); }
void MainMenu::openDummyAd() { open_link(&engine::services::LinkSettings::cross_promo); }
void MainMenu::shareBtnClicked() {}

}  // namespace game
