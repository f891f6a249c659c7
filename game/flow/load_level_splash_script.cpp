#include "game/flow/load_level_splash_script.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/state/shared_state.h"

namespace game {
namespace {

constexpr const char* kSplashTarget = "scene2";
constexpr const char* kMenuScene = "MainMenu";
// A built scene becomes the loaded one at the start of the next frame.
constexpr float kBuilt = 0.9f;

}  // namespace

void LoadLevel_splashScript::on_enable() {
  load_val = 0.0f;
  if (slider) slider->set_value(0.0f);
}

void LoadLevel_splashScript::start() {
  if (!is_splash) return;
  invoke(&LoadLevel_splashScript::start_loading, kSplashWait);
}

void LoadLevel_splashScript::start_loading() { start_sequence(load_level()); }

void LoadLevel_splashScript::loading_menu_corotine() { start_sequence(load_menu_level()); }

void LoadLevel_splashScript::pass_loading_level(int level_number) {
  load_started_value = 0.01f;
  start_sequence(load_level_number(level_number));
}

engine::Sequence LoadLevel_splashScript::load_level() {
  asyncOpr = runtime().scenes().load_async(kSplashTarget);
  for (;;) {
    if (asyncOpr->done()) {
      runtime().time().time_scale = 1.0;
      scene().destroy(game_object());
      co_return;
    }
    if (slider) slider->set_value(asyncOpr->progress());
    // Once built, the next frame makes the new scene the loaded one, which ends this scene and
    // this sequence with it before it could see the load done: the time scale goes back now, so
    // the new scene never starts paused.
    if (asyncOpr->progress() >= kBuilt) runtime().time().time_scale = 1.0;
    co_await engine::wait(0.0);
  }
}

engine::Sequence LoadLevel_splashScript::load_menu_level() {
  if (!slider) {
    engine::log::error("\"", game_object().name(), "\": the menu loading screen needs its slider");
    co_return;
  }
  float value = 0.0f;
  while (value <= 1.0f) {
    value += 0.01f;
    slider->set_value(value);
    co_await engine::next_frame();
  }
  runtime().scenes().load(kMenuScene);
  game_object().set_active(false);
}

engine::Sequence LoadLevel_splashScript::load_level_number(int level_number) {
  while (load_val < 1.0f) {
    load_val += load_started_value;
    if (slider) slider->set_value(load_val);
    co_await engine::wait(0.03);
  }
  if (level_number >= 1 && level_number <= 10) state::shared.menu.CurrentLevel = level_number;
  runtime().time().time_scale = 1.0;
  game_object().set_active(false);
}

}  // namespace game
