#pragma once
// Picking up a star, the same whether a wheel or the rider touches it first: the pickup sound on
// the first child of "AudioSources", the "CoinSmoke" puff where the star was, the star's entry of
// `isStar` set, one more `Star`, and the star gone.
#include <string_view>

#include "engine/core/game_object.h"

namespace game {

/// The index 0, 1 or 2 of a star tag ("star1" to "star3"), or -1 for any other tag.
int star_index(std::string_view tag);
/// Collects `star`, whose tag names entry `index` (0..2).
void pick_up_star(engine::GameObject& star, int index);

}  // namespace game
