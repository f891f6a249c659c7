#include "game/scenes/level/hud_builder.h"

#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/main_menu.h"
#include "game/scenes/level/level_ui.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Shape;
using namespace level_ui;

constexpr float kControl = 128.0f;  // the big HUD controls, well above the 88 px minimum
constexpr float kSmall = 104.0f;

// A held control: the operation gets true on press and false on release.
void wire_held(engine::ui::Button& b, engine::Ref<GamePlayDesign> c, void (GamePlayDesign::*op)(bool)) {
  b.add_on_press([c, op] {
    if (c) (c.get()->*op)(true);
  });
  b.add_on_release([c, op] {
    if (c) (c.get()->*op)(false);
  });
}

void wire_tap(engine::ui::Button& b, engine::Ref<GamePlayDesign> c, void (GamePlayDesign::*op)()) {
  b.add_on_click([c, op] {
    if (c) (c.get()->*op)();
  });
}

// The checkpoint notice: a banner that pops up and away when the trigger "isChk" is set.
void build_checkpoint_notice(engine::Scene& scene, GameObject& hud) {
  GameObject& notice = node(scene, hud, "checkpointNotice", {{0.5f, 1.0f}, {0.0f, -150.0f}, {420.0f, 70.0f}});
  auto& back = notice.add_component<engine::ui::Image>();
  back.shape = Shape::rounded_rect;
  back.corner_radius = 35.0f;
  back.color = engine::ui::rgb(kGreen, 0.9f);
  back.gradient = 0.3f;
  back.raycast_target = false;
  back.set_shadow(0.35f, 5.0f, 10.0f);
  image(scene, notice, "flag", Shape::check, kWhite, {{0.0f, 0.5f}, {44.0f, 0.0f}, {40.0f, 40.0f}});
  label(scene, notice, "caption", "CHECKPOINT!", 32, {{0.5f, 0.5f}, {22.0f, 0.0f}, {320.0f, 60.0f}}).localization_key =
      "level.checkpoint";
  notice.transform().set_local_scale(glm::vec3(0.0f));

  auto& animator = notice.add_component<engine::anim::Animator>();
  animator.play_on_enable = false;
  animator.add_clip(engine::anim::scale_clip("pop", {{0.0f, 0.0f}, {0.2f, 1.1f}, {0.3f, 1.0f}, {1.7f, 1.0f}, {2.0f, 0.0f}}));
  animator.on_trigger("isChk", "pop");
}

}  // namespace

engine::GameObject& build_hud(engine::Scene& scene, engine::GameObject& canvas, engine::Ref<GamePlayDesign> c,
                              const HudTexts& texts) {
  GameObject& hud = fill(scene, canvas, "HUD");

  // 0: lean buttons (button steering).
  GameObject& lean = fill(scene, hud, "buttonControls");
  wire_held(round_button(scene, lean, "LeftButton", Shape::arrow_left, kBlue, {{0.0f, 0.0f}, {110.0f, 110.0f}, {kControl, kControl}}),
            c, &GamePlayDesign::LeftButton);
  wire_held(round_button(scene, lean, "RightButton", Shape::arrow_right, kBlue, {{0.0f, 0.0f}, {260.0f, 110.0f}, {kControl, kControl}}),
            c, &GamePlayDesign::RightButton);

  // 1: the tilt hint (tilt steering).
  GameObject& tilt = fill(scene, hud, "tiltControls");
  GameObject& hint = node(scene, tilt, "tiltHint", {{0.0f, 0.0f}, {185.0f, 100.0f}, {260.0f, 90.0f}});
  auto& hint_back = hint.add_component<engine::ui::Image>();
  hint_back.shape = Shape::rounded_rect;
  hint_back.corner_radius = 45.0f;
  hint_back.color = engine::ui::rgb(kPanel, 0.5f);
  hint_back.raycast_target = false;
  image(scene, hint, "left", Shape::arrow_left, kWhite, {{0.0f, 0.5f}, {40.0f, 0.0f}, {44.0f, 44.0f}}, 0.8f);
  image(scene, hint, "right", Shape::arrow_right, kWhite, {{1.0f, 0.5f}, {-40.0f, 0.0f}, {44.0f, 44.0f}}, 0.8f);
  label(scene, hint, "caption", "TILT", 30, {{0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 60.0f}}).localization_key =
      "settings.tilt";
  // The bike shows the group of the chosen steering when it starts; until then (the level-14
  // cut-scene) the same group shows, never both over each other.
  lean.set_active(!MainMenu::isAcceleormeter);
  tilt.set_active(MainMenu::isAcceleormeter);

  // 2: throttle and brake, bottom right.
  GameObject& pedals = fill(scene, hud, "pedals");
  wire_held(round_button(scene, pedals, "BrakeingButton", Shape::arrow_down, kRed, {{1.0f, 0.0f}, {-260.0f, 110.0f}, {kControl, kControl}}),
            c, &GamePlayDesign::BrakeingButton);
  wire_held(round_button(scene, pedals, "AccButton", Shape::arrow_up, kGreen, {{1.0f, 0.0f}, {-110.0f, 110.0f}, {kControl, kControl}}),
            c, &GamePlayDesign::AccButton);

  // 3: jump and nitro above them.
  GameObject& actions = fill(scene, hud, "actions");
  wire_tap(round_button(scene, actions, "JumpButton", Shape::arrow_up, kBlue, {{1.0f, 0.0f}, {-110.0f, 270.0f}, {kSmall, kSmall}}),
           c, &GamePlayDesign::JumpButton);
  wire_tap(round_button(scene, actions, "NosButton", Shape::flame, 0xF28C28, {{1.0f, 0.0f}, {-240.0f, 270.0f}, {kSmall, kSmall}}),
           c, &GamePlayDesign::NosButton);

  // 4: the clock, top centre.
  GameObject& clock = node(scene, hud, "clock", {{0.5f, 1.0f}, {0.0f, -48.0f}, {200.0f, 64.0f}});
  auto& clock_back = clock.add_component<engine::ui::Image>();
  clock_back.shape = Shape::rounded_rect;
  clock_back.corner_radius = 32.0f;
  clock_back.color = engine::ui::rgb(kPanel, 0.55f);
  clock_back.raycast_target = false;
  *texts.clock = &label(scene, clock, "GameTimerText", "00:00", 38, {{0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 60.0f}});

  // 5: the score and nitro gauge, top left.
  GameObject& score = node(scene, hud, "scoreBox", {{0.0f, 1.0f}, {190.0f, -60.0f}, {340.0f, 88.0f}});
  auto& score_back = score.add_component<engine::ui::Image>();
  score_back.shape = Shape::rounded_rect;
  score_back.corner_radius = 20.0f;
  score_back.color = engine::ui::rgb(kPanel, 0.55f);
  score_back.raycast_target = false;
  *texts.score = &label(scene, score, "score text", "SCORE : 0", 26,
                        {{0.0f, 1.0f}, {20.0f, -24.0f}, {300.0f, 36.0f}, {0.0f, 0.5f}}, kGold, true,
                        engine::ui::TextAlign::middle_left);
  image(scene, score, "nos icon", Shape::flame, 0xF28C28, {{0.0f, 0.0f}, {34.0f, 26.0f}, {30.0f, 30.0f}});
  auto& gauge_back = image(scene, score, "nos back", Shape::rounded_rect, 0x000000,
                           {{0.0f, 0.0f}, {60.0f, 26.0f}, {260.0f, 18.0f}, {0.0f, 0.5f}}, 0.5f);
  gauge_back.corner_radius = 9.0f;
  auto& gauge = image(scene, score, "nos fill", Shape::rounded_rect, 0xF28C28,
                      {{0.0f, 0.0f}, {60.0f, 26.0f}, {260.0f, 18.0f}, {0.0f, 0.5f}});
  gauge.corner_radius = 9.0f;
  gauge.gradient = 0.4f;
  gauge.fill_method = engine::ui::FillMethod::horizontal;
  gauge.set_fill_amount(1.0f);
  *texts.nitro = &gauge;

  // 6: pause, top right.
  wire_tap(round_button(scene, hud, "LevelPause", Shape::pause, kPanel, {{1.0f, 1.0f}, {-70.0f, -70.0f}, {96.0f, 96.0f}}, 0.6f),
           c, &GamePlayDesign::LevelPause);

  // 7: the level badge under the clock.
  *texts.level = &label(scene, hud, "levelBadge", "LEVEL 1", 22, {{0.5f, 1.0f}, {0.0f, -98.0f}, {200.0f, 30.0f}},
                        kMuted, true);

  // 8: the checkpoint notice with its animator.
  build_checkpoint_notice(scene, hud);
  return hud;
}

}  // namespace game
