#include "game/scenes/splash/splash_scene.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/flow/load_level_splash_script.h"
#include "game/flow/splash_video.h"
#include "game/flow/test_script.h"
#include "game/scenes/ui_palette.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Scene;
namespace ui = engine::ui;
using namespace game::ui_palette;

/// Scene wiring: the loading screen's menu fill starts with the scene.
class StartMenuFill : public engine::Component {
 public:
  engine::Ref<LoadLevel_splashScript> loader;
  void start() override {
    if (loader) loader->loading_menu_corotine();
  }
};

GameObject& element(Scene& scene, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
  GameObject& object = scene.create(name, &parent);
  ui::rect_transform(object).place(anchor, position, size);
  return object;
}

ui::Image& picture(Scene& scene, const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size,
                   ui::Shape shape, glm::vec4 color) {
  auto& image = element(scene, name, parent, {0.5f, 0.5f}, position, size).add_component<ui::Image>();
  image.shape = shape;
  image.color = color;
  image.raycast_target = false;
  return image;
}

ui::Text& words(Scene& scene, const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size,
                const std::string& text, int font_size, glm::vec4 color, bool bold) {
  auto& t = element(scene, name, parent, {0.5f, 0.5f}, position, size).add_component<ui::Text>();
  t.text = text;
  t.font_size = font_size;
  t.color = color;
  t.style = bold ? ui::FontStyle::bold : ui::FontStyle::regular;
  t.set_shadow(0.5f, 3.0f, 4.0f);
  return t;
}

/// The emblem: a gold-rimmed tyre caught mid-flip with a star at its hub, over a glow.
void emblem(Scene& scene, GameObject& logo) {
  picture(scene, "glow", logo, {0.0f, 110.0f}, {260.0f, 260.0f}, ui::Shape::circle, ui::rgb(0x3A8DDE, 0.12f));
  GameObject& wheel = element(scene, "wheel", logo, {0.5f, 0.5f}, {0.0f, 110.0f}, {190.0f, 190.0f});
  wheel.transform().set_local_euler_angles({0.0f, 0.0f, -18.0f});
  auto& tyre = wheel.add_component<ui::Image>();
  tyre.shape = ui::Shape::ring;
  tyre.color = ui::rgb(0x2B3245);
  tyre.outline_width = 6.0f;
  tyre.outline_color = ui::rgb(kGold);
  tyre.raycast_target = false;
  // Six spokes of the rim, as short bars about the hub.
  for (int i = 0; i < 3; ++i) {
    GameObject& spoke = element(scene, "spoke" + std::to_string(i), wheel, {0.5f, 0.5f}, {}, {150.0f, 10.0f});
    spoke.transform().set_local_euler_angles({0.0f, 0.0f, 60.0f * static_cast<float>(i)});
    auto& bar = spoke.add_component<ui::Image>();
    bar.shape = ui::Shape::rounded_rect;
    bar.corner_radius = 5.0f;
    bar.color = ui::rgb(kMuted, 0.8f);
    bar.raycast_target = false;
  }
  picture(scene, "hub", wheel, {}, {74.0f, 74.0f}, ui::Shape::star, ui::rgb(kGold)).set_shadow(0.4f, 3.0f, 6.0f);
  // It rolls while the game loads.
  auto& roll = wheel.add_component<engine::anim::Animator>();
  engine::anim::Clip turn;
  turn.name = "roll";
  turn.duration = 1.5f;
  turn.loop = true;
  turn.add_key("", engine::anim::Channel::rotation, 0.0f, {0.0f, 0.0f, -18.0f});
  turn.add_key("", engine::anim::Channel::rotation, 1.5f, {0.0f, 0.0f, -378.0f});
  roll.add_clip(std::move(turn));
}

/// The loading bar: a dark track with a gold fill, a slider that only shows progress.
ui::Slider& loading_bar(Scene& scene, GameObject& root) {
  GameObject& bar = element(scene, "slider", root, {0.5f, 0.0f}, {0.0f, 120.0f}, {560.0f, 22.0f});
  auto& track = bar.add_component<ui::Image>();
  track.shape = ui::Shape::rounded_rect;
  track.corner_radius = 11.0f;
  track.color = ui::rgb(0x0B0D13, 0.9f);
  track.outline_width = 2.0f;
  track.outline_color = ui::rgb(kMuted, 0.35f);
  GameObject& fill_object = scene.create("fill", &bar);
  ui::rect_transform(fill_object).stretch({3.0f, 3.0f}, {-3.0f, -3.0f});
  auto& fill = fill_object.add_component<ui::Image>();
  fill.shape = ui::Shape::rounded_rect;
  fill.corner_radius = 8.0f;
  fill.color = ui::rgb(kGold);
  fill.gradient = 0.35f;
  fill.fill_method = ui::FillMethod::horizontal;
  fill.raycast_target = false;
  auto& slider = bar.add_component<ui::Slider>();
  slider.fill = &fill;
  // It reports; the player does not drag it. Drawn at full strength all the same.
  slider.set_interactable(false);
  slider.disabled_alpha = 1.0f;
  words(scene, "loadingText", root, {0.0f, -282.0f}, {400.0f, 40.0f}, "LOADING", 22, ui::rgb(kMuted), true);
  return slider;
}

}  // namespace

void build_splash_scene(Scene& scene, SplashStart start) {
  GameObject& root = scene.create("SplashCanvas");
  ui::rect_transform(root);
  root.add_component<ui::Canvas>();

  GameObject& back = scene.create("background", &root);
  ui::rect_transform(back).stretch();
  auto& sky = back.add_component<ui::Image>();
  sky.shape = ui::Shape::rect;
  sky.color = ui::rgb(0x232A3A);
  sky.gradient = 0.8f;

  GameObject& logo = element(scene, "logo", root, {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 460.0f});
  emblem(scene, logo);
  words(scene, "name", logo, {0.0f, -60.0f}, {900.0f, 120.0f}, "SWITCHBACK", 104, ui::rgb(kWhite), true);
  auto& rule = picture(scene, "rule", logo, {0.0f, -128.0f}, {360.0f, 8.0f}, ui::Shape::rounded_rect, ui::rgb(kGold));
  rule.corner_radius = 4.0f;
  words(scene, "tagline", logo, {0.0f, -170.0f}, {900.0f, 50.0f}, "TRAIL BIKE STUNTS", 30, ui::rgb(kMuted), false);

  // The loading screen: the script on the canvas root, its bar under the logo.
  auto& loader = root.add_component<LoadLevel_splashScript>();
  loader.slider = &loading_bar(scene, root);
  switch (start) {
    case SplashStart::menu_fill: root.add_component<StartMenuFill>().loader = &loader; break;
    case SplashStart::splash_loader: loader.is_splash = true; break;
    case SplashStart::video: root.add_component<SplashVideo>(); break;
    case SplashStart::test: root.add_component<TestScript>(); break;
  }
}

}  // namespace game
