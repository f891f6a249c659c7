#pragma once
// Menus: marks the menu scene's root object; it has no fields and no behaviour.
#include "engine/core/component.h"

namespace game {

class Menus : public engine::Component {};

}  // namespace game
