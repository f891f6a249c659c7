/*
 * Puts together the level's pause, continue-offer, fail and complete panels, and wires their
 * buttons to one GamePlayDesign. build_panels makes a Kit and a Ref to the controller, then passes
 * both to one build function per panel; each makes a hidden full-canvas root, fills it with a card
 * and buttons, and stores the root in a controller field. From then on the controller works
 * through those fields, while clicks come back either as a button name given to GameButtonDesign
 * or as a direct call on a method. The click handlers hold Refs by value and test them when they
 * run, so a handler whose target is gone does nothing. Child order in the fail panel and the
 * button names are part of the contract with the controller.
 */
#include "game/scenes/level/panels_builder.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/services/ads.h"
#include "game/dialogs/disable_dialog_after_delay.h"
#include "game/dialogs/star_fx_controller.h"
#include "game/level/retry_to_continue.h"
#include "game/menu/main_menu.h"
#include "game/scenes/level/level_fx.h"
#include "game/ui/kit.h"
#include "game/ui/looks.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Shape;
using engine::ui::TextAlign;
using namespace ui_kit;
using Controller = engine::Ref<GamePlayDesign>;

// Panels come in with a short scale-up on the real clock, since the pause stops game time.
engine::anim::Animator& intro(GameObject& card) {
  auto& animator = card.add_component<engine::anim::Animator>();
  animator.unscaled_time = true;
  // The card grows from 85% to full size in 0.2 s. build_save_me hangs an event on this clip at
  // 0.2 s, its last moment, so the two times must change together.
  animator.add_clip(engine::anim::scale_clip("in", {{0.0f, 0.85f}, {0.2f, 1.0f}}));
  // Handed back so that a caller can add events to the "in" clip, as build_save_me does; the other
  // panels ignore it.
  return animator;
}

// Routes a click by name: the string the button passes in is what GameButtonDesign acts on, so
// renaming a button in a build function changes the action it asks for, not just its label in the
// scene.
void dispatch(engine::ui::Button& b, Controller c) {
  b.bind_dispatcher([c](const std::string& name) {
    if (c) c->GameButtonDesign(name);
  });
}

// Routes a click straight to one controller method, whatever the button is called. The handler is
// added beside any the button already has, which lets video_button combine it with dispatch on the
// same button.
void on_click(engine::ui::Button& b, Controller c, void (GamePlayDesign::*op)()) {
  b.add_on_click([c, op] {
    // The ->* operator needs a plain pointer, hence get() on the Ref.
    if (c) (c.get()->*op)();
  });
}

// A video-reward button: asks for the video through the dispatcher and runs the waiting text.
void video_button(engine::ui::Button& b, Controller c) {
  dispatch(b, c);
  on_click(b, c, &GamePlayDesign::RewardedVideo);
}

// The fail panel's video button also shows that panel's own notice at once when no video can be
// had. Only that one: a notice raised from another panel would wait, hidden, and cover the fail
// panel's buttons when it opens.
void fail_video_button(engine::ui::Button& b, Controller c) {
  video_button(b, c);
  // Readiness is asked at the moment of the click, not while building, so a video that arrives
  // after the panel was made still counts. This handler comes on top of the two from video_button;
  // it does not replace them.
  b.add_on_click([c] {
    if (c && !engine::services::ads().rewarded_ready()) c->rewardFail();
  });
}

// Makes the root shared by the pause, fail and complete panels: it fills the canvas, holds the
// shade as its first child and starts inactive. Callers add their content afterwards, which keeps
// the shade at position 0, where build_fail's child list expects it.
GameObject& screen(const Kit& ui, GameObject& canvas, const char* name) {
  GameObject& root = ui.fill(canvas, name);
  ui.dimmer(root, "shade");
  root.set_active(false);
  return root;
}

// A stat row of the complete panel: a caption on the left, then an optional count and the value
// on the right. Returns the value text; `count` receives the count text when asked for.
engine::ui::Text& stat_row(const Kit& ui, GameObject& card, std::string caption, std::string caption_key,
                           std::string value_name, float y, engine::ui::Text** count = nullptr,
                           std::string count_name = {}) {
  // The row hangs from the middle of the card's top edge, so y is negative and grows downwards.
  // value_name is read here to name the row before the last statement moves it away; keep that
  // order.
  GameObject& row = ui.node(card, value_name + " row", {{0.5f, 1.0f}, {0.0f, y}, {520.0f, 40.0f}});
  ui.image(row, "stripe",
           {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 40.0f}},
            .shape = Shape::rounded_rect,
            .color = {kWhite, 0.05f}})
      .corner_radius = 10.0f;
  ui.label(row, "caption",
           {.place = {{0.0f, 0.5f}, {18.0f, 0.0f}, {260.0f, 40.0f}, {0.0f, 0.5f}},
            .text = std::move(caption),
            .key = std::move(caption_key),
            .font_size = 24,
            .color = kMuted,
            .bold = false,
            .align = TextAlign::middle_left});
  // With a null count no text is made and nothing is written, which is how the reward and stars
  // rows stay without a middle column.
  if (count)
    *count = &ui.label(row, std::move(count_name),
                       {.place = {{0.5f, 0.5f}, {70.0f, 0.0f}, {90.0f, 40.0f}},
                        .text = "0",
                        .font_size = 24,
                        .align = TextAlign::middle_right});
  // Starts at "0" and is returned by reference so the caller can store its address in the
  // controller, which fills in the real value.
  return ui.label(row, std::move(value_name),
                  {.place = {{1.0f, 0.5f}, {-18.0f, 0.0f}, {140.0f, 40.0f}, {1.0f, 0.5f}},
                   .text = "0",
                   .font_size = 26,
                   .color = kGold,
                   .align = TextAlign::middle_right});
}

void build_pause(const Kit& ui, GameObject& canvas, GamePlayDesign& c, Controller ref) {
  GameObject& root = screen(ui, canvas, "LevelPausePanel");
  GameObject& card = ui.panel(
      root, "card",
      {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 370.0f}}, .title = "PAUSED", .title_key = "level.pause_title"});
  intro(card);
  // Resume has a direct route to LevelResume, while restart and home below go by name. The focus
  // values make this the first choice for keys and home the one for back.
  on_click(ui.button(card, "LevelResume",
                     {.place = {{0.5f, 0.5f}, {0.0f, 30.0f}, {460.0f, 96.0f}},
                      .icon = Shape::play,
                      .word = "RESUME",
                      .key = "level.resume",
                      .focus = KeyFocus::first}),
           ref, &GamePlayDesign::LevelResume);
  // The two lower buttons line up with the one above: at 117 either side and 226 wide they reach
  // 117 + 113 = 230, half of the 460 of resume, and leave 8 units between them.
  dispatch(ui.button(card, "restart",
                     {.place = {{0.5f, 0.5f}, {-117.0f, -88.0f}, {226.0f, 96.0f}},
                      .color = kBlue,
                      .icon = Shape::restart,
                      .word = "RESTART",
                      .key = "level.restart"}),
           ref);
  dispatch(ui.button(card, "home",
                     {.place = {{0.5f, 0.5f}, {117.0f, -88.0f}, {226.0f, 96.0f}},
                      .color = kBlue,
                      .icon = Shape::home,
                      .word = "HOME",
                      .key = "level.home",
                      .focus = KeyFocus::back}),
           ref);
  c.LevelPausePanel = root;
}

void build_save_me(const Kit& ui, GameObject& canvas, GamePlayDesign& c, Controller ref) {
  // The root is filled and hidden by hand, since screen() would add a shade.
  GameObject& root = ui.fill(canvas, "SaveMePanel");
  root.set_active(false);
  // No shade: the crash stays in view under the offer.
  GameObject& card = ui.panel(
      root, "card",
      {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 500.0f}}, .title = "SAVE ME!", .title_key = "level.save_me"});
  // The animator is kept here, unlike in the other panels, because the offer needs to know when
  // its entrance has ended.
  auto& in = intro(card);
  // The offer swaps its "getting ready" note for the continue button once it is in.
  in.find_clip("in")->add_event(0.2f, [ref] {
    if (ref) ref->reward();
  });

  // Both rings share this place: the faint one is a full track, and the gold one made after it
  // empties, letting the track show where time has run out.
  const Place ring_at{{0.5f, 0.5f}, {0.0f, 40.0f}, {190.0f, 190.0f}};
  ui.image(card, "ringBack", {.place = ring_at, .shape = Shape::ring, .color = {kWhite, 0.15f}});
  auto& ring = ui.image(card, "waitSpiner", {.place = ring_at, .shape = Shape::ring, .color = kGold});
  // A radial fill starting at the top makes the ring empty like a clock face. The amount is left
  // to the countdown component, which gets this image as waitSpiner.
  ring.fill_method = engine::ui::FillMethod::radial;
  ring.fill_origin = engine::ui::FillOrigin::top;
  // Made without text; the countdown component receives it below and supplies the number.
  auto& seconds =
      ui.label(card, "timerText", {.place = {{0.5f, 0.5f}, {0.0f, 40.0f}, {160.0f, 100.0f}}, .font_size = 72});
  auto& tap = ui.label(card, "tapToCouninte",
                       {.place = {{0.5f, 0.5f}, {0.0f, 40.0f}, {440.0f, 60.0f}},
                        .text = "TAP TO CONTINUE",
                        .key = "level.tap_to_continue",
                        .font_size = 30,
                        .color = kGold});
  // This line has the same centre as the seconds, (0, 40), so it starts hidden; shown together,
  // the two would overlap.
  tap.game_object().set_active(false);

  // The continue button and the "getting ready" note share this place and size, so exactly one of
  // them should be active at a time.
  const Place offer_at{{0.5f, 0.0f}, {0.0f, 130.0f}, {400.0f, 96.0f}};
  auto& go = ui.button(
      card, "continue",
      {.place = offer_at, .icon = Shape::video, .word = "CONTINUE", .key = "level.continue", .focus = KeyFocus::first});
  video_button(go, ref);
  // At first the note is the one showing; the button waits for the reward() call at the end of the
  // entrance.
  go.game_object().set_active(false);
  GameObject& readying = ui.node(card, "videoReadying", offer_at);
  ui.label(readying, "caption",
           {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 60.0f}},
            .text = "GETTING A VIDEO READY",
            .key = "level.getting_video",
            .font_size = 26,
            .color = kMuted});

  auto& skip = ui.button(card, "DisablePanel",
                         {.place = {{0.5f, 0.0f}, {0.0f, 44.0f}, {260.0f, 64.0f}},
                          .color = kRed,
                          .icon = Shape::cross,
                          .word = "NO THANKS",
                          .key = "level.no_thanks",
                          .focus = KeyFocus::back});

  // The countdown sits on the panel's root, not on the card, and works on the ring and texts made
  // above, so these have to exist before its fields are filled.
  auto& countdown = root.add_component<RetryToCountinue>();
  // Long enough that the whole 4.1 s of the emptying ring is seen after a moment of full ring.
  countdown.StartTimer = 6.0f;
  countdown.waitSpiner = ring;
  countdown.timerText = seconds;
  countdown.tapToCouninte = tap.game_object();
  // The click handler outlives this function, so it holds a Ref it can test instead of the local
  // reference. The refusal goes to the countdown's own DisablePanel and not to the controller.
  engine::Ref<RetryToCountinue> countdown_ref(countdown);
  skip.add_on_click([countdown_ref] {
    if (countdown_ref) countdown_ref->DisablePanel();
  });

  c.SaveMePanel = root;
  // Order matters to whoever indexes this pair: the continue button comes first, the waiting note
  // second.
  c.ContAndrewardVideoButton = {go.game_object(), readying};
}

void build_fail(const Kit& ui, GameObject& canvas, GamePlayDesign& c, Controller ref) {
  // Children by position: 0 shade, 1 card, 2 revive, 3 continue, 4 restart, 5 home, 6 no-lives
  // notice, 7 video notice.
  GameObject& root = screen(ui, canvas, "LevelFailPanel");
  // A child inserted anywhere but at the end shifts the numbers in the list above: one added right
  // after the card would turn revive from 2 into 3.
  GameObject& card = ui.panel(root, "card",
                              {.place = {{0.5f, 0.5f}, {0.0f, -10.0f}, {600.0f, 420.0f}},
                               .title = "LEVEL FAILED",
                               .title_key = "level.fail_title"});
  // The entrance scales the card alone. The buttons below are children of the root, so they stand
  // at full size from the first frame.
  intro(card);
  ui.label(card, "subtitle",
           {.place = {{0.5f, 1.0f}, {0.0f, -96.0f}, {540.0f, 40.0f}},
            .text = "Watch a video to continue",
            .key = "level.continue_video",
            .font_size = 24,
            .color = kMuted,
            .bold = false});

  auto& revive = ui.button(root, "ReviveFromLives",
                           {.place = {{0.5f, 0.5f}, {-130.0f, 30.0f}, {250.0f, 96.0f}},
                            .color = kRed,
                            .icon = Shape::heart,
                            .word = "REVIVE",
                            .key = "level.revive_short"});
  dispatch(revive, ref);
  // The number of lives is read while the panel is being built: with 3 lives the badge says "x3".
  ui.label(revive.game_object(), "lives",
           {.place = {{1.0f, 1.0f}, {-26.0f, -18.0f}, {60.0f, 30.0f}},
            .text = "x" + std::to_string(MainMenu::Currentlives),
            .font_size = 22,
            .color = kGold});
  // Uses the variant with the notice, because the video notice at the end of this function belongs
  // to this same panel.
  fail_video_button(ui.button(root, "continue",
                              {.place = {{0.5f, 0.5f}, {130.0f, 30.0f}, {250.0f, 96.0f}},
                               .icon = Shape::video,
                               .word = "CONTINUE",
                               .key = "level.continue"}),
                    ref);
  // Restart takes the first key focus although revive and continue come before it in child order.
  dispatch(ui.button(root, "restart",
                     {.place = {{0.5f, 0.5f}, {-130.0f, -95.0f}, {250.0f, 96.0f}},
                      .color = kBlue,
                      .icon = Shape::restart,
                      .word = "RESTART",
                      .key = "level.restart",
                      .focus = KeyFocus::first}),
           ref);
  dispatch(ui.button(root, "home",
                     {.place = {{0.5f, 0.5f}, {130.0f, -95.0f}, {250.0f, 96.0f}},
                      .color = kBlue,
                      .icon = Shape::home,
                      .word = "HOME",
                      .key = "level.home",
                      .focus = KeyFocus::back}),
           ref);

  // The strip sits just under the buttons: the lower row ends at -95 - 48 = -143, and the strip
  // begins at -185 + 28 = -157, which leaves 14 units. It also lets taps through, so it cannot
  // swallow a press while it shows.
  GameObject& no_lives = ui.plate(root, "NotEnoughText",
                                  {.place = {{0.5f, 0.5f}, {0.0f, -185.0f}, {520.0f, 56.0f}},
                                   .color = {kRed, 0.9f},
                                   .radius = 28.0f,
                                   .blocks_taps = false});
  ui.label(no_lives, "caption",
           {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 50.0f}},
            .text = "NOT ENOUGH LIVES",
            .key = "level.not_enough_lives",
            .font_size = 28});
  no_lives.add_component<DisableDialogAfterDelay>().delay = 2.5f;
  no_lives.set_active(false);

  // Centred and 480 by 300, the notice reaches 240 to each side and 150 up and down. That lies
  // over nearly the whole button block, which spans 255 to each side and from 78 down to -143, so
  // it has to be closed before those buttons can be used again.
  GameObject& notice = ui.panel(
      root, "videoNotice",
      {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 300.0f}}, .title = "NO VIDEO", .title_key = "level.no_video"});
  auto& why = ui.label(notice, "caption",
                       {.place = {{0.5f, 0.5f}, {0.0f, 10.0f}, {420.0f, 90.0f}},
                        .text = "No video is available right now. Please try again later.",
                        .key = "level.video_notice",
                        .font_size = 24,
                        .color = kMuted,
                        .bold = false});
  why.wrap = true;
  dispatch(ui.button(notice, "close", ok_button({{0.5f, 0.0f}, {0.0f, 64.0f}, {200.0f, 88.0f}})), ref);
  // Starts hidden, so the buttons beneath are free when the panel opens.
  notice.set_active(false);

  // The video notice gets no field here; its place in the child list, 7, is what identifies it.
  c.LevelFailPanel = root;
  c.NotEnoughText = no_lives;
}

void build_complete(const Kit& ui, GameObject& canvas, GamePlayDesign& c, Controller ref) {
  GameObject& root = screen(ui, canvas, "LevelCompletePanel");
  // The big banner takes the right-hand side; the card sits in the middle, the big choices left.
  GameObject& card = ui.panel(root, "card",
                              {.place = {{0.5f, 0.5f}, {20.0f, 0.0f}, {600.0f, 660.0f}},
                               .title = "LEVEL COMPLETE!",
                               .title_key = "level.complete_title"});
  intro(card);

  // Caption and number are set around the middle of the badge to read as one phrase: the
  // right-aligned caption ends at -46 + 50 = 4, and the left-aligned number starts at 50 - 40 =
  // 10.
  GameObject& badge = ui.node(card, "levelBadge", {{0.5f, 1.0f}, {0.0f, -96.0f}, {200.0f, 36.0f}});
  badge.add_component<MirrorInRightToLeft>();
  ui.label(badge, "caption",
           {.place = {{0.5f, 0.5f}, {-46.0f, 0.0f}, {100.0f, 36.0f}},
            .text = "LEVEL",
            .key = "level.level",
            .font_size = 24,
            .color = kMuted,
            .bold = false,
            .align = TextAlign::middle_right});
  c.levelNo = &ui.label(badge, "levelNo",
                        {.place = {{0.5f, 0.5f}, {50.0f, 0.0f}, {80.0f, 36.0f}},
                         .text = "1",
                         .font_size = 28,
                         .align = TextAlign::middle_left});

  // The star reveal: outlines, with the earned stars coming up over them one by one.
  GameObject& stars = ui.node(card, "lvlCompleteStars", {{0.5f, 1.0f}, {0.0f, -160.0f}, {300.0f, 90.0f}});
  auto& reveal = stars.add_component<starFxController>();
  reveal.delay = 0.5f;
  // Places three stars from left to right at x = -100, 0 and 100. The middle one is raised by 8
  // and is 84 across instead of 70.
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 at{-100.0f + 100.0f * static_cast<float>(i), i == 1 ? 8.0f : 0.0f};
    const float size = i == 1 ? 84.0f : 70.0f;
    // Outline and star use the same place, so an earned star covers its slot exactly.
    const Place star_at{{0.5f, 0.5f}, at, {size, size}};
    ui.image(stars, "slot", {.place = star_at, .shape = Shape::star_outline, .color = {kGold, 0.6f}});
    auto& earned = ui.image(stars, "star", {.place = star_at, .shape = Shape::star, .color = kGold});
    earned.set_shadow(0.4f, 3.0f, 6.0f);
    // The reveal is given just the filled stars, in order from left to right; the outlines stay
    // out of it and remain visible as empty slots.
    reveal.starFX[static_cast<std::size_t>(i)] = earned.game_object();
  }

  // Offsets from the card's top edge. Rows are 40 tall and 46 apart, which leaves gaps of 6: they
  // stand at -230, -276, -322, -368 and -414. A further row needs the total line below moved down
  // by one more step.
  const float top = -230.0f, step = -46.0f;
  // One variable serves three rows in turn, so it must be copied into its field right after each
  // call, before the next stat_row overwrites it.
  engine::ui::Text* count = nullptr;
  c.LevelCompleteScore = &stat_row(ui, card, "LEVEL REWARD", "level.level_reward", "LevelCompleteScore", top);
  c.BFScore = &stat_row(ui, card, "BACK FLIPS", "level.back_flips", "BFScore", top + step, &count, "BFCount");
  c.BFCount = count;
  c.FFScore = &stat_row(ui, card, "FRONT FLIPS", "level.front_flips", "FFScore", top + 2 * step, &count, "FFCount");
  c.FFCount = count;
  c.timeScore = &stat_row(ui, card, "TIME", "level.time", "timeScore", top + 3 * step, &count, "timeVlue");
  c.timeVlue = count;
  // No count is asked for here, so the variable keeps the previous row's text and must not be read
  // again.
  c.coinsScore = &stat_row(ui, card, "STARS", "level.stars", "coinsScore", top + 4 * step);

  // One step past the last row plus 16 more: -230 - 230 - 16 = -476. At 60 tall it begins at -446,
  // 12 units below the last stripe's end at -434.
  GameObject& total = ui.node(card, "total", {{0.5f, 1.0f}, {0.0f, top + 5 * step - 16.0f}, {520.0f, 60.0f}});
  ui.label(total, "caption",
           {.place = {{0.0f, 0.5f}, {18.0f, 0.0f}, {200.0f, 60.0f}, {0.0f, 0.5f}},
            .text = "TOTAL",
            .key = "level.total",
            .font_size = 30,
            .align = TextAlign::middle_left});
  ui.image(total, "coin",
           {.place = {{1.0f, 0.5f}, {-190.0f, 0.0f}, {44.0f, 44.0f}}, .shape = Shape::coin, .color = kGold});
  c.totalScore = &ui.label(total, "totalScore",
                           {.place = {{1.0f, 0.5f}, {-18.0f, 0.0f}, {160.0f, 60.0f}, {1.0f, 0.5f}},
                            .text = "0",
                            .font_size = 40,
                            .color = kGold,
                            .align = TextAlign::middle_right});
  // The credited total stays in its own text; the player sees it count up on a copy over it.
  c.totalScore->color.a = 0.0f;
  // The copy is a child of the hidden text, with the same size, font size and alignment, so its
  // digits fall where the real ones would be. It brings its own gold colour, as the zero alpha
  // belongs to the parent's text.
  auto& shown = ui.label(c.totalScore->game_object(), "totalShown",
                         {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 60.0f}},
                          .text = "0",
                          .font_size = 40,
                          .color = kGold,
                          .align = TextAlign::middle_right});
  // The copy reads from the credited text, so the controller writes the total to totalScore and
  // leaves this one alone.
  shown.game_object().add_component<CountUpText>().source = c.totalScore;

  // The bottom row is fitted by hand: restart covers -265 to -55, home -45 to 165 and the round
  // button 174 to 266. Widening one means moving its neighbours.
  dispatch(ui.button(card, "restart",
                     {.place = {{0.5f, 0.0f}, {-160.0f, 66.0f}, {210.0f, 92.0f}},
                      .color = kBlue,
                      .icon = Shape::restart,
                      .word = "RETRY",
                      .key = "level.restart"}),
           ref);
  dispatch(ui.button(card, "home",
                     {.place = {{0.5f, 0.0f}, {60.0f, 66.0f}, {210.0f, 92.0f}},
                      .color = kBlue,
                      .icon = Shape::home,
                      .word = "HOME",
                      .key = "level.home",
                      .focus = KeyFocus::back}),
           ref);
  on_click(
      ui.round_button(card, "RateUS",
                      {.place = {{0.5f, 0.0f}, {220.0f, 66.0f}, {92.0f, 92.0f}}, .color = kGold, .icon = Shape::star}),
      ref, &GamePlayDesign::RateUS);

  // Beside the card: the big choices.
  auto& next = ui.button(root, "next",
                         {.place = {{0.5f, 0.5f}, {-465.0f, 70.0f}, {290.0f, 110.0f}},
                          .icon = Shape::arrow_right,
                          .word = "NEXT",
                          .key = "level.next",
                          .focus = KeyFocus::first});
  // Both side buttons hang from the root, outside the card and its entrance. They span -610 to
  // -320, and the card, shifted by 20, starts at -280, which leaves 40 units between.
  dispatch(next, ref);
  auto& twice = ui.button(root, "double",
                          {.place = {{0.5f, 0.5f}, {-465.0f, -70.0f}, {290.0f, 110.0f}},
                           .color = 0xF28C28,
                           .icon = Shape::video,
                           .word = "x2 COINS",
                           .key = "level.double_coins"});
  // Plain video_button here: the notice for a missing video belongs to the fail panel.
  video_button(twice, ref);

  c.LevelCompletePanel = root;
  // Handed over separately from the panel, so the controller can reach the button without
  // searching for it.
  c.doublecoinsButton = twice.game_object();
  c.lvlCompleteStars = stars;
}

}  // namespace

// The Kit lives only as long as this call. That is enough, because the click handlers capture Refs
// and method pointers, not the Kit or any local reference.
void build_panels(engine::Scene& scene, engine::GameObject& canvas, GamePlayDesign& controller) {
  const Kit ui(scene, level_look());
  Controller ref(controller);
  build_pause(ui, canvas, controller, ref);
  build_save_me(ui, canvas, controller, ref);
  build_fail(ui, canvas, controller, ref);
  build_complete(ui, canvas, controller, ref);

  // The countdown in the middle of the screen.
  auto& countdown = ui.label(
      canvas, "TimerText",
      {.place = {{0.5f, 0.5f}, {0.0f, 175.0f}, {600.0f, 190.0f}}, .text = "READY", .font_size = 150, .color = kGold});
  countdown.set_shadow(0.5f, 6.0f, 10.0f);
  // Unlike the panels, this text is left active, so READY is up from the start unless the
  // controller hides it.
  controller.TimerText = countdown;
  // The video-wait line has a place of its own, clear of every panel, the HUD and the big banner:
  // the left-hand column, just under the complete panel's double-coins button.
  controller.loading_text = &ui.label(canvas, "loading_text",
                                      {.place = {{0.5f, 0.5f}, {-465.0f, -155.0f}, {300.0f, 40.0f}}, .font_size = 30});
  // Kept to one line: a long translation gets smaller instead of breaking into a second row. The
  // line's top edge, -155 + 20 = -135, is 10 units below the double-coins button, which ends at
  // -125.
  controller.loading_text->wrap = false;
  controller.loading_text->shrink_to_fit = true;
  // The rider body's own win and crash captions; it keeps them hidden.
  for (const char* name : {"win text", "crash text"})
    ui.label(canvas, name,
             {.place = {{0.5f, 0.5f}, {0.0f, 160.0f}, {700.0f, 120.0f}},
              .text = name[0] == 'w' ? "FINISH!" : "CRASH!",
              .font_size = 90})
        .game_object()
        .set_active(false);
}

}  // namespace game
