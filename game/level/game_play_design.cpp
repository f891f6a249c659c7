/*
 * Runs a level from set-up to the running clock. On awake it picks the layout, bike, music and
 * floor, and start resets time and the countdown, then moves the bike to a recorded checkpoint.
 * After that, update reads the keys, watches for lost focus and follows StartTimer: above 0.5 the
 * countdown is on, below 0 the run is on and the clock counts. The showTimer sequence is what
 * takes StartTimer from one state to the other. Bike, rider and menu code meet it through the
 * shared state.
 */
#include "game/level/game_play_design.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "game/audio/play_sound.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/level_rules.h"
#include "game/state/instance.h"
#include "game/state/keys.h"
#include "game/state/shared_state.h"
#include "game/state/store.h"

namespace game {

void set_shown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->set_active(shown);
}

bool is_shown(const engine::Ref<engine::GameObject>& object) { return object && object->active_self(); }

engine::Ref<GamePlayDesign> GamePlayDesign::Instance() { return state::find_instance(instance); }

namespace {

void set_text(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

void enable_source(const engine::Ref<engine::AudioSource>& source, bool enabled) {
  if (source) source->set_enabled(enabled);
}

}  // namespace

// Set-up runs when the controller is created, before any frame: the chosen level, bike, floors
// and music. The newest level controller wins, so a reloaded level replaces the one it came from.
void GamePlayDesign::awake() {
  instance = this;
  isLevelComplete = false;

  // Levels count from 1 and children from 0, so level 14 uses child 13.
  const int level = state::shared.menu.CurrentLevel;
  if (LevelsToEnable) {
    if (engine::GameObject* layout = LevelsToEnable->child(static_cast<std::size_t>(level - 1)))
      layout->set_active(true);
    else engine::log::error("GamePlayDesign: the scene has no layout for level ", level);
  }

  // Level 14 opens with a cut-scene that brings in the bike at its end; a restart from a
  // checkpoint skips it and needs the bike now.
  if (level != 14) {
    bring_in_bike();
  } else if (isCheckPointCollected) {
    bring_in_bike();
    set_shown(cutscene14, false);
  } else {
    start_sequence(startCutScene());
  }

  if (level == 3) enable_source(crowdCheeringAudio, true);

  // Only the clip is chosen here; showTimer enables the source after "GO!".
  if (gameplayAudio && PlaySound::instance) {
    gameplayAudio->set_clip(PlaySound::ArabicMusic() ? PlaySound::instance->arabicSound
                                                     : PlaySound::instance->GameplaySound);
  }

  apply_floor_table(level);
  set_shown(Firewoks, false);
}

void GamePlayDesign::start() {
  // Taking over the present count keeps focus losses from before this level from pausing it.
  focus_losses_seen_ = runtime().focus_losses();
  isAdmobinMenu = false;
  LevelPanel = false;
  set_shown(LevelCompleteCam, false);
  set_shown(OriginalFlag, true);
  runtime().time().time_scale = 1.0;
  startUpdate = true;
  StartTimer = 3.0f;

  // The stored spare lives only ever go down from inside a level.
  engine::Store& store = state::store();
  // With 5 lives stored, a current count of 3 is written, while 7 or -1 leaves the 5 alone.
  if (state::shared.menu.Currentlives >= 0 &&
      state::shared.menu.Currentlives <= state::keys::get(store, state::keys::lives))
    state::keys::set(store, state::keys::lives, state::shared.menu.Currentlives);

  Player = scene().find_with_tag("OurPlayer");
  // The bike comes back one unit short of the signal and on the z = 0 line: a checkpoint at (120,
  // 4, 2) puts it at (119, 4, 0).
  if (isCheckPointCollected && Player)
    Player->transform().set_position({checkPointsPosition.x - 1.0f, checkPointsPosition.y, 0.0f});

  engine::services::analytics().design_event("User_Started_" + std::to_string(state::shared.menu.CurrentLevel));
}

namespace {
// SDL's game-controller button numbers.
constexpr int kPadNitroButton = 3;  // Y
constexpr int kPadStartButton = 6;  // Start
}  // namespace

void GamePlayDesign::pause_on_focus_loss() {
  if (runtime().focus_losses() == focus_losses_seen_) return;
  // The count is taken over even when no pause follows, so a loss during an outcome panel can't
  // pause the game later. Two losses between frames, say from 4 to 6, make one pause.
  focus_losses_seen_ = runtime().focus_losses();
  // Only a run under way: over an outcome panel, or once the rider crossed the line or fell, the
  // game waits for the player anyway.
  const bool outcome_up =
      is_shown(LevelPausePanel) || is_shown(LevelFailPanel) || is_shown(LevelCompletePanel) || is_shown(SaveMePanel);
  if (!outcome_up && !state::shared.rider.finish && !state::shared.bike.crash) LevelPause();
}

void GamePlayDesign::update() {
  const engine::Input* input = engine::Input::current();
  if (input && input->get_key("b")) {
    // Development aid: a clean view of the course while B is held.
    set_shown(HUD, false);
    engine::log::debug("_False");
  }
  // Escape, or a pad's Start, is the level's back key; N or the pad's Y burns the nitro as the HUD's
  // nitro control does.
  if (input && (input->get_key_down("n") || input->get_gamepad_button_down(kPadNitroButton))) NosButton();
  if (input && (input->get_key_down("escape") || input->get_gamepad_button_down(kPadStartButton))) {
    if (is_shown(LevelPausePanel) || is_shown(LevelFailPanel) || is_shown(LevelCompletePanel)) LevelResume();
    else LevelPause();
  }

  // Stands before the early returns below, so losing focus during the countdown pauses too.
  pause_on_focus_loss();

  if (!startUpdate) return;
  // StartTimer holds 3, 2, 1 and 0 during the countdown, then -1. At 0 neither this branch nor the
  // next one runs, which leaves the last number and "GO!" on screen before the clock starts.
  if (StartTimer > 0.5f) {
    if (TimerText) TimerText->game_object().set_active(true);
    // The countdown is started once; showTimer starts its own next steps.
    if (!threeTwoOneCalled) {
      threeTwoOneCalled = true;
      start_sequence(showTimer());
    }
    return;
  }
  if (StartTimer < 0.0f) {
    if (TimerText) TimerText->game_object().set_active(false);
    if (!hud_held_off_) set_shown(HUD, true);
    if (!state::shared.rider.finish) {
      GameStartTimer += static_cast<float>(runtime().time().delta_time);
      // At 125.7 s this gives 2 minutes and 5 seconds, and timeS becomes 125.
      minutes = static_cast<std::int32_t>(std::floor(GameStartTimer / 60.0f));
      seconds = static_cast<std::int32_t>(std::floor(GameStartTimer - 60.0f * static_cast<float>(minutes)));
      // The label is rewritten only when the whole second changes, not on each frame.
      if (const int shown = seconds + 60 * minutes; shown != clock_shown_) {
        clock_shown_ = shown;
        set_text(GameTimerText, rules::clock_text(minutes, seconds));
      }
      timeS = static_cast<float>(seconds + 60 * minutes);
    }
  }
}

// Each run shows one number and takes 1 from StartTimer. From 3, the runs show "3", "2" and "1" a
// second apart; the third leaves 0 and goes on to "GO!" 1.4 s later and the start of play 0.5 s
// after that, 4.9 s in total.
engine::Sequence GamePlayDesign::showTimer() {
  co_await engine::wait_realtime(1.0);
  set_text(TimerText, std::to_string(static_cast<int>(std::lround(StartTimer))));

  if (PlaySound::instance) {
    PlaySound& sounds = *PlaySound::instance;
    // The bands match the values 1, 2 and 3 that StartTimer takes, and the flags keep a voice from
    // playing twice.
    if (StartTimer >= 1.0f && StartTimer < 2.0f && !playedOneVo) {
      playedOneVo = true;
      PlaySound::PlayEffect(PlaySound::voicOvers, sounds.Sound1, 1.0f);
    }
    if (StartTimer >= 2.0f && StartTimer < 2.9f && !playedtwoVo) {
      playedtwoVo = true;
      PlaySound::PlayEffect(PlaySound::voicOvers, sounds.Sound2, 1.0f);
    }
    if (StartTimer >= 2.9f && !playedthreeVo) {
      playedthreeVo = true;
      PlaySound::PlayEffect(PlaySound::voicOvers, sounds.Sound3, 1.0f);
    }
  }

  StartTimer -= 1.0f;
  if (StartTimer >= 1.0f) {
    // Each number gets its own one-second wait.
    start_sequence(showTimer());
    co_return;
  }

  co_await engine::wait_realtime(1.4);
  set_text(TimerText, "GO!");
  if (PlaySound::instance) PlaySound::PlayEffect(PlaySound::voicOvers, PlaySound::instance->horn, 1.0f);

  co_await engine::wait_realtime(0.5);
  // Any value below 0 tells update that the run has begun; from then on it hides the timer text
  // and counts the time.
  StartTimer = -1.0f;
  enable_source(gameplayAudio, true);
  enable_source(crowdCheeringAudio, false);
}

engine::Sequence GamePlayDesign::startCutScene() {
  co_await engine::wait(1.0);
  if (cutscene14)
    if (auto* animator = cutscene14->get_component<engine::anim::Animator>()) animator->set_enabled(true);

  // The bike arrives 6 s after the sequence starts, and the cut-scene camera goes off only once it
  // is there.
  co_await engine::wait(5.0);
  bring_in_bike();
  set_shown(cutSceneCamera, false);
}

// A step lasts 0.1 s. The dots change every third step and the cycle repeats after twelve; step 37
// shows the failure text, step 50 clears it and step 51 ends the sequence.
engine::Sequence GamePlayDesign::loadingVideo_text() {
  int step = 0;
  while (true) {
    co_await engine::wait(0.1);
    ++step;
    if (step > 50) {
      stop_all_sequences();
      co_return;
    }
    switch (step) {
      case 1:
      case 13:
      case 25: set_loading_text(loading_text, "Loading"); break;
      case 4:
      case 16:
      case 28: set_loading_text(loading_text, "Loading."); break;
      case 7:
      case 19:
      case 31: set_loading_text(loading_text, "Loading.."); break;
      case 10:
      case 22:
      case 34: set_loading_text(loading_text, "Loading..."); break;
      case 37: set_loading_text(loading_text, "Video Not Found!"); break;
      case 50: set_loading_text(loading_text, ""); break;
      default: break;
    }
  }
}

void GamePlayDesign::set_loading_text(const engine::Ref<engine::ui::Text>& label, std::string_view text) {
  // A label that is hidden, itself or through a parent, keeps its old text.
  if (label && label->game_object().active_in_hierarchy()) label->text = std::string(text);
}

void GamePlayDesign::on_enable() {
  // The callback holds a bare pointer to this controller, so on_disable must drop the subscription
  // with the number kept here.
  rewarded_subscription_ =
      engine::services::ads().subscribe_rewarded_completed([this] { RewardedVideoComplete(); }, this);
  // While these are false, update may start the countdown and showTimer may speak each number.
  playedthreeVo = playedtwoVo = playedOneVo = false;
  threeTwoOneCalled = false;
}

void GamePlayDesign::on_disable() {
  engine::services::AdService& ads = engine::services::ads();
  ads.hide_big_banner();
  ads.unsubscribe(rewarded_subscription_);
  rewarded_subscription_ = 0;
}

void GamePlayDesign::apply_floor_table(int level) {
  // An untouched choice leaves the floors as the scene set them. Otherwise one floor at most stays
  // on, and an index that matches none hides them all.
  const rules::FloorChoice choice = rules::floor_for_level(level);
  if (choice.untouched) return;
  for (int i = 0; i < static_cast<int>(floors.size()); ++i)
    set_shown(floors[static_cast<std::size_t>(i)], i == choice.shown);
}

void GamePlayDesign::bring_in_bike() {
  if (!BikesToEnable) return;
  // Bikes count from 0, unlike levels, so CurrentBike is used as it is.
  engine::GameObject* bike = BikesToEnable->child(static_cast<std::size_t>(state::shared.menu.CurrentBike));
  if (!bike) {
    engine::log::error("GamePlayDesign: the scene has no bike ", state::shared.menu.CurrentBike);
    return;
  }
  bike->set_active(true);
  // Taken out of BikesToEnable, so the look-up by position has to come before this.
  bike->set_parent(nullptr, true);
  // The rider body reads `Player` when it starts; on the level-14 cut-scene the bike starts
  // only now, long after the controller's own lookup.
  Player = bike;
}

// Null when nothing carries the tag or the tagged object has no Motorcycle_Controller, so callers
// must test the result.
Motorcycle_Controller* GamePlayDesign::live_bike() const {
  engine::GameObject* bike = scene().find_with_tag("OurPlayer");
  return bike ? bike->get_component<Motorcycle_Controller>() : nullptr;
}

}  // namespace game
