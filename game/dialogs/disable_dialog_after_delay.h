#pragma once
// DisableDialogAfterDelay: hides its own dialog `delay` seconds (game time) after each time the
// dialog is shown. A delay of 0 or less leaves the dialog up until something else hides it.
#include "engine/core/component.h"

namespace game {

class DisableDialogAfterDelay : public engine::Component {
 public:
  /// Seconds the dialog stays up; read at the moment the dialog is shown.
  float delay = 0.0f;

  /// Hides the dialog's object.
  void DisableDialog();

  void on_enable() override;
};

}  // namespace game
