// How a run is interrupted or ends: pause and resume, the continue offer after a crash, the fail
// and complete panels, their buttons, and the rewarded videos for a continue or double coins.
// Every way out of the level is a scene load, so whatever must last goes to the settings store
// or the class-wide fields first.
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/links.h"
#include "game/audio/play_sound.h"
#include "game/dialogs/star_fx_controller.h"
#include "game/level/game_play_design.h"
#include "game/level/level_rules.h"
#include "game/state/keys.h"
#include "game/state/shared_state.h"
#include "game/state/store.h"

namespace game {

namespace {

constexpr int kMenuScene = 1;

void design_event(const std::string& name) { engine::services::analytics().design_event(name); }

void hide_big_banner() { engine::services::ads().hide_big_banner(); }

void show_big_banner_right() { engine::services::ads().show_big_banner(engine::services::BannerSide::right); }

void ask_for_rewarded_video() { engine::services::ads().show_rewarded(); }

void clear_run_stars() {
  state::shared.rider.Star = 0;
  GamePlayDesign::isStar.fill(false);
}

void show_text(const engine::Ref<engine::ui::Text>& text, bool shown) {
  if (text) text->game_object().set_active(shown);
}

}  // namespace

void GamePlayDesign::clear_stars_without_checkpoint() {
  if (!isCheckPointCollected) clear_run_stars();
}

void GamePlayDesign::hide_hud_for_outcome() {
  hud_held_off_ = true;
  set_shown(HUD, false);
}

// ---- pause ------------------------------------------------------------------------------------

void GamePlayDesign::LevelPause() {
  hide_hud_for_outcome();
  set_shown(LevelPausePanel, true);
  design_event("game_paused");
  // The panel slides in before the world stops.
  invoke(&GamePlayDesign::TimeScaleZero, 0.2);
}

void GamePlayDesign::TimeScaleZero() { runtime().time().time_scale = 0.0; }

void GamePlayDesign::LevelResume() {
  // A resume within the pause's 0.2 s must not let the pending stop freeze the game afterwards.
  cancel_invoke(&GamePlayDesign::TimeScaleZero);
  hud_held_off_ = false;
  set_shown(HUD, true);
  set_shown(LevelPausePanel, false);
  runtime().time().time_scale = 1.0;
}

// ---- crash, continue offer, fail ----------------------------------------------------------------

void GamePlayDesign::TryAgainPanel(float delay) { invoke(&GamePlayDesign::RetryPanel, delay); }

void GamePlayDesign::RetryPanel() { set_shown(SaveMePanel, true); }

void GamePlayDesign::LevelFail() {
  hide_hud_for_outcome();
  invoke(&GamePlayDesign::Fail, 0.0);
}

void GamePlayDesign::Fail() {
  set_shown(LevelFailPanel, true);
  show_big_banner_right();
  design_event("User_Failed_" + std::to_string(state::shared.menu.CurrentLevel));
}

// ---- complete -----------------------------------------------------------------------------------

void GamePlayDesign::LevelComplete() {
  isAdmobinMenu = true;
  hide_hud_for_outcome();
  if (PlaySound::instance) PlaySound::instance->PlayCrowdSound();
  state::keys::record_best_stars(state::store(), state::shared.menu.CurrentLevel, state::shared.rider.Star);
  set_shown(Firewoks, true);
  invoke(&GamePlayDesign::Complete, 4.0);
}

void GamePlayDesign::Complete() {
  // The reveal reads its count on its first frame, which follows this step.
  if (lvlCompleteStars)
    if (auto* reveal = lvlCompleteStars->get_component_in_children<starFxController>(true))
      reveal->ea = state::shared.rider.Star;
  set_shown(LevelCompletePanel, true);
  PlaySound::StopEffect();
  show_big_banner_right();
  design_event("User_Completed_" + std::to_string(state::shared.menu.CurrentLevel));
}

// ---- panel buttons ------------------------------------------------------------------------------

void GamePlayDesign::GameButtonDesign(std::string_view button) {
  engine::SceneManager& scenes = runtime().scenes();
  const int level = state::shared.menu.CurrentLevel;
  if (button == "home") {
    hide_big_banner();
    LevelPanel = true;
    runtime().time().time_scale = 1.0;
    scenes.load(kMenuScene);
  } else if (button == "restart") {
    hide_big_banner();
    state::shared.menu.Currentlives = rules::restart_lives(state::shared.menu.CurrentBike);
    clear_run_stars();
    isCheckPointCollected = false;
    scenes.reload();
    set_shown(LevelCompleteCam, false);
  } else if (button == "next") {
    hide_big_banner();
    engine::Store& store = state::store();
    engine::Store::Transaction hand_back(store);  // the menu reads both flags as one
    state::keys::set(store, state::keys::levelFrothCleared, level == 4 ? 1 : 0);
    const bool mode_done = level == 10 || level == 15 || level == 20 || level == 25;
    if (mode_done) engine::log::debug("next mode unlocked gameplay");
    state::keys::set(store, state::keys::nextModeUnlocked, mode_done ? 1 : 0);
    isLevelComplete = true;
    isCheckPointCollected = false;
    isStar.fill(false);
    scenes.load(kMenuScene);
  } else if (button == "continue") {
    hide_big_banner();
    ask_for_rewarded_video();
  } else if (button == "double") {
    rewardTypeDoubleCoins = true;
    show_text(totalScore, false);
    ask_for_rewarded_video();
  } else if (button == "ReviveFromLives") {
    clear_stars_without_checkpoint();
    if (state::shared.menu.Currentlives >= 1) {
      --state::shared.menu.Currentlives;
      scenes.reload();
    } else {
      set_shown(NotEnoughText, true);
    }
  } else if (button == "close") {
    if (LevelFailPanel) set_shown(LevelFailPanel->child(7), false);
  }
}

// ---- rewarded videos ----------------------------------------------------------------------------

void GamePlayDesign::RewardedVideo() { start_sequence(loadingVideo_text()); }

void GamePlayDesign::RewardedVideoComplete() {
  clear_stars_without_checkpoint();
  if (rewardTypeDoubleCoins) {
    rewardTypeDoubleCoins = false;
    engine::Store& store = state::store();
    const int doubled = 2 * state::keys::get(store, state::keys::totalRewardInLevel);
    if (totalScore) totalScore->text = std::to_string(doubled);
    state::keys::set(store, state::keys::coins, state::keys::get(store, state::keys::coins) + doubled);
    set_shown(doublecoinsButton, false);
    show_text(totalScore, true);
  } else {
    // No life is spent: the run starts again, at the checkpoint when one was passed.
    runtime().scenes().reload();
    rewardTypeDoubleCoins = false;
  }
}

void GamePlayDesign::reward() {
  set_shown(ContAndrewardVideoButton[0], true);
  set_shown(ContAndrewardVideoButton[1], false);
}

void GamePlayDesign::rewardFail() {
  if (LevelFailPanel) set_shown(LevelFailPanel->child(7), true);
}

void GamePlayDesign::RateUS() {
  engine::services::links().open(engine::services::link_settings().rating_page);
  design_event("");
}

}  // namespace game
