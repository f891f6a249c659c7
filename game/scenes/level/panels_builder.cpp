#include "game/scenes/level/panels_builder.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/services/ads.h"
#include "game/dialogs/disable_dialog_after_delay.h"
#include "game/dialogs/star_fx_controller.h"
#include "game/level/retry_to_continue.h"
#include "game/menu/main_menu.h"
#include "game/scenes/level/level_fx.h"
#include "game/scenes/level/level_ui.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Shape;
using engine::ui::TextAlign;
using namespace level_ui;
using Controller = engine::Ref<GamePlayDesign>;

// Panels come in with a short scale-up on the real clock, since the pause stops game time.
engine::anim::Animator& intro(GameObject& card) {
  auto& animator = card.add_component<engine::anim::Animator>();
  animator.unscaled_time = true;
  animator.add_clip(engine::anim::scale_clip("in", {{0.0f, 0.85f}, {0.2f, 1.0f}}));
  return animator;
}

void dispatch(engine::ui::Button& b, Controller c) {
  b.bind_dispatcher([c](const std::string& name) {
    if (c) c->GameButtonDesign(name);
  });
}

void on_click(engine::ui::Button& b, Controller c, void (GamePlayDesign::*op)()) {
  b.add_on_click([c, op] {
    if (c) (c.get()->*op)();
  });
}

// A video-reward button: asks for the video through the dispatcher, runs the waiting text, and
// shows the fail panel's notice at once when no video can be had.
void video_button(engine::ui::Button& b, Controller c) {
  dispatch(b, c);
  on_click(b, c, &GamePlayDesign::RewardedVideo);
  b.add_on_click([c] {
    if (c && !engine::services::ads().rewarded_ready()) c->rewardFail();
  });
}

GameObject& screen(engine::Scene& scene, GameObject& canvas, const char* name) {
  GameObject& root = fill(scene, canvas, name);
  dimmer(scene, root, "shade");
  root.set_active(false);
  return root;
}

void build_pause(engine::Scene& scene, GameObject& canvas, GamePlayDesign& c, Controller ref) {
  GameObject& root = screen(scene, canvas, "LevelPausePanel");
  GameObject& card = panel(scene, root, "card", "PAUSED", {{0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 370.0f}}, "level.pause_title");
  intro(card);
  on_click(button(scene, card, "LevelResume", "RESUME", Shape::play, kGreen, {{0.5f, 0.5f}, {0.0f, 30.0f}, {460.0f, 96.0f}}, "level.resume"),
           ref, &GamePlayDesign::LevelResume);
  dispatch(button(scene, card, "restart", "RESTART", Shape::restart, kBlue, {{0.5f, 0.5f}, {-117.0f, -88.0f}, {226.0f, 96.0f}}, "level.restart"),
           ref);
  dispatch(button(scene, card, "home", "HOME", Shape::home, kBlue, {{0.5f, 0.5f}, {117.0f, -88.0f}, {226.0f, 96.0f}}, "level.home"), ref);
  c.LevelPausePanel = root;
}

void build_save_me(engine::Scene& scene, GameObject& canvas, GamePlayDesign& c, Controller ref) {
  GameObject& root = fill(scene, canvas, "SaveMePanel");
  root.set_active(false);
  // No shade: the crash stays in view under the offer.
  GameObject& card = panel(scene, root, "card", "SAVE ME!", {{0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 500.0f}}, "level.save_me");
  auto& in = intro(card);
  // The offer swaps its "getting ready" note for the continue button once it is in.
  in.find_clip("in")->add_event(0.2f, [ref] {
    if (ref) ref->reward();
  });

  image(scene, card, "ringBack", Shape::ring, kWhite, {{0.5f, 0.5f}, {0.0f, 40.0f}, {190.0f, 190.0f}}, 0.15f);
  auto& ring = image(scene, card, "waitSpiner", Shape::ring, kGold, {{0.5f, 0.5f}, {0.0f, 40.0f}, {190.0f, 190.0f}});
  ring.fill_method = engine::ui::FillMethod::radial;
  ring.fill_origin = engine::ui::FillOrigin::top;
  auto& seconds = label(scene, card, "timerText", "", 72, {{0.5f, 0.5f}, {0.0f, 40.0f}, {160.0f, 100.0f}});
  auto& tap = label(scene, card, "tapToCouninte", "TAP TO CONTINUE", 30, {{0.5f, 0.5f}, {0.0f, 40.0f}, {440.0f, 60.0f}},
                    kGold);
  tap.localization_key = "level.tap_to_continue";
  tap.game_object().set_active(false);

  auto& go = button(scene, card, "continue", "CONTINUE", Shape::video, kGreen, {{0.5f, 0.0f}, {0.0f, 130.0f}, {400.0f, 96.0f}}, "level.continue");
  video_button(go, ref);
  go.game_object().set_active(false);
  GameObject& readying = node(scene, card, "videoReadying", {{0.5f, 0.0f}, {0.0f, 130.0f}, {400.0f, 96.0f}});
  label(scene, readying, "caption", "GETTING A VIDEO READY", 26, {{0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 60.0f}}, kMuted)
      .localization_key = "level.getting_video";

  auto& skip = button(scene, card, "DisablePanel", "NO THANKS", Shape::cross, kRed, {{0.5f, 0.0f}, {0.0f, 44.0f}, {260.0f, 64.0f}},
                     "level.no_thanks");

  auto& countdown = root.add_component<RetryToCountinue>();
  // Long enough that the whole 4.1 s of the emptying ring is seen after a moment of full ring.
  countdown.StartTimer = 6.0f;
  countdown.waitSpiner = ring;
  countdown.timerText = seconds;
  countdown.tapToCouninte = tap.game_object();
  engine::Ref<RetryToCountinue> countdown_ref(countdown);
  skip.add_on_click([countdown_ref] {
    if (countdown_ref) countdown_ref->DisablePanel();
  });

  c.SaveMePanel = root;
  c.ContAndrewardVideoButton = {go.game_object(), readying};
}

void build_fail(engine::Scene& scene, GameObject& canvas, GamePlayDesign& c, Controller ref) {
  // Children by position: 0 shade, 1 card, 2 revive, 3 continue, 4 restart, 5 home, 6 no-lives
  // notice, 7 video notice.
  GameObject& root = screen(scene, canvas, "LevelFailPanel");
  GameObject& card = panel(scene, root, "card", "LEVEL FAILED", {{0.5f, 0.5f}, {0.0f, -10.0f}, {600.0f, 420.0f}}, "level.fail_title");
  intro(card);
  label(scene, card, "subtitle", "Watch a video to continue", 24, {{0.5f, 1.0f}, {0.0f, -96.0f}, {540.0f, 40.0f}},
        kMuted, false)
      .localization_key = "level.continue_video";

  auto& revive = button(scene, root, "ReviveFromLives", "REVIVE", Shape::heart, kRed, {{0.5f, 0.5f}, {-130.0f, 30.0f}, {250.0f, 96.0f}},
                        "level.revive_short");
  dispatch(revive, ref);
  label(scene, revive.game_object(), "lives", "x" + std::to_string(MainMenu::Currentlives), 22,
        {{1.0f, 1.0f}, {-26.0f, -18.0f}, {60.0f, 30.0f}}, kGold);
  video_button(button(scene, root, "continue", "CONTINUE", Shape::video, kGreen, {{0.5f, 0.5f}, {130.0f, 30.0f}, {250.0f, 96.0f}}, "level.continue"),
               ref);
  dispatch(button(scene, root, "restart", "RESTART", Shape::restart, kBlue, {{0.5f, 0.5f}, {-130.0f, -95.0f}, {250.0f, 96.0f}}, "level.restart"),
           ref);
  dispatch(button(scene, root, "home", "HOME", Shape::home, kBlue, {{0.5f, 0.5f}, {130.0f, -95.0f}, {250.0f, 96.0f}}, "level.home"), ref);

  GameObject& no_lives = node(scene, root, "NotEnoughText", {{0.5f, 0.5f}, {0.0f, -185.0f}, {520.0f, 56.0f}});
  auto& no_lives_back = no_lives.add_component<engine::ui::Image>();
  no_lives_back.shape = Shape::rounded_rect;
  no_lives_back.corner_radius = 28.0f;
  no_lives_back.color = engine::ui::rgb(kRed, 0.9f);
  no_lives_back.raycast_target = false;
  label(scene, no_lives, "caption", "NOT ENOUGH LIVES", 28, {{0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 50.0f}})
      .localization_key = "level.not_enough_lives";
  no_lives.add_component<DisableDialogAfterDelay>().delay = 2.5f;
  no_lives.set_active(false);

  GameObject& notice = panel(scene, root, "videoNotice", "NO VIDEO", {{0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 300.0f}}, "level.no_video");
  auto& why = label(scene, notice, "caption", "No video is available right now. Please try again later.", 24,
                    {{0.5f, 0.5f}, {0.0f, 10.0f}, {420.0f, 90.0f}}, kMuted, false);
  why.wrap = true;
  why.localization_key = "level.video_notice";
  dispatch(button(scene, notice, "close", "OK", Shape::check, kBlue, {{0.5f, 0.0f}, {0.0f, 64.0f}, {200.0f, 88.0f}}, "common.ok"), ref);
  notice.set_active(false);

  c.LevelFailPanel = root;
  c.NotEnoughText = no_lives;
}

void build_complete(engine::Scene& scene, GameObject& canvas, GamePlayDesign& c, Controller ref) {
  GameObject& root = screen(scene, canvas, "LevelCompletePanel");
  // The big banner takes the right-hand side; the card sits in the middle, the big choices left.
  GameObject& card = panel(scene, root, "card", "LEVEL COMPLETE!", {{0.5f, 0.5f}, {20.0f, 0.0f}, {600.0f, 660.0f}},
                           "level.complete_title");
  intro(card);

  GameObject& badge = node(scene, card, "levelBadge", {{0.5f, 1.0f}, {0.0f, -96.0f}, {200.0f, 36.0f}});
  badge.add_component<MirrorInRightToLeft>();
  label(scene, badge, "caption", "LEVEL", 24, {{0.5f, 0.5f}, {-46.0f, 0.0f}, {100.0f, 36.0f}}, kMuted, false,
        TextAlign::middle_right)
      .localization_key = "level.level";
  c.levelNo = &label(scene, badge, "levelNo", "1", 28, {{0.5f, 0.5f}, {50.0f, 0.0f}, {80.0f, 36.0f}}, kWhite, true,
                     TextAlign::middle_left);

  // The star reveal: outlines, with the earned stars coming up over them one by one.
  GameObject& stars = node(scene, card, "lvlCompleteStars", {{0.5f, 1.0f}, {0.0f, -160.0f}, {300.0f, 90.0f}});
  auto& reveal = stars.add_component<starFxController>();
  reveal.delay = 0.5f;
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 at{-100.0f + 100.0f * static_cast<float>(i), i == 1 ? 8.0f : 0.0f};
    const float size = i == 1 ? 84.0f : 70.0f;
    image(scene, stars, "slot", Shape::star_outline, kGold, {{0.5f, 0.5f}, at, {size, size}}, 0.6f);
    auto& earned = image(scene, stars, "star", Shape::star, kGold, {{0.5f, 0.5f}, at, {size, size}});
    earned.set_shadow(0.4f, 3.0f, 6.0f);
    reveal.starFX[static_cast<std::size_t>(i)] = earned.game_object();
  }

  const float top = -230.0f, step = -46.0f;
  engine::ui::Text* count = nullptr;
  c.LevelCompleteScore = &stat_row(scene, card, "LEVEL REWARD", "level.level_reward", "LevelCompleteScore", top);
  c.BFScore = &stat_row(scene, card, "BACK FLIPS", "level.back_flips", "BFScore", top + step, &count, "BFCount");
  c.BFCount = count;
  c.FFScore = &stat_row(scene, card, "FRONT FLIPS", "level.front_flips", "FFScore", top + 2 * step, &count, "FFCount");
  c.FFCount = count;
  c.timeScore = &stat_row(scene, card, "TIME", "level.time", "timeScore", top + 3 * step, &count, "timeVlue");
  c.timeVlue = count;
  c.coinsScore = &stat_row(scene, card, "STARS", "level.stars", "coinsScore", top + 4 * step);

  GameObject& total = node(scene, card, "total", {{0.5f, 1.0f}, {0.0f, top + 5 * step - 16.0f}, {520.0f, 60.0f}});
  label(scene, total, "caption", "TOTAL", 30, {{0.0f, 0.5f}, {18.0f, 0.0f}, {200.0f, 60.0f}, {0.0f, 0.5f}}, kWhite, true,
        TextAlign::middle_left)
      .localization_key = "level.total";
  image(scene, total, "coin", Shape::coin, kGold, {{1.0f, 0.5f}, {-190.0f, 0.0f}, {44.0f, 44.0f}});
  c.totalScore = &label(scene, total, "totalScore", "0", 40, {{1.0f, 0.5f}, {-18.0f, 0.0f}, {160.0f, 60.0f}, {1.0f, 0.5f}},
                        kGold, true, TextAlign::middle_right);
  // The credited total stays in its own text; the player sees it count up on a copy over it.
  c.totalScore->color.a = 0.0f;
  auto& shown = label(scene, c.totalScore->game_object(), "totalShown", "0", 40,
                      {{0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 60.0f}}, kGold, true, TextAlign::middle_right);
  shown.game_object().add_component<CountUpText>().source = c.totalScore;

  dispatch(button(scene, card, "restart", "RETRY", Shape::restart, kBlue, {{0.5f, 0.0f}, {-160.0f, 66.0f}, {210.0f, 92.0f}}, "level.restart"), ref);
  dispatch(button(scene, card, "home", "HOME", Shape::home, kBlue, {{0.5f, 0.0f}, {60.0f, 66.0f}, {210.0f, 92.0f}}, "level.home"), ref);
  on_click(round_button(scene, card, "RateUS", Shape::star, kGold, {{0.5f, 0.0f}, {220.0f, 66.0f}, {92.0f, 92.0f}}, 1.0f), ref,
           &GamePlayDesign::RateUS);

  // Beside the card: the big choices.
  auto& next = button(scene, root, "next", "NEXT", Shape::arrow_right, kGreen, {{0.5f, 0.5f}, {-465.0f, 70.0f}, {290.0f, 110.0f}}, "level.next");
  dispatch(next, ref);
  auto& twice = button(scene, root, "double", "x2 COINS", Shape::video, 0xF28C28, {{0.5f, 0.5f}, {-465.0f, -70.0f}, {290.0f, 110.0f}},
                      "level.double_coins");
  video_button(twice, ref);

  c.LevelCompletePanel = root;
  c.doublecoinsButton = twice.game_object();
  c.lvlCompleteStars = stars;
}

}  // namespace

void build_panels(engine::Scene& scene, engine::GameObject& canvas, GamePlayDesign& controller) {
  Controller ref(controller);
  build_pause(scene, canvas, controller, ref);
  build_save_me(scene, canvas, controller, ref);
  build_fail(scene, canvas, controller, ref);
  build_complete(scene, canvas, controller, ref);

  // The countdown in the middle of the screen and the video-wait line along the top.
  auto& countdown = label(scene, canvas, "TimerText", "READY", 150, {{0.5f, 0.5f}, {0.0f, 175.0f}, {600.0f, 190.0f}}, kGold);
  countdown.set_shadow(0.5f, 6.0f, 10.0f);
  controller.TimerText = countdown;
  controller.loading_text = &label(scene, canvas, "loading_text", "", 30, {{0.5f, 1.0f}, {0.0f, -160.0f}, {600.0f, 50.0f}});
  // The rider body's own win and crash captions; it keeps them hidden.
  for (const char* name : {"win text", "crash text"})
    label(scene, canvas, name, name[0] == 'w' ? "FINISH!" : "CRASH!", 90, {{0.5f, 0.5f}, {0.0f, 160.0f}, {700.0f, 120.0f}})
        .game_object()
        .set_active(false);
}

}  // namespace game
