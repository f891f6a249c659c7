/*
 * Holds a scene's deferred work in three lists and goes through them in a fixed order from run().
 * Callbacks and coroutine bodies started here may add or cancel work while a list is being walked,
 * so cancelling just sets a flag and the entry is removed later. A sequence goes from
 * start_sequence() to drive(), which resumes it until it waits, fails or ends; run_sequences()
 * then frees its coroutine frames, and sweep() drops the emptied record.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

Scheduler::Scheduler(Scene& scene) : scene_(&scene) {}

Scheduler::~Scheduler() { finish_all(); }

void Scheduler::finish_all() {
  for (auto& r : sequences_) finish_sequence(*r);
  sequences_.clear();
}

void Scheduler::sweep() {
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](auto& r) { return !r->root; }),
                   sequences_.end());
}

void Scheduler::run() {
  const Time& t = scene_->runtime().time();
  const double now = t.time;
  run_destroys(now);
  run_invokes(now);
  run_sequences(t, now);
}

// ---- delayed destroys ------------------------------------------------------------------------

void Scheduler::destroy_later(GameObject& object, double delay) {
  delayed_destroys_.push_back({&object, {}, scene_->runtime().time().time + delay});
}

void Scheduler::destroy_later(Component& component, double delay) {
  delayed_destroys_.push_back({{}, &component, scene_->runtime().time().time + delay});
}

void Scheduler::run_destroys(double now) {
  // Erasing slides the next entry into slot i, so i advances only past entries that are not yet
  // due.
  for (std::size_t i = 0; i < delayed_destroys_.size();) {
    DelayedDestroy& d = delayed_destroys_[i];
    if (d.due <= now) {
      if (d.object) scene_->destroy(*d.object);
      if (d.component) scene_->destroy(*d.component);
      delayed_destroys_.erase(delayed_destroys_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

// ---- invokes ---------------------------------------------------------------------------------

void Scheduler::schedule_invoke(Component& owner, const InvokeKey& key, double delay, double rate,
                                std::function<void()> fn) {
  // A negative delay counts as zero. The order number is unique, so it both breaks ties between
  // equal due times and identifies the entry later.
  invokes_.push_back(
      {&owner, key, scene_->runtime().time().time + std::max(0.0, delay), rate, invoke_order_++, std::move(fn)});
}

void Scheduler::cancel_invokes(const Component& owner, const InvokeKey* key) {
  for (auto& v : invokes_)
    if (v.owner.get() == &owner && (!key || v.key == *key)) v.cancelled = true;
}

bool Scheduler::invoking(const Component& owner, const InvokeKey* key) const {
  for (auto& v : invokes_)
    if (!v.cancelled && v.owner.get() == &owner && (!key || v.key == *key)) return true;
  return false;
}

void Scheduler::run_invokes(double now) {
  // Invokes due now, earliest first; ones scheduled while running wait for the next frame.
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].cancelled && invokes_[i].due <= now) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due
                                              : invokes_[a].order < invokes_[b].order;
  });
  // A callback may append to invokes_ and move its storage, so each entry is found again by order
  // number instead of through a kept iterator.
  std::vector<std::uint64_t> orders;
  for (std::size_t i : due) orders.push_back(invokes_[i].order);
  for (std::uint64_t order : orders) {
    auto it = std::find_if(invokes_.begin(), invokes_.end(), [&](auto& v) { return v.order == order; });
    if (it == invokes_.end() || it->cancelled) continue;
    if (!it->owner) {
      it->cancelled = true;
      continue;
    }
    // Copy the callback and update the entry before the call, because fn() may reallocate invokes_
    // and leave `it` dangling.
    std::function<void()> fn = it->fn;
    // The next due time counts from the old one, not from now: due 1.0 with rate 0.5, run at 1.7,
    // becomes 1.5 and fires again in the next run, one call per run until caught up.
    if (it->rate >= 0.0) it->due += std::max(it->rate, 1e-6);
    else it->cancelled = true;
    fn();
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& v) { return v.cancelled || !v.owner; }),
                 invokes_.end());
}

// ---- sequences -------------------------------------------------------------------------------

std::uint64_t Scheduler::start_sequence(Component& owner, Sequence sequence) {
  // The frame is owned here from now on, so each path must either destroy it or store it.
  auto handle = sequence.release();
  if (!handle) return 0;
  if (!owner.alive() || !owner.game_object().active_in_hierarchy()) {
    log::warning("start_sequence: \"", owner.game_object().name(), "\" is inactive; the sequence does not run");
    handle.destroy();
    return 0;
  }
  auto r = std::make_unique<Running>();
  r->id = next_sequence_id_++;
  r->owner = &owner;
  r->root = handle;
  Running& ref = *r;
  // Stored before the first drive, since the body may start further sequences; the unique_ptr
  // keeps ref valid when the vector grows.
  sequences_.push_back(std::move(r));
  const std::uint64_t id = ref.id;
  drive(ref);
  return id;
}

void Scheduler::stop_sequences(const Component& owner, std::uint64_t id) {
  for (auto& r : sequences_)
    if (r->root && r->owner.get() == &owner && (id == 0 || r->id == id)) r->cancelled = true;
}

void Scheduler::run_sequences(const Time& t, double now) {
  const double real = t.play_realtime;
  // Sequences started during this loop land beyond n; start_sequence() has already run them to
  // their first wait.
  const std::size_t n = sequences_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Running& r = *sequences_[i];
    if (!r.root || r.cancelled) continue;
    bool wake = false;
    switch (r.kind) {
      case WakeKind::game_time: wake = now >= r.due; break;
      case WakeKind::real_time: wake = real >= r.due; break;
      // Strictly greater, so a sequence that suspended in frame 10 wakes in frame 11 at the
      // earliest.
      case WakeKind::next_frame: wake = t.frame_count > r.frame; break;
      case WakeKind::none: wake = true; break;
    }
    if (wake) drive(r);
  }
  for (auto& r : sequences_)
    if (r->cancelled && r->root) finish_sequence(*r);
}

void Scheduler::drive(Running& r) {
  // Resume the innermost awaited sequence; walk up as nested ones finish, down as new ones start.
  auto h = r.root;
  while (h.promise().child) h = h.promise().child;
  h.resume();
  for (;;) {
    auto& p = h.promise();
    if (p.error) {
      try {
        std::rethrow_exception(p.error);
      } catch (const std::exception& e) {
        log::error("sequence on \"", r.owner ? r.owner->game_object().name() : "?", "\" failed: ", e.what());
      } catch (...) {
        log::error("sequence failed with an unknown exception");
      }
      // An error in a nested sequence ends the whole chain; the awaiting parent is not resumed.
      r.cancelled = true;
      break;
    }
    // The body may have stopped its own sequence while it ran.
    if (r.cancelled) break;
    if (h.done()) {
      auto parent = p.parent;
      if (!parent) {
        r.cancelled = true;
        break;
      }
      // Unlink the child before destroying it, or later walks down the chain would follow a dead
      // handle.
      parent.promise().child = {};
      h.destroy();
      h = parent;
      h.resume();
      continue;
    }
    if (p.child) {
      // A nested sequence starts suspended, so it needs this first resume.
      h = p.child;
      h.resume();
      continue;
    }
    r.kind = p.request.kind;
    const Time& t = scene_->runtime().time();
    switch (r.kind) {
      case WakeKind::game_time: r.due = t.time + p.request.seconds; break;
      case WakeKind::real_time: r.due = t.play_realtime + p.request.seconds; break;
      case WakeKind::next_frame: r.frame = t.frame_count; break;
      case WakeKind::none:
        r.kind = WakeKind::next_frame;
        r.frame = t.frame_count;
        break;
    }
    // Cleared so that a later suspension without a request is not taken for this wait again.
    p.request = {};
    return;
  }
  // Finished or stopped: it is torn down by the caller's sweep (never while on its own stack).
}

void Scheduler::finish_sequence(Running& r) {
  if (!r.root) return;
  std::vector<Sequence::handle_type> chain;
  // Collect the handles first, as each link is stored in a frame about to be destroyed; the
  // innermost frame then goes first.
  for (auto h = r.root; h; h = h.promise().child) chain.push_back(h);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
  r.root = {};
}

}  // namespace engine
