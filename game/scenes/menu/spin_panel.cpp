// The prize wheel's panel: a wheel of four coloured prize sectors, each lined up with its prize's
// rest angle under the pointer, the spin and watch-video controls in one place, the prize on show
// and a card that says how the wheel works.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "game/rewards/sc_daily_login_spin.h"
#include "game/scenes/menu/menu_panels.h"
#include "game/scenes/menu/pop_in.h"

namespace game::menu_scene {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;
using namespace ui_kit;

/// Scene wiring: the spin and close controls can be pressed each time the panel opens (a spin
/// leaves them locked until the prize is paid and the panel closes).
class ReadyOnOpen : public engine::Component {
 public:
  engine::Ref<SCDailyLoginSpin> spin;
  void on_enable() override {
    if (spin) spin->enableStartActionState();
  }
};

/// Scene wiring: a control laid over another takes its place; the one below cannot be pressed
/// while this one shows.
class Covers : public engine::Component {
 public:
  engine::Ref<ui::Button> covered;
  void on_enable() override {
    if (covered) covered->set_interactable(false);
  }
  void on_disable() override {
    if (covered) covered->set_interactable(true);
  }
};

// What each prize looks like: its sector's colour and the picture shown when it is won.
struct PrizeLook {
  unsigned sector;
  Shape picture;
  unsigned tint;
};
constexpr PrizeLook kPrizeLooks[] = {
    {kRed, Shape::coin, 0xD98C4A},   // 250: a copper coin
    {kBlue, Shape::coin, 0xC9D1DB},  // 550: a silver coin
    {kGreen, Shape::coin, kGold},    // 750: a gold coin
    {0xA55EEA, Shape::star, kGold},  // 1250: a gold star
};
constexpr float kSectorDegrees = 60.0f;
// The pointer stands at the top of the wheel: 90 degrees, counter-clockwise from +x.
constexpr float kPointerAngle = 90.0f;

/// A wedge of the wheel from `start` degrees (counter-clockwise from +x, in the wheel's frame)
/// over `span` degrees.
ui::Image& sector(const Kit& kit, GameObject& wheel, const std::string& name, float start, float span, Color color,
                  float diameter) {
  ui::Image& wedge = kit.image(
      wheel, name, {.place = {{0.5f, 0.5f}, {}, {diameter, diameter}}, .shape = Shape::circle, .color = color});
  wedge.fill_method = ui::FillMethod::radial;
  wedge.fill_origin = ui::FillOrigin::right;
  wedge.fill_clockwise = false;
  wedge.set_fill_amount(span / 360.0f);
  wedge.game_object().transform().set_local_euler_angles({0.0f, 0.0f, start});
  return wedge;
}

/// The wheel: the turning disc (colorBg_) with its four prize sectors and their pictures.
void wheel(MenuBuild& b, SCDailyLoginSpin& spin, GameObject& box) {
  const Kit& kit = b.ui;
  GameObject& disc =
      kit.plate(box, "colorBg_",
                {.place = {{0.5f, 0.5f}, {-130.0f, -30.0f}, {420.0f, 420.0f}},
                 .color = 0x2B3245,
                 .shape = Shape::circle,
                 .relief = {.gradient = 0.2f, .outline = 12.0f, .outline_color = kGold, .shadow = {0.5f, 6.0f, 14.0f}},
                 .blocks_taps = false});
  spin.colorBg_ = disc.get_component<ui::Image>();
  constexpr float kInner = 390.0f;
  for (std::size_t i = 0; i < kWheelPrizes.size(); ++i) {
    const PrizeLook& look = kPrizeLooks[i];
    // At rest the wheel turns by the prize's angle, which brings this sector's middle under the pointer.
    const float middle = kPointerAngle - kWheelPrizes[i].rest_angle;
    const std::string n = std::to_string(i);
    sector(kit, disc, "sector" + n, middle - kSectorDegrees / 2.0f, kSectorDegrees, look.sector, kInner);
    // The prize's picture and coins, along the sector's middle, reading outwards.
    const float r = glm::radians(middle);
    const glm::vec2 out{std::cos(r), std::sin(r)};
    ui::Image& picture =
        kit.image(disc, "itemsNode_" + n,
                  {.place = {{0.5f, 0.5f}, out * 140.0f, {52.0f, 52.0f}}, .shape = look.picture, .color = look.tint});
    picture.game_object().transform().set_local_euler_angles({0.0f, 0.0f, middle - 90.0f});
    spin.itemsNode_.push_back(&picture);
    ui::Text& coins = kit.label(disc, "coins" + n,
                                {.place = {{0.5f, 0.5f}, out * 88.0f, {110.0f, 40.0f}},
                                 .text = std::to_string(kWheelPrizes[i].coins),
                                 .font_size = 28});
    coins.game_object().transform().set_local_euler_angles({0.0f, 0.0f, middle - 90.0f});
  }
  // The rest of the turn holds no prize: the wheel never stops there.
  const float last = kPointerAngle - kWheelPrizes.front().rest_angle + kSectorDegrees / 2.0f;
  const float first = kPointerAngle - kWheelPrizes.back().rest_angle - kSectorDegrees / 2.0f;
  sector(kit, disc, "empty", last, 360.0f - (last - first), 0x151922, kInner);
  kit.image(disc, "hub", {.place = {{0.5f, 0.5f}, {}, {96.0f, 96.0f}}, .shape = Shape::circle, .color = 0x11141C});
  kit.image(disc, "hubStar", {.place = {{0.5f, 0.5f}, {}, {64.0f, 64.0f}}, .shape = Shape::star, .color = kGold});

  // The pointer ticks while the wheel turns (the wheel's animator).
  ui::Image& pointer = kit.image(
      box, "pointer", {.place = {{0.5f, 0.5f}, {-130.0f, 196.0f}, {64.0f, 64.0f}}, .shape = Shape::arrow_down});
  pointer.set_shadow(0.5f, 3.0f, 5.0f);
  auto& tick = pointer.game_object().add_component<engine::anim::Animator>();
  tick.play_on_enable = false;
  engine::anim::Clip wobble;
  wobble.name = "tick";
  wobble.duration = 2.4f;
  for (int k = 0; k <= 24; ++k) {
    const float t = 0.1f * static_cast<float>(k);
    const float swing = (k % 2 == 0 ? 0.0f : 16.0f) * (1.0f - t / 2.4f);
    wobble.add_key("", engine::anim::Channel::rotation, t, {0.0f, 0.0f, swing});
  }
  tick.add_clip(std::move(wobble));
  spin.SpinWheelAnimator = &tick;
}

/// The right-hand column: the prize on show, the spin control and, over it, the watch-video control.
void controls(MenuBuild& b, SCDailyLoginSpin& spin, GameObject& box) {
  const Kit& kit = b.ui;
  engine::Ref<SCDailyLoginSpin> wheel(&spin);
  GameObject& prize = kit.plate(box, "prize",
                                {.place = {{0.5f, 0.5f}, {225.0f, 95.0f}, {170.0f, 170.0f}},
                                 .color = {0x11141C, 0.8f},
                                 .shape = Shape::circle,
                                 .blocks_taps = false});
  ui::Image& icon =
      kit.image(prize, "RewardeditemIcon_",
                {.place = {{0.5f, 0.5f}, {}, {110.0f, 110.0f}}, .shape = Shape::star_outline, .color = kMuted});
  // The prize pulses between this and full size.
  icon.game_object().transform().set_local_scale({0.8f, 0.8f, 1.0f});
  spin.RewardeditemIcon_ = &icon;

  // Shown with the prize; the prize is paid by itself, so it only says so.
  ui::Button& won = kit.button(box, "RewardButton",
                               {.place = {{0.5f, 0.5f}, {225.0f, -30.0f}, {240.0f, 70.0f}},
                                .color = kGold,
                                .icon = Shape::coin,
                                .word = "YOU WIN!",
                                .key = "wheel.won",
                                .font_size = 26});
  won.set_interactable(false);
  won.disabled_alpha = 1.0f;
  won.game_object().set_active(false);
  spin.RewardButton = &won;

  const Place at{{0.5f, 0.5f}, {225.0f, -150.0f}, {240.0f, 96.0f}};
  ui::Button& go = kit.button(box, "startSpinning",
                              {.place = at,
                               .icon = Shape::restart,
                               .word = "SPIN",
                               .key = "wheel.spin_word",
                               .font_size = 34,
                               .focus = KeyFocus::first});
  go.add_on_click([wheel] {
    if (!wheel) return;
    wheel->startSpinning();
    wheel->disbleStartActionState();  // one spin at a time, and no closing mid-spin
  });
  spin.spinButn = &go.game_object();
  spin.spinButton = &go;
  if (GameObject* word = go.game_object().find("word")) spin.startLabel_ = word->get_component<ui::Text>();

  ui::Button& video = kit.button(box, "CallWatchVideo",
                                 {.place = at,
                                  .color = 0xF29D38,
                                  .icon = Shape::video,
                                  .word = "SPIN AGAIN",
                                  .key = "wheel.again",
                                  .font_size = 26,
                                  .focus = KeyFocus::first});
  video.add_on_click([wheel] {
    if (wheel) wheel->CallWatchVideo();
  });
  video.game_object().add_component<Covers>().covered = &go;
  video.game_object().set_active(false);
  spin.WatchVideoButn = &video.game_object();
}

/// How the wheel works, behind the "i" control.
void info_card(MenuBuild& b, SCDailyLoginSpin& spin, GameObject& screen, GameObject& box) {
  const Kit& kit = b.ui;
  engine::Ref<SCDailyLoginSpin> wheel(&spin);
  ui::Button& open = kit.button(
      box, "DoubleBonusClicked",
      {.place = {{0.0f, 1.0f}, {40.0f, -40.0f}, {56.0f, 56.0f}}, .color = kBlue, .word = "i", .font_size = 30});
  open.add_on_click([wheel] {
    if (wheel) wheel->DoubleBonusClicked();
  });
  GameObject& card = kit.fill(screen, "DoubleBonusDialog");
  kit.dimmer(card, "dim", 0.4f);
  GameObject& face = kit.panel(
      card, "box", {.place = {{0.5f, 0.5f}, {}, {560.0f, 320.0f}}, .title = "HOW IT WORKS", .title_key = "wheel.how"});
  face.add_component<PopIn>();
  kit.label(
      face, "text",
      {.place = {{0.5f, 0.5f}, {0.0f, 10.0f}, {500.0f, 130.0f}},
       .text = "Your first spin is free. After that, watch a video to spin again: every video also pays 100 coins.",
       .key = "wheel.rules",
       .font_size = 24,
       .bold = false});
  ui::Button& close =
      kit.button(face, "CloseDoubleBonusDialog", ok_button({{0.5f, 0.0f}, {0.0f, 60.0f}, {200.0f, 80.0f}}));
  close.add_on_click([wheel] {
    if (wheel) wheel->CloseDoubleBonusDialog();
  });
  card.set_active(false);
  spin.DoubleBonusDialog = &card;
}

}  // namespace

void build_spin_panel(MenuBuild& b) {
  GameObject& screen = *b.menu.dailyBonus;
  auto& audio = screen.add_component<engine::AudioSource>();
  auto& spin = screen.add_component<SCDailyLoginSpin>();
  screen.add_component<ReadyOnOpen>().spin = &spin;
  spin.wheelAudiosounds = &audio;
  spin.PopupGUI = &screen;
  if (b.menu.coinsText) spin.coinsScriptStart = &b.menu.coinsText->game_object();

  b.ui.dimmer(screen, "dim");
  GameObject& box =
      b.ui.panel(screen, "box",
                 {.place = {{0.5f, 0.5f}, {}, {780.0f, 640.0f}}, .title = "LUCKY SPIN", .title_key = "wheel.title"});
  box.add_component<PopIn>();
  wheel(b, spin, box);
  controls(b, spin, box);
  ui::Button& close = b.ui.button(box, "closePopUpClicked",
                                  {.place = {{1.0f, 1.0f}, {-40.0f, -40.0f}, {56.0f, 56.0f}},
                                   .color = kRed,
                                   .icon = Shape::cross,
                                   .focus = KeyFocus::back});
  engine::Ref<SCDailyLoginSpin> wheel_ref(&spin);
  close.add_on_click([wheel_ref] {
    if (wheel_ref) wheel_ref->closePopUpClicked();
  });
  spin.closeBtn_ = &close;
  info_card(b, spin, screen, box);
}

}  // namespace game::menu_scene
