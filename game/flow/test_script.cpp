/*
 * Puts the scene load off with a delayed call: start only schedules load_menu, which does the
 * logging and loading.
 */
#include "game/flow/test_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace game {

void TestScript::start() { invoke(&TestScript::load_menu, kWait); }

void TestScript::load_menu() {
  engine::log::debug("PreLoad");
  runtime().scenes().load(1);
  engine::log::debug("PostLoad");
}

}  // namespace game
