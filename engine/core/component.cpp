/*
 * Passes a component's requests on through its owner: enabled changes go to the scene, invokes and
 * sequences to the scene's scheduler. The accessors and the scheduling calls use owner_ unchecked,
 * so they need attach() first; a constructor is too early.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Runtime& Component::runtime() const { return owner_->scene().runtime(); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attach() only the flag is stored, with no scene to tell.
  if (owner_) owner_->scene().component_enabled_changed(*this);
}

bool Component::is_active_and_enabled() const { return enabled_ && owner_ && owner_->active_in_hierarchy() && alive(); }

void Component::schedule_invoke(const InvokeKey& key, double delay, double rate, std::function<void()> fn) {
  scene().scheduler().schedule_invoke(*this, key, delay, rate, std::move(fn));
}
void Component::cancel_invokes(const InvokeKey* key) { scene().scheduler().cancel_invokes(*this, key); }
bool Component::invoking(const InvokeKey* key) const { return scene().scheduler().invoking(*this, key); }

std::uint64_t Component::start_sequence(Sequence sequence) {
  return scene().scheduler().start_sequence(*this, std::move(sequence));
}
void Component::stop_sequence(std::uint64_t id) {
  // stop_all_sequences() passes 0 to mean every sequence, so a 0 given here must not reach the
  // scheduler.
  if (id != 0) scene().scheduler().stop_sequences(*this, id);
}
void Component::stop_all_sequences() { scene().scheduler().stop_sequences(*this, 0); }

}  // namespace engine
