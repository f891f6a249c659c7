/*
 * Drops the object to its starting scale on each enable, then tweens it to full size with a slight
 * overshoot.
 */
#include "game/scenes/menu/pop_in.h"

#include "engine/anim/tween.h"
#include "engine/core/game_object.h"

namespace game::menu_scene {

void PopIn::on_enable() {
  engine::GameObject& box = game_object();
  box.transform().set_local_scale(glm::vec3(from_scale));
  engine::anim::tween_scale(box, glm::vec3(1.0f), seconds).set_ease(engine::anim::Ease::out_back).set_unscaled();
}

}  // namespace game::menu_scene
