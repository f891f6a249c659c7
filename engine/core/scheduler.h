#pragma once
// Scheduler: the work a scene runs later, once per frame after update (step 8 in LIFECYCLE.md):
// delayed destroys, invokes (a callback after a delay of game time, once or repeating) and
// sequences (coroutines waiting on game time, real time or the next frame). Invokes and
// sequences belong to a component; the scene stops them when it goes (see LIFECYCLE.md).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {

class Scene;
struct Time;

class Scheduler {
 public:
  explicit Scheduler(Scene& scene);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Destroys the object through its scene once `delay` seconds of game time have passed.
  void destroy_later(GameObject& object, double delay);
  /// The same for one component.
  void destroy_later(Component& component, double delay);

  /// Calls `fn` after `delay` seconds of game time, then every `rate` seconds (once when rate < 0).
  void schedule_invoke(Component& owner, const InvokeKey& key, double delay, double rate, std::function<void()> fn);
  /// Cancels the owner's invokes of `key`, or all of them when `key` is null.
  void cancel_invokes(const Component& owner, const InvokeKey* key);
  /// True while the owner has an invoke of `key` waiting (of any key when null).
  bool invoking(const Component& owner, const InvokeKey* key) const;

  /// Runs the sequence up to its first wait and returns its id; 0 when the owner is inactive.
  std::uint64_t start_sequence(Component& owner, Sequence sequence);
  /// Stops the owner's sequence `id`, or every one of its sequences when `id` is 0.
  void stop_sequences(const Component& owner, std::uint64_t id);

  /// Runs what is due now: delayed destroys, then invokes (earliest first), then sequences.
  void run();
  /// Forgets the sequences that have finished (the scene's end-of-step flush).
  void sweep();
  /// Tears every sequence down at once (the scene is going).
  void finish_all();

 private:
  struct Invocation {
    Ref<Component> owner;
    InvokeKey key;
    double due;
    double rate;  // < 0: once
    std::uint64_t order;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct Running {
    std::uint64_t id;
    Ref<Component> owner;
    Sequence::handle_type root;
    WakeKind kind = WakeKind::none;
    double due = 0.0;
    std::uint64_t frame = 0;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due;
  };

  void run_destroys(double now);
  void run_invokes(double now);
  void run_sequences(const Time& time, double now);
  void drive(Running& r);
  void finish_sequence(Running& r);

  Scene* scene_;
  std::vector<DelayedDestroy> delayed_destroys_;
  std::vector<Invocation> invokes_;
  std::uint64_t invoke_order_ = 0;
  std::vector<std::unique_ptr<Running>> sequences_;
  std::uint64_t next_sequence_id_ = 1;
};

}  // namespace engine
