#include "engine/platform/program_warmup.h"

#include <malloc.h>
#include <time.h>

#include <epoxy/gl.h>

#include "engine/platform/window.h"

namespace engine {
namespace {

// A program's code from the driver's cache takes a few milliseconds of this thread's time; one
// compiled afresh takes tens.
constexpr double kCompiledAfresh = 0.015;

double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

ProgramWarmup::ProgramWarmup(Window& window, const Compile& first, const Compile& rest) {
  if (!window.software() || !first) return;
  const glm::ivec2 size = window.drawable_size();
  const double before = thread_seconds();
  first(size);
  if (!rest || thread_seconds() - before < kCompiledAfresh) return;
  side_ = window.open_side_context();
  if (!side_) return;
  thread_ = std::thread([this, rest, size] {
    if (!side_->make_current()) return;
    rest(size);
    glFinish();
    side_->release_current();
  });
}

ProgramWarmup::~ProgramWarmup() { finish(); }

void ProgramWarmup::finish() {
  if (!thread_.joinable()) return;
  thread_.join();
  side_.reset();
  // What the other thread's compiling took stays with the allocator's arena for that thread
  // until it is given back: megabytes the game would otherwise carry for the whole session.
  malloc_trim(0);
}

}  // namespace engine
