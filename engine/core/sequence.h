#pragma once
// Timed step sequences as C++20 coroutines. A component starts one with start_sequence(); inside,
// `co_await wait(s)` waits game time (stops while the time scale is 0), `co_await wait_realtime(s)`
// waits on the real clock, `co_await next_frame()` resumes in the next frame, and
// `co_await other_sequence()` runs a nested sequence to its end. Sequences belong to the component
// that started them and end when its object is deactivated or destroyed.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

enum class WakeKind { none, game_time, real_time, next_frame };

struct WakeRequest {
  WakeKind kind = WakeKind::none;
  double seconds = 0.0;
};

class Sequence {
 public:
  struct promise_type {
    WakeRequest request;                        // set by the awaitable when the body suspends
    std::coroutine_handle<promise_type> child;  // a nested sequence being awaited
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using handle_type = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(handle_type h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { destroy(); }

  /// Hands the coroutine over to the scheduler.
  handle_type release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it nested: the scheduler resumes the child until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(handle_type parent) noexcept {
    parent.promise().child = handle_;
    handle_.promise().parent = parent;
    handle_ = {};  // the parent's frame now owns the child
  }
  void await_resume() const noexcept {}

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  handle_type handle_;
};

struct WakeAwaitable {
  WakeRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::handle_type h) noexcept { h.promise().request = request; }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled; halted at time scale 0).
inline WakeAwaitable wait(double seconds) { return {{WakeKind::game_time, seconds}}; }
/// Waits `seconds` on the real clock, whatever the time scale.
inline WakeAwaitable wait_realtime(double seconds) { return {{WakeKind::real_time, seconds}}; }
/// Resumes at the sequence point of the next frame.
inline WakeAwaitable next_frame() { return {{WakeKind::next_frame, 0.0}}; }

}  // namespace engine
