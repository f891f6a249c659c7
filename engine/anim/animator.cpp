/*
 * Keeps named bools and triggers and turns them into calls to play(). Setters and rules share
 * params_, where a name is created on first write; before_advance() walks rules_ at the start of
 * each player step, so a change made between steps takes effect at the next one.
 */
#include "engine/anim/animator.h"

namespace engine::anim {

// The kind is recorded only on creation; a name already present keeps its own. The pointer holds
// until the next creation, which may reallocate params_.
Animator::Param* Animator::param(std::string_view name, bool trigger, bool create) {
  for (Param& p : params_)
    if (p.name == name) return &p;
  if (!create) return nullptr;
  params_.push_back(Param{std::string(name), false, trigger});
  return &params_.back();
}

const Animator::Param* Animator::param(std::string_view name) const {
  for (const Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::set_bool(std::string_view name, bool value) { param(name, false, true)->value = value; }

bool Animator::get_bool(std::string_view name) const {
  const Param* p = param(name);
  return p && p->value;
}

void Animator::set_trigger(std::string_view name) { param(name, true, true)->value = true; }

void Animator::reset_trigger(std::string_view name) {
  if (Param* p = param(name, true, false)) p->value = false;
}

bool Animator::is_trigger_set(std::string_view name) const {
  const Param* p = param(name);
  return p && p->trigger && p->value;
}

void Animator::on_trigger(std::string trigger, std::string clip) {
  param(trigger, true, true);
  rules_.push_back(Rule{std::move(trigger), true, true, std::move(clip), true});
}

void Animator::on_bool(std::string parameter, bool value, std::string clip) {
  // Armed only if the bool is not already at the value: the rule fires on a change.
  const bool now = param(parameter, false, true)->value;
  rules_.push_back(Rule{std::move(parameter), false, value, std::move(clip), now != value});
}

// Rules run in the order they were added, and a later successful play() replaces an earlier one,
// so the last to fire wins.
void Animator::before_advance() {
  for (Rule& rule : rules_) {
    Param* p = param(rule.parameter, rule.trigger, true);
    if (rule.trigger) {
      if (!p->value) continue;
      // Cleared at once, so a later rule on the same trigger does not fire.
      p->value = false;
      play(rule.clip);
    } else if (p->value == rule.value) {
      if (!rule.armed) continue;
      rule.armed = false;
      play(rule.clip);
    } else {
      // A bool that flips away and back between two steps is not seen here and does not rearm the
      // rule.
      rule.armed = true;
    }
  }
}

}  // namespace engine::anim
