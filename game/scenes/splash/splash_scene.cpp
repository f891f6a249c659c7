/*
 * Builds the splash screen in code, then picks what drives it. The background, emblem, title and
 * loading bar are the same for every start mode, and a LoadLevel_splashScript on the canvas root
 * always holds the bar. The `start` argument then either sets a flag on that loader or adds one
 * more component to the root. StartMenuFill is one of these: it holds a reference to the loader
 * and calls it when the scene starts, not while it is being built.
 */
#include "game/scenes/splash/splash_scene.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/load_level_splash_script.h"
#include "game/flow/splash_video.h"
#include "game/flow/test_script.h"
#include "game/ui/kit.h"
#include "game/ui/looks.h"

namespace game {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using ui::Shape;
using namespace ui_kit;

/// Scene wiring: the loading screen's menu fill starts with the scene.
class StartMenuFill : public engine::Component {
 public:
  // Filled in by build_splash_scene as it adds the component; if left empty, start() does nothing.
  engine::Ref<LoadLevel_splashScript> loader;
  void start() override {
    if (loader) loader->loading_menu_corotine();
  }
};

/// The emblem: a gold-rimmed tyre with a star at its hub, rolling while the game loads.
void emblem(const Kit& kit, GameObject& logo) {
  // The glow hangs on the logo, not on the wheel, so it stays still; it is created first to lie
  // behind the tyre.
  kit.image(
      logo, "glow",
      {.place = {{0.5f, 0.5f}, {0.0f, 110.0f}, {260.0f, 260.0f}}, .shape = Shape::circle, .color = {kBlue, 0.12f}});
  GameObject& wheel = kit.plate(logo, "wheel",
                                {.place = {{0.5f, 0.5f}, {0.0f, 110.0f}, {190.0f, 190.0f}},
                                 .color = 0x2B3245,
                                 .shape = Shape::ring,
                                 .relief = {.outline = 6.0f, .outline_color = kGold},
                                 .blocks_taps = false});
  // Each bar runs right across the centre, so three of them at 0, 60 and 120 degrees look like six
  // spokes.
  for (int i = 0; i < 3; ++i) {
    GameObject& spoke = kit.plate(
        wheel, "spoke" + std::to_string(i),
        {.place = {{0.5f, 0.5f}, {}, {150.0f, 10.0f}}, .color = {kMuted, 0.8f}, .radius = 5.0f, .blocks_taps = false});
    spoke.transform().set_local_euler_angles({0.0f, 0.0f, 60.0f * static_cast<float>(i)});
  }
  // Added after the spokes so that it covers the point where they cross.
  kit.image(wheel, "hub", {.place = {{0.5f, 0.5f}, {}, {74.0f, 74.0f}}, .shape = Shape::star, .color = kGold})
      .set_shadow(0.4f, 3.0f, 6.0f);
  auto& roll = wheel.add_component<engine::anim::Animator>();
  engine::anim::Clip turn;
  turn.name = "roll";
  turn.duration = 1.5f;
  turn.loop = true;
  // From -18 to -378 is exactly one full turn, so the loop has no jump; falling angles roll the
  // wheel clockwise. Change both keys together to alter the starting tilt.
  turn.add_key("", engine::anim::Channel::rotation, 0.0f, {0.0f, 0.0f, -18.0f});
  turn.add_key("", engine::anim::Channel::rotation, 1.5f, {0.0f, 0.0f, -378.0f});
  roll.add_clip(std::move(turn));
}

}  // namespace

void build_splash_scene(engine::Scene& scene, SplashStart start) {
  const Kit kit(scene, menu_look());
  GameObject& root = kit.canvas("SplashCanvas", 0);
  ui::rect_transform(root);
  // Created before the logo and the bar so that it lies behind them.
  GameObject& back = kit.fill(root, "background");
  auto& sky = back.add_component<ui::Image>();
  sky.shape = Shape::rect;
  sky.color = ui::rgb(0x232A3A);
  sky.gradient = 0.8f;

  // The title parts are placed from this node's centre, which is 40 above the screen's: the name
  // at -60 ends up 20 below the middle.
  GameObject& logo = kit.node(root, "logo", {{0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 460.0f}});
  emblem(kit, logo);
  kit.label(logo, "name",
            {.place = {{0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 120.0f}},
             .text = "SWITCHBACK",
             .key = "menu.title",
             .font_size = 104});
  kit.plate(
      logo, "rule",
      {.place = {{0.5f, 0.5f}, {0.0f, -128.0f}, {360.0f, 8.0f}}, .color = kGold, .radius = 4.0f, .blocks_taps = false});
  kit.label(logo, "tagline",
            {.place = {{0.5f, 0.5f}, {0.0f, -170.0f}, {900.0f, 50.0f}},
             .text = "TRAIL BIKE STUNTS",
             .key = "splash.tagline",
             .font_size = 30,
             .color = kMuted,
             .bold = false});

  // The loading screen: the script on the canvas root, its bar under the logo.
  auto& loader = root.add_component<LoadLevel_splashScript>();
  // Set before the switch, so the bar is in place whichever mode runs. It is anchored to the
  // bottom edge, with its centre 120 up and the loading text at 78 beneath it.
  loader.slider = &kit.bar(root, "slider", {.place = {{0.5f, 0.0f}, {0.0f, 120.0f}, {560.0f, 22.0f}}});
  kit.label(root, "loadingText",
            {.place = {{0.5f, 0.0f}, {0.0f, 78.0f}, {400.0f, 40.0f}},
             .text = "LOADING...",
             .key = "menu.loading",
             .font_size = 22,
             .color = kMuted});
  // The loader is present in all four modes, but only the first two touch it here; the video and
  // test modes add their own script and leave it at its defaults. A new mode needs its own case,
  // as there is no default.
  switch (start) {
    case SplashStart::menu_fill: root.add_component<StartMenuFill>().loader = &loader; break;
    case SplashStart::splash_loader: loader.is_splash = true; break;
    case SplashStart::video: root.add_component<SplashVideo>(); break;
    case SplashStart::test: root.add_component<TestScript>(); break;
  }
}

}  // namespace game
