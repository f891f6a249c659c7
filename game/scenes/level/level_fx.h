#pragma once
// Small touches of the level scene's presentation: a number that counts up to the value of the
// text it sits on, a word in the player's language with a number after it, and an object that
// brings another one in with it, and a row that reads the other way in Arabic.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

/// Sits on a child of a number text (`source`, drawn invisible) and shows the same number
/// counting up from what it showed last: from 0 the first time, then on to each new value.
/// Texts that are not whole numbers are shown as they are.
class CountUpText : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> source;
  /// Seconds a count takes, whatever its size.
  float duration = 0.9f;

  void update() override;
  /// The number on screen now.
  std::int64_t shown() const { return shown_; }

 private:
  std::int64_t shown_ = 0;
  std::int64_t from_ = 0;
  std::int64_t target_ = 0;
  float elapsed_ = 0.0f;
};

/// Writes the localized term of `key` (else `fallback`) followed by `number` into the text of its
/// own object, "LEVEL 7", and writes it again whenever the language changes. The number keeps its
/// Western digits and falls on the reading side's end of the word in either direction.
class LocalizedNumber : public engine::Component {
 public:
  std::string key;
  std::string fallback;
  int number = 0;

  void on_enable() override { compose(); }
  void update() override;

 private:
  void compose();
  unsigned version_ = 0;
};

/// Mirrors the children of its own object across its centre line while the localized texts read
/// right to left, so a word and the number beside it keep their reading order: their x offsets
/// change sign and left-aligned texts become right-aligned and back.
class MirrorInRightToLeft : public engine::Component {
 public:
  void on_enable() override;

 private:
  bool mirrored_ = false;
};

/// Shows `target` whenever its own object is shown (the finish camera comes in with the
/// fireworks).
class ShowWithMe : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  void on_enable() override;
};

}  // namespace game
