#pragma once
// The first frame's programs, compiled beside it. A software GL compiles each program's code for
// the state it is drawn with at its first draw: a few milliseconds from its shader cache, tens of
// milliseconds each when the cache does not have it (the first start after an install or a driver
// update), one after another on the drawing thread. So the first of the interface's programs is
// compiled here before the frame; when that was slow, another thread with a context of its own
// compiles the others into the driver's cache while this thread draws the world, and the frame
// finds them there. When it was quick, nothing more happens.
#include <functional>
#include <memory>
#include <thread>

#include <glm/vec2.hpp>

namespace engine {

class SideContext;
class Window;

class ProgramWarmup {
 public:
  using Compile = std::function<void(glm::ivec2 drawable_size)>;

  /// On the window's thread, its context current: runs `first` here, and `rest` on a thread of
  /// its own when `first` took long.
  ProgramWarmup(Window& window, const Compile& first, const Compile& rest);
  ~ProgramWarmup();
  ProgramWarmup(const ProgramWarmup&) = delete;
  ProgramWarmup& operator=(const ProgramWarmup&) = delete;

  /// Whether `rest` was started on the other thread.
  bool started() const { return thread_.joinable(); }
  /// Waits for the other thread and frees its context (on the window's thread).
  void finish();

 private:
  std::unique_ptr<SideContext> side_;
  std::thread thread_;
};

}  // namespace engine
