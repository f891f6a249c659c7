#pragma once
// Animator: a clip player with bool parameters and triggers for simple state rules: a trigger, or
// a bool taking a value, starts a named clip. Like every clip player it starts its entry clip
// when enabled and keeps its pose when disabled.
//
// Triggers stay set until a rule uses them (like a latch), so a trigger set while the animator
// is disabled fires once it is enabled again. A bool rule fires when the bool becomes its value.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_player.h"

namespace engine::anim {

class Animator : public ClipPlayer {
 public:
  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;
  /// Sets a trigger; it stays set until a rule consumes it or reset_trigger().
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  bool is_trigger_set(std::string_view name) const;

  /// When trigger `trigger` is set, consume it and start `clip` from its beginning.
  void on_trigger(std::string trigger, std::string clip);
  /// When bool `parameter` becomes `value`, start `clip` from its beginning.
  void on_bool(std::string parameter, bool value, std::string clip);

 protected:
  void before_advance() override;

 private:
  struct Param {
    std::string name;
    bool value = false;
    bool trigger = false;
  };
  struct Rule {
    std::string parameter;
    bool trigger = false;
    bool value = true;
    std::string clip;
    bool armed = true;  // bool rules fire once per change to `value`
  };
  Param* param(std::string_view name, bool trigger, bool create);
  const Param* param(std::string_view name) const;

  std::vector<Param> params_;
  std::vector<Rule> rules_;
};

}  // namespace engine::anim
