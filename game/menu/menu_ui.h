#pragma once
// Small helpers for the menu's scene references: showing and hiding through a reference that may
// be empty, children by position, and numbers in texts.
#include <initializer_list>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game::menu_ui {

using Object = engine::Ref<engine::GameObject>;

/// Shows or hides `object`; an empty reference is ignored.
inline void show(const Object& object, bool visible) {
  if (object) object->set_active(visible);
}
/// The object's own active flag (false for an empty reference).
inline bool active(const Object& object) { return object && object->active_self(); }
/// The descendant reached by child positions, e.g. {3, 0}; empty when a position is missing.
inline Object child(const Object& object, std::initializer_list<std::size_t> path) {
  engine::GameObject* at = object.get();
  for (std::size_t index : path) at = at ? at->child(index) : nullptr;
  return at;
}
inline void set_text(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}
/// Writes `value` in decimal.
inline void set_number(const engine::Ref<engine::ui::Text>& text, int value) { set_text(text, std::to_string(value)); }

}  // namespace game::menu_ui
