#include "game/scenes/level/hud_builder.h"

#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/level/touch_controls_hider.h"
#include "game/menu/main_menu.h"
#include "game/ui/kit.h"
#include "game/ui/looks.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Shape;
using namespace ui_kit;

constexpr float kControl = 128.0f;  // the big HUD controls, well above the 88 px minimum
constexpr float kSmall = 104.0f;
constexpr unsigned kNitro = 0xF28C28;  // the flame of the nitro control and gauge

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
void build_checkpoint_notice(const Kit& ui, GameObject& hud) {
  GameObject& notice = ui.plate(hud, "checkpointNotice",
                                {.place = {{0.5f, 1.0f}, {0.0f, -150.0f}, {420.0f, 70.0f}},
                                 .color = {kGreen, 0.9f},
                                 .radius = 35.0f,
                                 .relief = {.gradient = 0.3f, .shadow = {0.35f, 5.0f, 10.0f}},
                                 .blocks_taps = false});
  ui.image(notice, "flag", {.place = {{0.0f, 0.5f}, {44.0f, 0.0f}, {40.0f, 40.0f}}, .shape = Shape::check});
  ui.label(notice, "caption",
           {.place = {{0.5f, 0.5f}, {22.0f, 0.0f}, {320.0f, 60.0f}},
            .text = "CHECKPOINT!",
            .key = "level.checkpoint",
            .font_size = 32});
  notice.transform().set_local_scale(glm::vec3(0.0f));

  auto& animator = notice.add_component<engine::anim::Animator>();
  animator.play_on_enable = false;
  animator.add_clip(
      engine::anim::scale_clip("pop", {{0.0f, 0.0f}, {0.2f, 1.1f}, {0.3f, 1.0f}, {1.7f, 1.0f}, {2.0f, 0.0f}}));
  animator.on_trigger("isChk", "pop");
}

// A see-through dark back for a HUD read-out.
PlateDef hud_back(Place place, float radius, float alpha) {
  return {.place = place, .color = {kPanel, alpha}, .radius = radius, .blocks_taps = false};
}

}  // namespace

engine::GameObject& build_hud(engine::Scene& scene, engine::GameObject& canvas, engine::Ref<GamePlayDesign> c,
                              const HudTexts& texts) {
  const Kit ui(scene, level_look());
  GameObject& hud = ui.fill(canvas, "HUD");
  const auto control = [&ui](GameObject& group, const char* name, Shape icon, Color color,
                             Place place) -> engine::ui::Button& {
    // The keys that would move a focus steer the bike; Escape pauses, and the pause panel takes them.
    return ui.round_button(group, name, {.place = place, .color = color, .icon = icon, .focus = KeyFocus::none});
  };

  // 0: lean buttons (button steering), low in the corner: the chase view's lens puts the bike
  // just above and to the right of them.
  GameObject& lean = ui.fill(hud, "buttonControls");
  wire_held(control(lean, "LeftButton", Shape::arrow_left, {kBlue, 0.55f},
                    {{0.0f, 0.0f}, {100.0f, 100.0f}, {kControl, kControl}}),
            c, &GamePlayDesign::LeftButton);
  wire_held(control(lean, "RightButton", Shape::arrow_right, {kBlue, 0.55f},
                    {{0.0f, 0.0f}, {245.0f, 100.0f}, {kControl, kControl}}),
            c, &GamePlayDesign::RightButton);

  // 1: the tilt hint (tilt steering).
  GameObject& tilt = ui.fill(hud, "tiltControls");
  GameObject& hint =
      ui.plate(tilt, "tiltHint", hud_back({{0.0f, 0.0f}, {185.0f, 100.0f}, {260.0f, 90.0f}}, 45.0f, 0.5f));
  ui.image(
      hint, "left",
      {.place = {{0.0f, 0.5f}, {40.0f, 0.0f}, {44.0f, 44.0f}}, .shape = Shape::arrow_left, .color = {kWhite, 0.8f}});
  ui.image(
      hint, "right",
      {.place = {{1.0f, 0.5f}, {-40.0f, 0.0f}, {44.0f, 44.0f}}, .shape = Shape::arrow_right, .color = {kWhite, 0.8f}});
  ui.label(hint, "caption",
           {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 60.0f}},
            .text = "TILT",
            .key = "settings.tilt",
            .font_size = 30});
  // The bike shows the group of the chosen steering when it starts; until then (the level-14
  // cut-scene) the same group shows, never both over each other.
  lean.set_active(!MainMenu::isAcceleormeter);
  tilt.set_active(MainMenu::isAcceleormeter);

  // 2: throttle and brake, bottom right.
  GameObject& pedals = ui.fill(hud, "pedals");
  wire_held(control(pedals, "BrakeingButton", Shape::arrow_down, {kRed, 0.55f},
                    {{1.0f, 0.0f}, {-260.0f, 110.0f}, {kControl, kControl}}),
            c, &GamePlayDesign::BrakeingButton);
  wire_held(control(pedals, "AccButton", Shape::arrow_up, {kGreen, 0.55f},
                    {{1.0f, 0.0f}, {-110.0f, 110.0f}, {kControl, kControl}}),
            c, &GamePlayDesign::AccButton);

  // 3: jump and nitro in the same bottom row, left of them. Nothing sits higher on the right: the
  // road ahead runs off that way, toward the upper right in the chase view and straight across at
  // the bike's height in the side view.
  GameObject& actions = ui.fill(hud, "actions");
  wire_tap(control(actions, "JumpButton", Shape::arrow_up, {kBlue, 0.55f},
                   {{1.0f, 0.0f}, {-400.0f, 110.0f}, {kSmall, kSmall}}),
           c, &GamePlayDesign::JumpButton);
  wire_tap(
      control(actions, "NosButton", Shape::flame, {kNitro, 0.55f}, {{1.0f, 0.0f}, {-525.0f, 110.0f}, {kSmall, kSmall}}),
      c, &GamePlayDesign::NosButton);

  // 4: the clock, top centre.
  GameObject& clock = ui.plate(hud, "clock", hud_back({{0.5f, 1.0f}, {0.0f, -48.0f}, {200.0f, 64.0f}}, 32.0f, 0.55f));
  *texts.clock = &ui.label(clock, "GameTimerText",
                           {.place = {{0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 60.0f}}, .text = "00:00", .font_size = 38});

  // 5: the score and nitro gauge, top left.
  GameObject& score =
      ui.plate(hud, "scoreBox", hud_back({{0.0f, 1.0f}, {190.0f, -60.0f}, {340.0f, 88.0f}}, 20.0f, 0.55f));
  *texts.score = &ui.label(score, "score text",
                           {.place = {{0.0f, 1.0f}, {20.0f, -24.0f}, {300.0f, 36.0f}, {0.0f, 0.5f}},
                            .text = "SCORE : 0",
                            .font_size = 26,
                            .color = kGold,
                            .align = engine::ui::TextAlign::middle_left});
  ui.image(score, "nos icon",
           {.place = {{0.0f, 0.0f}, {34.0f, 26.0f}, {30.0f, 30.0f}}, .shape = Shape::flame, .color = kNitro});
  const Place gauge_at{{0.0f, 0.0f}, {60.0f, 26.0f}, {260.0f, 18.0f}, {0.0f, 0.5f}};
  ui.image(score, "nos back", {.place = gauge_at, .shape = Shape::rounded_rect, .color = {0x000000, 0.5f}})
      .corner_radius = 9.0f;
  auto& gauge = ui.image(score, "nos fill", {.place = gauge_at, .shape = Shape::rounded_rect, .color = kNitro});
  gauge.corner_radius = 9.0f;
  gauge.gradient = 0.4f;
  gauge.fill_method = engine::ui::FillMethod::horizontal;
  gauge.set_fill_amount(1.0f);
  *texts.nitro = &gauge;

  // 6: pause, top right.
  wire_tap(control(hud, "LevelPause", Shape::pause, {kPanel, 0.6f}, {{1.0f, 1.0f}, {-70.0f, -70.0f}, {96.0f, 96.0f}}),
           c, &GamePlayDesign::LevelPause);

  // 7: the level badge under the clock.
  *texts.level = &ui.label(
      hud, "levelBadge",
      {.place = {{0.5f, 1.0f}, {0.0f, -98.0f}, {200.0f, 30.0f}}, .text = "LEVEL 1", .font_size = 22, .color = kMuted});

  // 8: the checkpoint notice with its animator.
  build_checkpoint_notice(ui, hud);

  // A desktop player may hide the driving buttons until the screen is touched.
  auto& hider = hud.add_component<TouchControlsHider>();
  for (const char* path : {"buttonControls/LeftButton", "buttonControls/RightButton", "pedals/BrakeingButton",
                           "pedals/AccButton", "actions/JumpButton", "actions/NosButton"})
    if (GameObject* o = hud.find(path)) hider.controls.emplace_back(o);
  return hud;
}

}  // namespace game
