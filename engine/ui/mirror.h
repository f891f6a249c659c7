#pragma once
// MirrorInRightToLeft: a panel whose order carries meaning (a label then its value, a back arrow,
// a pager's arrows) reads the other way in a right-to-left language. While the localized texts
// are right to left, every element below this object sits mirrored across its parent's middle,
// left-aligned text aligns right and left and right arrows swap; the panel flips back when the
// language does. A slider's own parts are left as they are (it fills from its left end).
#include "engine/core/component.h"

namespace engine::ui {

class MirrorInRightToLeft : public Component {
 public:
  bool mirrored() const { return mirrored_; }

  void on_enable() override { apply(); }
  void late_update() override { apply(); }

 private:
  void apply();
  bool mirrored_ = false;
};

}  // namespace engine::ui
