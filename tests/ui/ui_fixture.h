/*
 * Gives UI tests a canvas in an empty scene at a chosen screen size, and drives it with pointer
 * events in window pixels. Buttons made here write their callbacks to a shared journal, so a test
 * can compare the exact order of events across controls.
 */
#pragma once
// A live scene holding one canvas, with helpers to add UI elements and send pointer events.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/core/core_fixture.h"

namespace ui_test {

class UiFixture : public core_test::CoreFixture {
 public:
  explicit UiFixture(glm::ivec2 screen = {1280, 720}) {
    engine::ui::set_screen_size(screen.x, screen.y);
    scene = &empty_scene();
    canvas_object = &scene->create("Canvas");
    canvas = &canvas_object->add_component<engine::ui::Canvas>();
  }
  // The screen size is not tied to this scene, so the default is restored for the next test.
  ~UiFixture() { engine::ui::set_screen_size(1280, 720); }

  /// An Image element placed at `anchor` + `position` with `size` (canvas units), under `parent`.
  engine::GameObject& element(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject& o = scene->create(name, parent ? parent : canvas_object);
    engine::ui::rect_transform(o).place(anchor, position, size);
    // The image gives the element a graphic to touch; even without a control it keeps touches from
    // the world.
    o.add_component<engine::ui::Image>();
    return o;
  }
  /// A button element that counts its callbacks.
  engine::ui::Button& button(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& o = element(name, anchor, position, size, parent);
    auto& b = o.add_component<engine::ui::Button>();
    // The name is copied but the fixture is captured by pointer, so it must outlive any callback.
    b.add_on_press([this, name] { journal.push_back(name + ":press"); });
    b.add_on_release([this, name] { journal.push_back(name + ":release"); });
    b.add_on_click([this, name] { journal.push_back(name + ":click"); });
    return b;
  }
  // Returns whether the UI took the event. Window y runs downwards, unlike anchors; `id` tells
  // fingers apart.
  bool pointer(engine::ui::PointerPhase phase, glm::vec2 window_px, int id = 0) {
    return engine::ui::handle_pointer(*scene, id, phase, window_px);
  }
  // Returns the press's result only. The release is sent regardless, so no pointer stays held.
  bool tap(glm::vec2 window_px, int id = 0) {
    const bool down = pointer(engine::ui::PointerPhase::down, window_px, id);
    pointer(engine::ui::PointerPhase::up, window_px, id);
    return down;
  }

  engine::Scene* scene;
  engine::GameObject* canvas_object;
  engine::ui::Canvas* canvas;
  std::vector<std::string> journal;
};

}  // namespace ui_test
