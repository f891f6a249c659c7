#pragma once
// Animation: the plain animation player, without parameters or state rules. Enabling it plays its
// clip; a script finds it apart from an Animator on the same rig (a ship sails with its animator
// and is released by its animation player).
#include "engine/anim/clip_player.h"

namespace engine::anim {

class Animation : public ClipPlayer {};

}  // namespace engine::anim
