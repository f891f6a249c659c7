#pragma once
// SwitchLook: keeps an on/off control's face on its state, read every frame from whoever holds it
// (a setting, the window, the audio service), so the look never disagrees with what is heard or
// seen. Green with the knob right while on, grey with the knob left while off; the word fills the
// free side of the face, so a long one (Arabic's) shrinks there instead of running under the knob.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game::ui_kit {

class SwitchLook : public engine::Component {
 public:
  std::function<bool()> is_on;
  engine::Ref<engine::ui::Image> face;
  engine::Ref<engine::ui::RectTransform> knob;  ///< optional
  engine::Ref<engine::ui::Text> word;           ///< optional: "ON" / "OFF"
  unsigned on_color = 0;
  unsigned off_color = 0;

  /// What the face shows now.
  bool shown_on() const { return shown_on_; }
  void refresh();

  void on_enable() override { refresh(); }
  void late_update() override { refresh(); }

 private:
  bool shown_on_ = false;
};

}  // namespace game::ui_kit
